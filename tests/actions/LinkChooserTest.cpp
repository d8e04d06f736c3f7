/*
 * Runs gtest cases on the shared window fixture against the link and map choosers. Standalone
 * choosers are checked for their fixed object names, titles, sizes and link styling. The other
 * tests trigger main-window commands under runModal and inspect, inside the dialog loop, the
 * caption, target and visibility that each command gives the LinkLabels. They fix two rules: a
 * link reaches the fake opener when the button goes down, and the chooser closes only on a full
 * click on the link. Further cases cover elision with tooltips, finding the help page, and the
 * message a responder receives when no program handles a link.
 */
#include "ActionsWindowTest.h"
#include "actions/HelpPage.h"
#include "actions/LinkFormat.h"
#include "actions/LinkLabel.h"

#include <QAction>
#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QTest>
#include <QToolButton>

using namespace adrelo;
using namespace adrelo::test;

namespace {

// All three mail fields are filled, so every row of the link chooser has an address.
const Fields kAllMail{{"PersonalEmail1", "anna@home.example"},
                      {"PersonalEmail2", "anna.b@mail.example"},
                      {"BusinessEmail", "a.brown@work.example"}};

// This is a full click at the label's centre: the press hands the link on and the release inside
// the label closes the chooser.
void pressAndRelease(QWidget& label) {
    QTest::mousePress(&label, Qt::LeftButton);
    QTest::mouseRelease(&label, Qt::LeftButton);
}

// isVisibleTo is relative to the chooser, so the result holds even after the chooser itself has
// been hidden by runModal.
bool shownOn(const QWidget& widget, const QWidget& window) {
    return widget.isVisibleTo(&window);
}

// A help page where the program looks for it, below `root`.
QString writeHelpPage(const QString& root) {
    // The subfolders of the relative path are created before the page is written.
    const QString page = QDir(root).filePath(HelpPage::relativePath());
    QDir().mkpath(QFileInfo(page).path());
    QFile file(page);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<html></html>");
    return page;
}

} // namespace

TEST_F(ActionsWindowTest, LinkChooserCarriesItsNamesTitlesAndLinkLook) {
    // Constructed alone, without a main window or opener, to check only its static setup.
    LinkChooser chooser;
    EXPECT_EQ(chooser.objectName(), QStringLiteral("TFormHyperlink"));
    EXPECT_EQ(chooser.windowTitle(), QStringLiteral("Select Hyperlink"));
    EXPECT_EQ(chooser.size(), QSize(509, 125));
    EXPECT_TRUE(chooser.windowFlags().testFlag(Qt::Tool));
    const QList<QPair<const char*, const char*>> titles{{"vLabelPersonal", "Personal:"},
                                                        {"vLabelAdditional", "Additional:"},
                                                        {"vLabelBusiness", "Business:"}};
    for (const auto& [name, text] : titles) {
        auto* label = chooser.findChild<QLabel*>(QString::fromLatin1(name));
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->text(), QString::fromLatin1(text));
    }
    for (const char* name : {"LabelPersonal", "LabelAdditional", "LabelBusiness"}) {
        auto* link = chooser.findChild<LinkLabel*>(QString::fromLatin1(name));
        ASSERT_NE(link, nullptr) << name;
        EXPECT_TRUE(link->font().bold()) << name;
        EXPECT_TRUE(link->font().underline()) << name;
        EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor) << name;
    }
    // Plain while the pointer is over a link.
    LinkLabel& link = *chooser.LabelBusiness;
    // The events are sent directly, so no real pointer movement is needed: Enter drops bold and
    // underline, and Leave puts both back.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(&link, &enter);
    EXPECT_FALSE(link.font().bold());
    EXPECT_FALSE(link.font().underline());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&link, &leave);
    EXPECT_TRUE(link.font().bold() && link.font().underline());
}

TEST_F(ActionsWindowTest, MapChooserCarriesItsNamesAndTitles) {
    MapChooser chooser;
    EXPECT_EQ(chooser.objectName(), QStringLiteral("TFormGMap"));
    EXPECT_EQ(chooser.windowTitle(), QStringLiteral("Which Address to show in the Map ?"));
    EXPECT_EQ(chooser.size(), QSize(590, 198));
    EXPECT_EQ(chooser.sGroupBox1->objectName(), QStringLiteral("sGroupBox1"));
    EXPECT_EQ(chooser.sGroupBox1->title(), QStringLiteral("Personal"));
    EXPECT_EQ(chooser.sGroupBox2->title(), QStringLiteral("Business"));
    // The personal group box stands to the left of the business one.
    EXPECT_LT(chooser.sGroupBox1->x(), chooser.sGroupBox2->x());
    EXPECT_EQ(chooser.LabelPersonal->parent(), chooser.sGroupBox1);
    EXPECT_EQ(chooser.LabelBusiness->parent(), chooser.sGroupBox2);
    EXPECT_EQ(chooser.LabelBusiness->objectName(), QStringLiteral("LabelBusiness"));
    EXPECT_EQ(chooser.LabelPersonal->cursor().shape(), Qt::PointingHandCursor);
}

// A contact with only a web page: the mail command shows no chooser, opens nothing and raises no
// prompt.
TEST_F(ActionsWindowTest, SendEmailDoesNothingWithoutAnAddress) {
    createContact({{"PersonalWebpage", "www.example.com"}});
    openMainWindow();
    EXPECT_EQ(runModal(*m_hyperlink, [&] { m_form->M_SendEmailClick(); }), 0);
    EXPECT_TRUE(m_opener->opened.isEmpty());
    EXPECT_TRUE(m_responder.prompts.isEmpty());
}

TEST_F(ActionsWindowTest, SendEmailOffersTheThreeAddressesAndPressingOneHandsItOn) {
    createContact(kAllMail);
    openMainWindow();
    const int shown = runModal(
        *m_hyperlink, [&] { m_form->M_SendEmailClick(); },
        [&] {
            EXPECT_EQ(m_hyperlink->LabelPersonal->caption(), QStringLiteral("anna@home.example"));
            EXPECT_EQ(m_hyperlink->LabelPersonal->target(),
                      QStringLiteral("mailto:anna@home.example"));
            EXPECT_EQ(m_hyperlink->LabelAdditional->caption(),
                      QStringLiteral("anna.b@mail.example"));
            EXPECT_EQ(m_hyperlink->LabelAdditional->target(),
                      QStringLiteral("mailto:anna.b@mail.example"));
            EXPECT_TRUE(m_hyperlink->LabelAdditional->isVisible());
            EXPECT_EQ(m_hyperlink->LabelBusiness->caption(),
                      QStringLiteral("a.brown@work.example"));
            EXPECT_EQ(m_hyperlink->LabelBusiness->target(),
                      QStringLiteral("mailto:a.brown@work.example"));

            // The link goes out when the button goes down; the chooser closes on the click.
            QTest::mousePress(m_hyperlink->LabelBusiness, Qt::LeftButton);
            EXPECT_EQ(m_opener->opened, QStringList{"mailto:a.brown@work.example"});
            // After the press the opener has the link but the chooser is still open; only the
            // release closes it.
            EXPECT_TRUE(m_hyperlink->isVisible());
            QTest::mouseRelease(m_hyperlink->LabelBusiness, Qt::LeftButton);
            EXPECT_FALSE(m_hyperlink->isVisible());
        });
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(m_opener->opened, QStringList{"mailto:a.brown@work.example"});
}

// With only the second address stored, the empty rows keep a bare "mailto:" target with an empty
// caption, and the chooser still opens.
TEST_F(ActionsWindowTest, OnlyTheAdditionalAddressStillOpensTheChooser) {
    createContact({{"PersonalEmail2", "second@example.org"}});
    openMainWindow();
    const int shown = runModal(
        *m_hyperlink, [&] { m_form->M_SendEmailClick(); },
        [&] {
            EXPECT_TRUE(m_hyperlink->LabelPersonal->caption().isEmpty());
            EXPECT_EQ(m_hyperlink->LabelPersonal->target(), QStringLiteral("mailto:"));
            EXPECT_EQ(m_hyperlink->LabelBusiness->target(), QStringLiteral("mailto:"));
            pressAndRelease(*m_hyperlink->LabelAdditional);
        });
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(m_opener->opened, QStringList{"mailto:second@example.org"});
}

TEST_F(ActionsWindowTest, OpenWebPageDoesNothingWithoutAPage) {
    createContact(kAllMail);
    openMainWindow();
    // Three mail addresses but no page, so the web command never shows the chooser.
    EXPECT_EQ(runModal(*m_hyperlink, [&] { m_form->M_OpenWebPageClick(); }), 0);
    EXPECT_TRUE(m_opener->opened.isEmpty());
}

TEST_F(ActionsWindowTest, OnlyABusinessPageLeavesThePersonalRowEmptyAndHidesTheAdditionalLink) {
    createContact({{"BusinessWebPage", "HTTPS://Shop.Example.com/"}});
    openMainWindow();
    const int shown = runModal(
        *m_hyperlink, [&] { m_form->M_OpenWebPageClick(); },
        [&] {
            EXPECT_TRUE(m_hyperlink->LabelPersonal->caption().isEmpty());
            EXPECT_EQ(m_hyperlink->LabelPersonal->target(), QStringLiteral("http://"));
            EXPECT_TRUE(m_hyperlink->LabelAdditional->caption().isEmpty());
            EXPECT_TRUE(m_hyperlink->LabelAdditional->target().isEmpty());
            EXPECT_FALSE(m_hyperlink->LabelAdditional->isVisible());
            EXPECT_TRUE(m_hyperlink->vLabelAdditional->isVisible());
            EXPECT_EQ(m_hyperlink->LabelBusiness->caption(),
                      QStringLiteral("HTTPS://Shop.Example.com/"));
            pressAndRelease(*m_hyperlink->LabelBusiness);
        });
    EXPECT_EQ(shown, 1);
    // A page that names its scheme goes out as stored.
    EXPECT_EQ(m_opener->opened, QStringList{"HTTPS://Shop.Example.com/"});
}

TEST_F(ActionsWindowTest, PageWithoutSchemeGetsHttpInFront) {
    createContact({{"PersonalWebpage", "www.example.com/anna"}});
    openMainWindow();
    runModal(
        *m_hyperlink, [&] { m_form->M_OpenWebPageClick(); },
        [&] { pressAndRelease(*m_hyperlink->LabelPersonal); });
    EXPECT_EQ(m_opener->opened, QStringList{"http://www.example.com/anna"});
}

// The same chooser serves both commands, so the email command must show again the additional link
// that the web command hid.
TEST_F(ActionsWindowTest, SendEmailAfterOpenWebPageShowsTheAdditionalLinkAgain) {
    createContact({{"PersonalWebpage", "www.example.com"}, {"PersonalEmail2", "b@example.org"}});
    openMainWindow();
    runModal(
        *m_hyperlink, [&] { m_form->M_OpenWebPageClick(); },
        [&] { EXPECT_FALSE(m_hyperlink->LabelAdditional->isVisible()); });
    // Checked relative to the chooser, because the chooser itself is already hidden here.
    EXPECT_FALSE(shownOn(*m_hyperlink->LabelAdditional, *m_hyperlink));
    const int shown = runModal(
        *m_hyperlink, [&] { m_form->M_SendEmailClick(); },
        [&] {
            EXPECT_TRUE(m_hyperlink->LabelAdditional->isVisible());
            EXPECT_EQ(m_hyperlink->LabelAdditional->caption(), QStringLiteral("b@example.org"));
            // The personal caption is empty because there is no personal email; the web page
            // caption is not left over from the earlier command.
            EXPECT_EQ(m_hyperlink->LabelPersonal->caption(), QString());
        });
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(m_opener->opened.isEmpty());
}

TEST_F(ActionsWindowTest, ClosingTheChooserOrReleasingElsewhereOpensNothingMore) {
    createContact(kAllMail);
    openMainWindow();
    runModal(
        *m_hyperlink, [&] { m_form->M_SendEmailClick(); }, [&] { m_hyperlink->close(); });
    EXPECT_TRUE(m_opener->opened.isEmpty());

    runModal(
        *m_hyperlink, [&] { m_form->M_SendEmailClick(); },
        [&] {
            // Clicking the window's background does nothing.
            pressAndRelease(*m_hyperlink);
            EXPECT_TRUE(m_hyperlink->isVisible());
            // Released away from the link: handed on, but no click to close.
            QTest::mousePress(m_hyperlink->LabelPersonal, Qt::LeftButton);
            // The release at (-5, -5) falls outside the label. The press has already handed the
            // personal address on once, but without a click inside the label the chooser stays
            // open.
            QTest::mouseRelease(m_hyperlink->LabelPersonal, Qt::LeftButton, {}, QPoint(-5, -5));
            EXPECT_TRUE(m_hyperlink->isVisible());
        });
    EXPECT_EQ(m_opener->opened, QStringList{"mailto:anna@home.example"});
}

TEST_F(ActionsWindowTest, LinkWithAnEmptyTargetOpensNothingButTheClickStillCloses) {
    // A standalone chooser with its own opener, shown directly by exec().
    LinkChooser chooser;
    FakeLinkOpener opener;
    chooser.setLinkOpener(&opener);
    chooser.LabelPersonal->setCaption(QStringLiteral("nothing behind"));
    chooser.LabelPersonal->setTarget(QString());
    runModal(
        chooser, [&] { chooser.exec(); },
        [&] {
            // An empty target hands nothing to the opener, yet the click still closes the chooser.
            pressAndRelease(*chooser.LabelPersonal);
            EXPECT_FALSE(chooser.isVisible());
        });
    EXPECT_TRUE(opener.opened.isEmpty());
}

TEST_F(ActionsWindowTest, MapChooserShowsBothAddressesAndHandsOnTheEncodedSearch) {
    createContact({{"PersonalAddress1", "1 High St"},
                   {"PersonalCity", "London"},
                   {"PersonalZip", "SW1A 1AA"},
                   {"PersonalCountry", "UK"},
                   {"BusinessAddress1", "Smith & Sons"},
                   {"BusinessAddress2", "Unit #4"},
                   {"BusinessCity", "Köln"},
                   {"BusinessCountry", "Deutschland"}});
    openMainWindow();
    // The expected targets come from LinkFormat with the same fields, and empty strings stand for
    // the fields the contact lacks.
    const QString personal =
        LinkFormat::FormatMapLink("1 High St", "", "London", "", "SW1A 1AA", "UK");
    const QString business =
        LinkFormat::FormatMapLink("Smith & Sons", "Unit #4", "Köln", "", "", "Deutschland");
    const int shown = runModal(
        *m_gmap, [&] { m_form->M_ShowInGoogleMapsClick(); },
        [&] {
            // The six fields are joined by "\r\n\r\n", and empty fields keep their separators: "1
            // High St", "", "London", "", "SW1A 1AA", "UK".
            EXPECT_EQ(m_gmap->LabelPersonal->caption(),
                      QStringLiteral(
                          "1 High St\r\n\r\n\r\n\r\nLondon\r\n\r\n\r\n\r\nSW1A 1AA\r\n\r\nUK"));
            EXPECT_EQ(m_gmap->LabelPersonal->target(), personal);
            // Traced: "1 High St" + " " + "" + " +" + "London+" + "+" + "SW1A 1AA+" + "UK+". The
            // blanks stay unencoded here.
            EXPECT_EQ(
                m_gmap->LabelPersonal->target(),
                QStringLiteral(
                    "http://maps.google.com/maps?q=1 High St  +London++SW1A 1AA+UK+&ie=UTF-8"));
            EXPECT_EQ(m_gmap->LabelBusiness->target(), business);
            // "&" is encoded as %26 and "#" as %23, so "Smith & Sons" and "Unit #4" become "Smith
            // %26 Sons Unit %234".
            EXPECT_TRUE(m_gmap->LabelBusiness->target().contains(
                QStringLiteral("Smith %26 Sons Unit %234")));
            pressAndRelease(*m_gmap->LabelBusiness);
            EXPECT_FALSE(m_gmap->isVisible());
        });
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(m_opener->opened, QStringList{business});
}

// Every line of the address shows whole: the last one ("United Kingdom")
// was cut in half at the bottom of a fixed frame.
TEST_F(ActionsWindowTest, MapChooserShowsEveryAddressLineWhole) {
    createContact({{"PersonalAddress1", "1 High St"},
                   {"PersonalAddress2", "Flat 2"},
                   {"PersonalCity", "London"},
                   {"PersonalState", "Greater London"},
                   {"PersonalZip", "SW1A 1AA"},
                   {"PersonalCountry", "United Kingdom"}});
    openMainWindow();
    // A 1.5 times larger font makes the six lines taller than a fixed frame could hold.
    QFont large = m_gmap->font();
    large.setPointSizeF(large.pointSizeF() * 1.5);
    m_gmap->setFont(large);
    runModal(
        *m_gmap, [&] { m_form->M_ShowInGoogleMapsClick(); },
        [&] {
            LinkLabel* link = m_gmap->LabelPersonal;
            // The label is at least as tall as it asks to be, it ends inside the group box's
            // contents, and the box ends inside the dialog.
            EXPECT_GE(link->height(), link->sizeHint().height());
            const QRect inFrame = link->geometry();
            EXPECT_LE(inFrame.bottom(), m_gmap->sGroupBox1->contentsRect().bottom());
            EXPECT_LE(m_gmap->sGroupBox1->geometry().bottom(), m_gmap->rect().bottom());
            m_gmap->reject();
        });
}

TEST_F(ActionsWindowTest, MapChooserOpensForAContactWithoutAnyAddress) {
    // A contact with no fields at all still opens the map chooser.
    createContact({});
    openMainWindow();
    const int shown = runModal(
        *m_gmap, [&] { m_form->M_ShowInGoogleMapsClick(); },
        [&] {
            // All six fields are empty, which leaves only the five "\r\n\r\n" separators.
            EXPECT_EQ(m_gmap->LabelPersonal->caption(), QStringLiteral("\r\n\r\n").repeated(5));
            EXPECT_EQ(m_gmap->LabelBusiness->caption(), QStringLiteral("\r\n\r\n").repeated(5));
            // Traced with every field empty: "" + " " + "" + " +" + "+" + "+" + "+" + "+" gives "
            // +++++".
            EXPECT_EQ(m_gmap->LabelBusiness->target(),
                      QStringLiteral("http://maps.google.com/maps?q=  +++++&ie=UTF-8"));
            pressAndRelease(*m_gmap->LabelPersonal);
        });
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(m_opener->opened, QStringList{"http://maps.google.com/maps?q=  +++++&ie=UTF-8"});
}

TEST_F(ActionsWindowTest, EveryEntryOfALinkCommandRunsIt) {
    createContact(kAllMail);
    openMainWindow();
    // The menu action, the popup action and, below, the toolbar button each show the chooser
    // exactly once.
    for (const char* name : {"M_SendEmail", "PopSendEmail"}) {
        QAction* action = m_form->findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr) << name;
        EXPECT_EQ(runModal(*m_hyperlink, [&] { action->trigger(); }), 1) << name;
    }
    EXPECT_EQ(
        runModal(
            *m_hyperlink,
            [&] {
                m_form->findChild<QToolButton*>(QStringLiteral("ToolButtonSendEmail"))->click();
            }),
        1);
    for (const char* name : {"M_ShowInGoogleMaps", "PopShowInGoogleMaps"})
        EXPECT_EQ(
            runModal(*m_gmap,
                     [&] { m_form->findChild<QAction*>(QString::fromLatin1(name))->trigger(); }),
            1)
            << name;
    // The error sink collects messages; any message from these entries fails the test.
    EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ActionsWindowTest, OnlineHelpOpensTheLocalGuideAsAFileLink) {
    // The help page is written below the test data root, where the program looks for it.
    const QString page = writeHelpPage(m_data.root());
    openMainWindow();
    m_form->findChild<QAction*>(QStringLiteral("M_OnlineHelp"))->trigger();
    ASSERT_EQ(m_opener->opened.size(), 1);
    // The page goes out as its file URL, and no prompt is raised.
    EXPECT_EQ(m_opener->opened.first(), QUrl::fromLocalFile(page).toString());
    EXPECT_TRUE(m_opener->opened.first().endsWith(QStringLiteral("/Adrelo/documentation.html")));
    EXPECT_TRUE(m_responder.prompts.isEmpty());
}

TEST_F(ActionsWindowTest, OnlineHelpWithoutAProgramSaysSo) {
    const QString page = writeHelpPage(m_data.root());
    openMainWindow();
    // With no program for the link, the responder receives LinkFormat's message for the page's
    // file URL.
    m_opener->noProgram = true;
    m_form->findChild<QAction*>(QStringLiteral("M_OnlineHelp"))->trigger();
    EXPECT_EQ(m_responder.texts(),
              QStringList{LinkFormat::noProgramMessage(QUrl::fromLocalFile(page).toString())});
}

TEST_F(ActionsWindowTest, TheBuiltProgramFindsTheGuideBesideItself) {
    // ADRELO_EXECUTABLE gives the built program's path; the guide must sit beside it in an Adrelo
    // folder and contain a "<title>".
    const QString folder = QFileInfo(QStringLiteral(ADRELO_EXECUTABLE)).absolutePath();
    const QString beside = QDir(folder).filePath(QStringLiteral("Adrelo/documentation.html"));
    ASSERT_TRUE(QFileInfo(beside).isFile()) << beside.toStdString();
    EXPECT_EQ(HelpPage::find(folder), beside);
    QFile file(beside);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("<title>"));
}

// A long address is cut with an ellipsis at the chooser's edge, whole in the
// tooltip; a short one shows as it is, without a tooltip.
TEST_F(ActionsWindowTest, LongAddressesAreElidedAndWholeInTheTooltip) {
    // Lengths: the mail address is 1 + 80 + 12 = 93 characters, and the street is 2 × 22 + 12 = 56
    // characters.
    const QString longMail =
        QStringLiteral("a") + QString(80, u'n') + QStringLiteral("@example.org");
    const QString longStreet =
        QStringLiteral("Very Long Street Name ").repeated(2) + QStringLiteral("Apartment 12");
    createContact({{"PersonalEmail1", longMail},
                   {"BusinessEmail", "a@b.example"},
                   {"PersonalAddress1", longStreet},
                   {"PersonalCity", "Leeds"}});
    openMainWindow();
    // An elided label shows U+2026, fits within its maximum width, and carries the whole caption
    // as its tooltip, with CRLF turned into LF.
    auto expectElided = [](const LinkLabel& link) {
        const QString whole =
            QString(link.caption()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        EXPECT_TRUE(link.text().contains(QChar(0x2026))) << link.text().toStdString();
        EXPECT_LE(link.sizeHint().width(), link.maximumWidth());
        EXPECT_EQ(link.toolTip(), whole);
    };
    runModal(
        *m_hyperlink, [&] { m_form->M_SendEmailClick(); },
        [&] {
            expectElided(*m_hyperlink->LabelPersonal);
            // The short business address shows unchanged and gets no tooltip.
            EXPECT_EQ(m_hyperlink->LabelBusiness->text(), QStringLiteral("a@b.example"));
            EXPECT_TRUE(m_hyperlink->LabelBusiness->toolTip().isEmpty());
        });
    runModal(
        *m_gmap, [&] { m_form->M_ShowInGoogleMapsClick(); },
        [&] {
            expectElided(*m_gmap->LabelPersonal);
            // Only the long street line is cut; the blank separator lines and the city survive,
            // with line breaks shown as "\n".
            EXPECT_TRUE(m_gmap->LabelPersonal->text().contains(QStringLiteral("\n\nLeeds\n")));
        });
}

// With no program set up for a kind of link, pressing it says so instead of
// failing out of sight.
TEST_F(ActionsWindowTest, LinksWithoutAProgramSaySo) {
    createContact({{"PersonalEmail1", "anna@home.example"},
                   {"PersonalWebpage", "www.example.com"},
                   {"PersonalCity", "Leeds"}});
    openMainWindow();
    m_opener->noProgram = true;
    // link is a function so that each label is read inside the callback, while its chooser is
    // showing.
    struct Case {
        QDialog* chooser;
        std::function<void()> command;
        std::function<LinkLabel*()> link;
    };
    const Case cases[] = {
        {m_hyperlink, [&] { m_form->M_SendEmailClick(); },
         [&] { return m_hyperlink->LabelPersonal; }},
        {m_hyperlink, [&] { m_form->M_OpenWebPageClick(); },
         [&] { return m_hyperlink->LabelPersonal; }},
        {m_gmap, [&] { m_form->M_ShowInGoogleMapsClick(); }, [&] { return m_gmap->LabelPersonal; }},
    };
    QStringList expected;
    for (const Case& c : cases) {
        runModal(*c.chooser, c.command, [&] {
            // Each expected message is built from the label's target at that moment, so the list
            // follows the order of the cases, a press and then Return for each.
            expected << LinkFormat::noProgramMessage(c.link()->target());
            QTest::mousePress(c.link(), Qt::LeftButton);
        });
        // The keyboard reports it the same way.
        runModal(*c.chooser, c.command, [&] {
            expected << LinkFormat::noProgramMessage(c.link()->target());
            c.link()->setFocus();
            QTest::keyClick(c.link(), Qt::Key_Return);
        });
    }
    EXPECT_EQ(m_responder.texts(), expected);
    EXPECT_TRUE(m_responder.texts().at(0).contains(QStringLiteral("e-mail")));
    EXPECT_TRUE(m_responder.texts().at(2).contains(QStringLiteral("http://www.example.com")));
    // With no program set up, nothing reaches the opener.
    EXPECT_TRUE(m_opener->opened.isEmpty());
}
