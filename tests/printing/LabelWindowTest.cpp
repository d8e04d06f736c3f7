// The label sheet window, and the command that opens it on the contacts listed.
#include "printing/LabelWindow.h"
#include "ErrorSink.h"
#include "MainWindowControls.h"
#include "PdfWords.h"
#include "PictureRecorder.h"
#include "TestDatabase.h"
#include "WindowTestMain.h"
#include "app/MainWindow.h"
#include "printing/LabelSheet.h"
#include "printing/PreviewDocument.h"
#include "printing/PrintPreview.h"
#include "store/DataFolder.h"

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace adrelo;

namespace {

// Each contact carries two address lists. The preview test shows the first by default and the
// second once ComboAddress is set to index 1.
QList<LabelContact> contacts(int count) {
    QList<LabelContact> out;
    for (int n = 1; n <= count; ++n)
        out << LabelContact{
            {QStringLiteral("Contact %1").arg(n), QStringLiteral("%1 Elm Street").arg(n)},
            {QStringLiteral("Contact %1").arg(n), QStringLiteral("Firm %1").arg(n)}};
    return out;
}

class LabelWindowTest : public ::testing::Test {
protected:
    // The file and print dialogs are replaced by choosers that return m_file, so an empty m_file
    // behaves as a cancel. The printer writes to that same file, so the printout can be read back
    // as a PDF.
    void SetUp() override {
        m_form = std::make_unique<LabelWindow>();
        m_form->setFileChooser([this](QWidget*) { return m_file; });
        m_form->setPrintChooser([this](QWidget*, QPrinter& printer, int) {
            printer.setOutputFileName(m_file);
            return !m_file.isEmpty();
        });
    }

    // The document belongs to the preview, and tests read it after each control change to see the
    // redrawn labels.
    PreviewDocument& doc() { return *m_form->PrintPreviewLabels->document(); }
    void chooseSheet(const QString& key) {
        m_form->ComboSheet->setCurrentIndex(m_form->ComboSheet->findData(key));
    }

    // Member order matters on teardown: m_form is destroyed before the temporary data folder and
    // the error sink.
    test::TestDataFolder m_data; // each case starts without kept settings
    QTemporaryDir m_dir;
    QString m_file;
    std::unique_ptr<LabelWindow> m_form;
    QStringList m_errors;
    // Errors reported while a test runs are collected in m_errors, which the tests expect to stay
    // empty.
    test::ErrorSink m_errorSink{m_errors};
};

TEST_F(LabelWindowTest, ControlsCarryTheirNames) {
    EXPECT_EQ(m_form->objectName(), QStringLiteral("FormLabels"));
    EXPECT_EQ(m_form->windowTitle(), QStringLiteral("Print Labels"));
    for (const char* name :
         {"PrintPreviewLabels",  "SpinPage",         "LabelPages",     "ComboSheet",
          "GroupBoxCustomSheet", "EditPageWidth",    "EditPageHeight", "SpinRows",
          "SpinColumns",         "EditTopMargin",    "EditLeftMargin", "EditLabelWidth",
          "EditLabelHeight",     "EditPitchX",       "EditPitchY",     "SpinStart",
          "ComboAddress",        "ButtonSelectFont", "ButtonSavePdf",  "ButtonPrint",
          "ButtonClose"})
        EXPECT_NE(m_form->findChild<QWidget*>(QLatin1String(name)), nullptr) << name;
    QStringList sheets;
    for (int i = 0; i < m_form->ComboSheet->count(); ++i)
        sheets << m_form->ComboSheet->itemData(i).toString();
    // The keys follow labelSheets order, with "Custom" last.
    EXPECT_EQ(sheets,
              QStringList({"L7160", "L7163", "L7651", "3474", "5160", "5161", "5163", "Custom"}));
}

// 23 contacts on L7160 fill 21 + 2 labels, so 2 sheets; the start can go no higher than the 21
// labels per sheet.
TEST_F(LabelWindowTest, SheetStartAndAddressChangeThePreview) {
    m_form->setContacts(contacts(23));
    EXPECT_EQ(doc().TotalPages(), 2);
    EXPECT_EQ(m_form->LabelPages->text(), QStringLiteral("23 labels on 2 sheets"));
    EXPECT_EQ(m_form->SpinStart->maximum(), 21);
    EXPECT_FALSE(m_form->GroupBoxCustomSheet->isEnabled());
    EXPECT_DOUBLE_EQ(m_form->EditLabelWidth->value(), 63.5);
    // Start 21 puts contact 1 alone in sheet 1's last slot, and the other 22 fill sheets 2 and 3.
    // Page 1 therefore shows only contact 1's two lines.
    m_form->SpinStart->setValue(21);
    EXPECT_EQ(doc().TotalPages(), 3);
    EXPECT_EQ(test::PictureRecorder(doc().Pages(1)).lines(),
              QStringList({"Contact 1", "1 Elm Street"}));
    m_form->ComboAddress->setCurrentIndex(1);
    EXPECT_EQ(test::PictureRecorder(doc().Pages(1)).lines(), QStringList({"Contact 1", "Firm 1"}));
    // 5163 holds 10 labels, so start 21 is clamped to 10. Contact 1 lands on sheet 1 and the other
    // 22 need sheets 2 to 4, which makes 4 pages.
    chooseSheet(QStringLiteral("5163"));
    EXPECT_EQ(m_form->SpinStart->maximum(), 10);
    EXPECT_EQ(m_form->SpinStart->value(), 10);
    EXPECT_EQ(doc().TotalPages(), 4);
    EXPECT_EQ(doc().GetFormName(), QStringLiteral("Letter"));
    m_form->SpinPage->setValue(3);
    EXPECT_EQ(doc().CurrentPage(), 3);
    EXPECT_TRUE(m_errors.isEmpty());
}

TEST_F(LabelWindowTest, ACustomSheetIsDescribedAndOneThatDoesNotFitIsRefused) {
    m_form->setContacts(contacts(5));
    chooseSheet(QStringLiteral("L7163"));
    // Custom takes over the last sheet's measures, here L7163's 99.1 label width.
    chooseSheet(QStringLiteral("Custom"));
    EXPECT_TRUE(m_form->GroupBoxCustomSheet->isEnabled());
    // It starts from the sheet chosen before.
    EXPECT_DOUBLE_EQ(m_form->EditLabelWidth->value(), 99.1);
    // One column of two rows makes 2 labels per sheet, so 5 contacts need 3 pages.
    m_form->SpinRows->setValue(2);
    m_form->SpinColumns->setValue(1);
    EXPECT_EQ(m_form->sheet().perSheet(), 2);
    EXPECT_EQ(doc().TotalPages(), 3);
    // A vertical pitch of 10 is shorter than the label height, so the rows overlap and the sheet
    // is refused. Both output buttons turn off until a pitch of 100 makes it valid again.
    m_form->EditPitchY->setValue(10); // rows run into each other
    EXPECT_FALSE(m_form->ButtonSavePdf->isEnabled());
    EXPECT_FALSE(m_form->ButtonPrint->isEnabled());
    EXPECT_EQ(m_form->LabelPages->text(), QStringLiteral("The labels do not fit on the page."));
    m_form->EditPitchY->setValue(100);
    EXPECT_TRUE(m_form->ButtonSavePdf->isEnabled());
}

// Both buttons write a file named after the button, and the same check is run on each file.
TEST_F(LabelWindowTest, SaveAsPdfAndPrintPutEachAddressOnItsLabel) {
    m_form->setContacts(contacts(21));
    m_form->SpinStart->setValue(4);
    for (QPushButton* button : {m_form->ButtonSavePdf, m_form->ButtonPrint}) {
        m_file = m_dir.filePath(button->objectName() + QStringLiteral(".pdf"));
        button->click();
        const test::PdfWords pdf(m_file);
        ASSERT_EQ(pdf.pageSizes().size(), 2) << m_file.toStdString();
        const LabelSheet& sheet = labelSheet(QStringLiteral("L7160"));
        for (int n = 1; n <= 21; ++n) {
            // Start 4 puts contact n in slot n + 2. Contact 19 is slot 21, so page 2, label 0;
            // sheet 1 holds contacts 1 to 18 and leaves label 0 blank.
            const int slot = n + 2;
            EXPECT_EQ(pdf.textIn(slot / 21 + 1, sheet.labelRect(slot % 21)),
                      QStringLiteral("Contact %1 %1 Elm Street").arg(n));
        }
        EXPECT_EQ(pdf.textIn(1, sheet.labelRect(0)), QString());
    }
    // Cancelling the file dialog writes nothing.
    m_file.clear();
    // With m_file empty the chooser reports a cancel, and the click must record no error.
    m_form->ButtonSavePdf->click();
    EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join('\n').toStdString();
}

// The preview shows where each label sits; the PDF and the printout do not.
TEST_F(LabelWindowTest, LabelOutlinesAreOnScreenOnly) {
    m_form->setContacts(contacts(21));
    m_form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_form.get()));
    const LabelSheet& sheet = labelSheet(QStringLiteral("L7160"));
    PrintPreview& preview = *m_form->PrintPreviewLabels;
    // One outline for each of L7160's 21 labels.
    EXPECT_EQ(preview.PageOutlines().size(), 21);
    // The left edge of the second label, half way down: between two texts.
    const QRectF edge = sheet.labelRect(1);
    // A point on the second label's left edge, half way down its height.
    const QPoint onScreen = preview.onScreen(edge).toRect().topLeft() +
                            QPoint(0, int(preview.onScreen(edge).height() / 2));
    const QImage view = preview.viewport()->grab().toImage();
    // The outline's colour must be at the edge, and white 3 pixels inside it, so the outline is a
    // line rather than a filled label.
    EXPECT_EQ(view.pixelColor(onScreen), preview.PageOutlineColor());
    EXPECT_EQ(view.pixelColor(onScreen + QPoint(3, 0)), QColor(Qt::white));

    m_file = m_dir.filePath(QStringLiteral("labels.pdf"));
    m_form->ButtonSavePdf->click();
    const QString png = m_dir.filePath(QStringLiteral("labels.png"));
    QProcess raster;
    // pdftoppm renders page 1 alone at 40 dpi in grey; with -singlefile the output is labels.png,
    // with no page number added. It must be installed for this test.
    raster.start(QStringLiteral("pdftoppm"),
                 {"-r", "40", "-gray", "-f", "1", "-l", "1", "-png", "-singlefile", m_file,
                  m_dir.filePath(QStringLiteral("labels"))});
    // Gives up after 60 s, so a hung converter fails the test instead of blocking it.
    ASSERT_TRUE(raster.waitForFinished(60000));
    const QImage page(png);
    ASSERT_FALSE(page.isNull());
    // Pixels per millimetre at 40 dpi.
    const double dots = 40 / 25.4;
    // The column under the label's left edge, rows strictly inside its height, must be white,
    // since the PDF carries no outline.
    for (int y = int(edge.top() * dots) + 2; y < int(edge.bottom() * dots) - 2; ++y)
        EXPECT_EQ(page.pixelColor(qRound(edge.left() * dots), y), QColor(Qt::white)) << y;
    m_form->hide();
}

// The sheet chosen comes back the next time the window opens; the start
// position does not, nor a sheet this version does not know.
TEST_F(LabelWindowTest, TheChosenSheetIsKept) {
    struct Case {
        const char* chosen;
        const char* reopened;
    };
    // L9999 is not in the list, so it is written straight into the settings, and the window must
    // fall back to L7160.
    for (const Case c : {Case{"5163", "5163"}, Case{"L7651", "L7651"}, Case{"Custom", "Custom"},
                         Case{"L9999", "L7160"}}) {
        SCOPED_TRACE(c.chosen);
        const QString chosen = QLatin1String(c.chosen);
        if (m_form->ComboSheet->findData(chosen) >= 0) {
            chooseSheet(chosen);
            // Start and rows are changed before closing, to show that only the sheet choice, and
            // for Custom its rows, come back.
            m_form->SpinStart->setValue(3);
            m_form->SpinRows->setValue(2); // counts only for a described sheet
            m_form->ButtonClose->click();
        } else {
            QSettings(DataFolder::settingsFile(), QSettings::IniFormat)
                .setValue(QStringLiteral("Labels/sheet"), chosen);
        }
        // A fresh window reads what the closed one stored.
        m_form = std::make_unique<LabelWindow>();
        EXPECT_EQ(m_form->ComboSheet->currentData().toString(), QLatin1String(c.reopened));
        EXPECT_EQ(m_form->SpinStart->value(), 1);
        const LabelSheet& listed = labelSheet(QLatin1String(c.reopened));
        // Only a Custom sheet keeps the 2 rows; a listed sheet reopens with its own row count.
        EXPECT_EQ(m_form->sheet().rows, chosen == kCustomSheet ? 2 : listed.rows);
        EXPECT_EQ(m_form->GroupBoxCustomSheet->isEnabled(), chosen == kCustomSheet);
    }
}

// The Contacts menu's command: the contacts the grid lists, a search included.
TEST(LabelCommandTest, PrintLabelsTakesTheContactsTheGridLists) {
    test::TestDataFolder data;
    // Three contacts in one group; searching "ann" should list Anna Berg and Anne Frank but not
    // Bob Stone.
    data.create({{QStringLiteral("Friends"), false}},
                {{QStringLiteral("Anna"), QStringLiteral("Berg"), QStringLiteral("Friends")},
                 {QStringLiteral("Bob"), QStringLiteral("Stone"), QStringLiteral("Friends")},
                 {QStringLiteral("Anne"), QStringLiteral("Frank"), QStringLiteral("Friends")}});
    MainWindow main;
    auto* form = new LabelWindow(&main);
    QTest::keyClicks(test::Editsearch(main), QStringLiteral("ann"));
    QStringList drawn;
    // No event loop runs after trigger in this test, so the timer can fire only inside a loop the
    // command runs. There it records page 1 and rejects the form, letting trigger return.
    QTimer::singleShot(0, form, [&] {
        drawn = test::PictureRecorder(form->PrintPreviewLabels->document()->Pages(1)).lines();
        form->reject();
    });
    main.findChild<QAction*>(QStringLiteral("M_PrintLabels"))->trigger();
    EXPECT_EQ(drawn, QStringList({"Anna Berg", "Anne Frank"}));
}

} // namespace

ADRELO_WINDOW_TEST_MAIN()
