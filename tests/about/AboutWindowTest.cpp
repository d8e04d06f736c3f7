/*
 * Window tests for the about box, the support screen and the closing sequence, run against a full
 * set of program windows on a temporary data folder. The fixture replaces the link opener with one
 * that records each URL, so clicks are checked through that list instead of opening a browser.
 * Reported errors are collected through an error sink, and any test that leaves one fails. The
 * tests drive the windows through their own slots and widgets and check texts, visibility and
 * modality. The close-flow test runs the real event loop, once closing the main window and once
 * through the quit menu item.
 */
#include "ErrorSink.h"
#include "TestDatabase.h"
#include "WindowTestMain.h"
#include "about/AboutBox.h"
#include "about/AboutLinks.h"
#include "about/ClickableLabel.h"
#include "about/SupportScreen.h"
#include "app/MainWindow.h"
#include "app/ProgramWindows.h"

#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace adrelo;

namespace {

class AboutWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A data folder that could not be made stops the test before any window is built.
        ASSERT_TRUE(m_data.isValid());
        AboutLinks::setOpener([this](const QUrl& url) { m_opened << url.toString(); });
        m_windows = std::make_unique<ProgramWindows>();
        m_windows->showMain();
    }
    void TearDown() override {
        // Windows go first, so the recording opener stays in place as long as any window exists.
        m_windows.reset();
        AboutLinks::setOpener({});
        EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join(u'\n').toStdString();
    }

    test::TestDataFolder m_data;
    QStringList m_errors, m_opened;
    // Declared after m_errors, so the list it writes to is built before it and destroyed after it.
    test::ErrorSink m_errorSink{m_errors};
    std::unique_ptr<ProgramWindows> m_windows;
};

TEST_F(AboutWindowTest, AboutBoxShowsTheVersionWithoutBlockingAndComesForwardAgain) {
    AboutBox* about = m_windows->FrmAbout;
    EXPECT_EQ(about->windowTitle(), QStringLiteral("About Program"));
    // The version label stays empty until the box is first shown.
    EXPECT_EQ(about->VersionMPUI->text(), QString());
    m_windows->FormMain->M_AboutProgramClick();
    ASSERT_TRUE(about->isVisible());
    // Shown without modality, so the click returns at once instead of blocking in a dialog loop.
    EXPECT_FALSE(about->isModal());
    EXPECT_EQ(about->VersionMPUI->text(), QStringLiteral("1.0.0.8"));
    EXPECT_EQ(AboutBox::FileVersion(), QStringLiteral("1.0.0.8"));
    // An unknown version-info value gives an empty string.
    EXPECT_EQ(AboutBox::GetVersionInfo(QStringLiteral("NoSuchValue")), QString());
    EXPECT_EQ(about->LTitle->text(), QStringLiteral("Adrelo"));
    EXPECT_EQ(about->LVersionMPUI->text(), QStringLiteral("version"));
    EXPECT_EQ(about->BClose->text(), QStringLiteral("Close"));
    EXPECT_TRUE(about->BClose->isDefault());
    EXPECT_TRUE(about->MCredits->isReadOnly());
    for (const char* name : {"PLogo", "ILogo", "LTitle", "LVersionMPUI", "VersionMPUI", "LURL",
                             "MCredits", "ButtonPaypal", "BClose"})
        EXPECT_NE(about->findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;

    // A second click brings the same box forward: the main window still has exactly one AboutBox
    // child, and it stays visible.
    m_windows->FormMain->M_AboutProgramClick();
    EXPECT_EQ(m_windows->FormMain->findChildren<AboutBox*>().size(), 1);
    EXPECT_TRUE(about->isVisible());
    about->BClose->click();
    EXPECT_FALSE(about->isVisible());
}

// The web address is drawn in the palette's link colour, so a dark palette
// keeps it readable, not in a fixed blue.
TEST_F(AboutWindowTest, WebAddressTakesThePalettesLinkColour) {
    AboutBox* about = m_windows->FrmAbout;
    QPalette palette = about->palette();
    palette.setColor(QPalette::Link, QColor(0xff, 0x80, 0x00));
    about->setPalette(palette);
    m_windows->FormMain->M_AboutProgramClick();
    // The label is rendered into an image so its colour can be checked pixel by pixel. One exact
    // match is enough, because antialiased edges blend the other pixels.
    QImage shot(about->LURL->size(), QImage::Format_ARGB32);
    shot.fill(Qt::transparent);
    about->LURL->render(&shot);
    bool linkColoured = false;
    for (int y = 0; y < shot.height() && !linkColoured; ++y)
        for (int x = 0; x < shot.width() && !linkColoured; ++x)
            linkColoured = shot.pixelColor(x, y) == QColor(0xff, 0x80, 0x00);
    EXPECT_TRUE(linkColoured);
    EXPECT_TRUE(about->LURL->font().underline());
    about->BClose->click();
}

TEST_F(AboutWindowTest, EscapeClosesTheAboutBoxAlsoFromTheNotice) {
    AboutBox* about = m_windows->FrmAbout;
    m_windows->FormMain->M_AboutProgramClick();
    // Escape is sent first to the read-only credits text and then to the close button, so it
    // closes the box from a text widget as well as from a button.
    QTest::keyClick(about->MCredits, Qt::Key_Escape);
    EXPECT_FALSE(about->isVisible());
    m_windows->FormMain->M_AboutProgramClick();
    QTest::keyClick(about->BClose, Qt::Key_Escape);
    EXPECT_FALSE(about->isVisible());
}

TEST_F(AboutWindowTest, AboutLinksOpenTheWebAddressAndTheDonationPage) {
    AboutBox* about = m_windows->FrmAbout;
    m_windows->FormMain->M_AboutProgramClick();
    QTest::mouseClick(about->LURL, Qt::LeftButton);
    about->ButtonPaypal->click();
    // The order matters: the label's own text first, then the donation page.
    EXPECT_EQ(m_opened, QStringList({about->LURL->text(), AboutLinks::donationPage()}));
    EXPECT_TRUE(about->isVisible());
}

TEST_F(AboutWindowTest, SupportScreenTextsAndItsTimer) {
    SupportScreen* splash = m_windows->FormSplashScreen;
    EXPECT_EQ(splash->windowTitle(), QStringLiteral("Support Adrelo"));
    EXPECT_EQ(splash->sLabel1->text(),
              QStringLiteral("Your donation helps to maintain and improve Adrelo"));
    EXPECT_EQ(splash->sLabel2->text(),
              QStringLiteral("If you have a major credit card (Visa, MasterCard, American Express) "
                             "or a \nPayPal account, donating is easy. To donate with PayPal just "
                             "use the form \nto the left and enter the donation amount."));
    EXPECT_EQ(splash->sLabel3->text(),
              QStringLiteral("Your donation goes directly to help maintain and further develop \n"
                             "Adrelo as well as cover the ongoing costs."));
    EXPECT_EQ(splash->sLabel4->text(),
              QStringLiteral(
                  "If you find use of our free software product saves you money then please \n"
                  "consider donating a small amount today. Your donation will help secure it's \n"
                  "continuing development into the future.\n\nThank you!\n\n"
                  "Donation is not required to download or use Adrelo (it is very \n"
                  "much appreciated though). This product is available free of charge."));
    EXPECT_EQ(splash->sLabel5->text(), QStringLiteral("This window will close in 10 seconds"));
    // The timer is set up but does not start until the screen is shown.
    EXPECT_EQ(splash->Timer1->interval(), 10000);
    EXPECT_FALSE(splash->Timer1->isActive());

    splash->show();
    EXPECT_TRUE(splash->Timer1->isActive());
    // The donation page opens; the screen and its timer stay.
    QTest::mouseClick(splash->sImage1, Qt::LeftButton);
    QTest::mouseClick(splash->sImage3, Qt::LeftButton);
    splash->ButtonPaypal->click();
    EXPECT_EQ(m_opened, QStringList(3, AboutLinks::donationPage()));
    EXPECT_TRUE(splash->isVisible());
    EXPECT_TRUE(splash->Timer1->isActive());
    // Called directly instead of waiting ten seconds; it hides the screen.
    splash->Timer1Timer();
    EXPECT_FALSE(splash->isVisible());
}

// Runs the event loop until the program would end; a safety exit code marks
// a loop that did not end by itself.
int runProgram() {
    QTimer safety;
    safety.setSingleShot(true);
    // Exit code 99 marks a loop ended by this timer, apart from the 0 of a program that ends by
    // itself.
    QObject::connect(&safety, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    safety.start(120000);
    return QCoreApplication::exec();
}

class CloseFlowTest : public AboutWindowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CloseFlowTest, MainWindowHidesThenTheSupportScreenThenTheProgramEnds) {
    MainWindow* main = m_windows->FormMain;
    SupportScreen* splash = m_windows->FormSplashScreen;
    // With a 1 ms interval the support screen closes almost as soon as its timer starts.
    splash->Timer1->setInterval(1);
    bool mainVisibleWhenShown = true;
    bool splashModal = false;
    bool splashShown = false;
    struct ShowWatch : QObject {
        std::function<void()> onShow;
        // Records the state at the moment of the Show event and returns false, so the event still
        // reaches the screen.
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Show) onShow();
            return false;
        }
    } watch;
    watch.onShow = [&] {
        splashShown = true;
        mainVisibleWhenShown = main->isVisible();
        splashModal = splash->isModal();
    };
    splash->installEventFilter(&watch);

    const bool byQuit = GetParam();
    // Queued, so the close starts only after runProgram has entered the event loop. False closes
    // the main window; true uses the quit menu item.
    QTimer::singleShot(0, main, [&] {
        if (byQuit)
            main->M_QuitClick();
        else
            main->close();
    });
    // 0 means the program ended by itself, not through the safety timer.
    EXPECT_EQ(runProgram(), 0);
    EXPECT_TRUE(splashShown);
    EXPECT_FALSE(mainVisibleWhenShown);
    EXPECT_TRUE(splashModal);
    EXPECT_FALSE(splash->isVisible());
    EXPECT_FALSE(main->isVisible());
}

// Runs the close-flow test twice, with false for the close box and true for Quit.
INSTANTIATE_TEST_SUITE_P(CloseBoxAndQuit, CloseFlowTest, ::testing::Values(false, true));

} // namespace

ADRELO_WINDOW_TEST_MAIN()
