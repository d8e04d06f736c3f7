/*
 * Drives EnvelopeWindow through its widgets and checks what it draws, prints and keeps. Before
 * each case the fixture points XDG_CONFIG_HOME at an empty temporary folder, so no kept choices
 * carry over, and it swaps the font and print dialogs for callbacks that record what they were
 * opened with and return prepared answers. openAndRun queues the case's body on a zero timer and
 * then calls openFor, so the body runs while the window is open and ends by rejecting it. Pages
 * are read through the preview's PreviewDocument and PictureRecorder, and printed files through
 * PdfWords or the pdfinfo and pdftotext tools.
 */
#include "printing/EnvelopeWindow.h"
#include "ErrorSink.h"
#include "PdfWords.h"
#include "PictureRecorder.h"
#include "WindowTestMain.h"
#include "printing/PreviewDocument.h"
#include "printing/PrintPreview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace adrelo;

namespace {

// Lines are joined with CRLF, as composeEnvelopeAddress joins them. The memo shows them joined
// with \n.
const QString kBlock = QStringLiteral("Anna Berg\r\n1 Elm Street\r\nFlat 2\r\nLeeds Yorks LS1 "
                                      "4AP\r\nUnited Kingdom");

class EnvelopeWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each case starts without kept settings.
        qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
        m_form = std::make_unique<EnvelopeWindow>();
        // Records each initial font. The answer is m_fontAnswer, where nullopt stands for a
        // cancelled dialog.
        m_form->setFontChooser([this](QWidget*, const QFont& initial) {
            m_fontDialogOpenedWith << initial;
            return m_fontAnswer;
        });
        // Records the page count handed to the dialog. With no m_printAnswer set it returns false,
        // the same as Cancel.
        m_form->setPrintChooser([this](QWidget*, QPrinter& printer, int pages) {
            m_printDialogPages = pages;
            return m_printAnswer ? m_printAnswer(printer) : false;
        });
    }

    // Opens the window for (block) and runs (whileOpen) in it; closes it after.
    void openAndRun(const QString& block, const std::function<void()>& whileOpen) {
        QTimer::singleShot(0, m_form.get(), [&] {
            whileOpen();
            // The body may already have closed the window, for instance by printing, so it is
            // rejected only if it is still shown.
            if (m_form->isVisible()) m_form->reject();
        });
        m_form->openFor(block);
    }

    PreviewDocument& doc() { return *m_form->PrintPreview1->document(); }
    test::PictureRecorder page() { return test::PictureRecorder(doc().Pages(1)); }
    // Returned in this order: font size, top margin, left margin. At opening this gives {"14",
    // "400", "700"}.
    QStringList boxes() {
        return {m_form->txt_taille->text(), m_form->txt_marge_hb->text(),
                m_form->txt_marge_gd->text()};
    }
    // Selecting all first makes the keys replace the contents. The text goes in through key
    // events, so the box's filtering of keys applies.
    void typeInto(QLineEdit* box, const QString& keys) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, keys);
    }

    QTemporaryDir m_config;
    std::unique_ptr<EnvelopeWindow> m_form;
    QList<QFont> m_fontDialogOpenedWith;
    std::optional<QFont> m_fontAnswer;
    std::function<bool(QPrinter&)> m_printAnswer;
    int m_printDialogPages = 0;
    QStringList m_errors;
    test::ErrorSink m_errorSink{m_errors};
};

TEST_F(EnvelopeWindowTest, ControlsCarryTheirNamesAndTexts) {
    EXPECT_EQ(m_form->objectName(), QStringLiteral("TFormPreview"));
    EXPECT_EQ(m_form->windowTitle(), QStringLiteral("Print Preview "));
    EXPECT_EQ(m_form->GroupBox1->title(), QStringLiteral("Etiquettes"));
    EXPECT_EQ(m_form->Label1->text(), QStringLiteral("Font Size"));
    EXPECT_EQ(m_form->Label4->text(), QStringLiteral("Top Margin"));
    EXPECT_EQ(m_form->Label5->text(), QStringLiteral("Left Margin"));
    for (const char* name : {"PrintPreview1", "PageNavigator", "memo", "GroupBox1", "Label1",
                             "txt_taille", "ButtonSelectFont", "Label4", "txt_marge_hb", "Label5",
                             "txt_marge_gd", "btn_afficher", "btn_print"})
        EXPECT_NE(m_form->findChild<QWidget*>(QLatin1String(name)), nullptr) << name;
    const std::pair<QToolButton*, QString> buttons[] = {{m_form->btn_print, "Print"},
                                                        {m_form->btn_afficher, "Show"},
                                                        {m_form->ButtonSelectFont, "Font"}};
    for (const auto& [button, text] : buttons) {
        EXPECT_EQ(button->toolTip(), text);
        EXPECT_EQ(button->accessibleName(), text);
        EXPECT_FALSE(button->icon().isNull());
    }
    EXPECT_EQ(m_form->memo->lineWrapMode(), QPlainTextEdit::NoWrap);
    // The page tabs' labels are bold, larger than the window's own text, and
    // whole in the bar.
    const QTabBar& pages = *m_form->PageNavigator;
    EXPECT_TRUE(pages.font().bold());
    // The tab font is compared in pixels with the window's own font.
    EXPECT_GT(QFontInfo(pages.font()).pixelSize(), QFontInfo(m_form->font()).pixelSize());
    EXPECT_LE(QFontMetrics(pages.font()).height(), pages.height());
    // The job title comes from the preview document even before the window opens.
    EXPECT_EQ(doc().PrintJobTitle(), QStringLiteral("Etiquettes - Adrelo"));
}

TEST_F(EnvelopeWindowTest, OpensWithTheDefaultsAndPlacesTheBlockAt70By40Millimetres) {
    openAndRun(kBlock, [&] {
        EXPECT_EQ(boxes(), QStringList({"14", "400", "700"}));
        EXPECT_EQ(m_form->memo->toPlainText(), QString(kBlock).replace("\r\n", "\n"));
        ASSERT_EQ(doc().TotalPages(), 1);
        EXPECT_EQ(m_form->PageNavigator->count(), 1);
        EXPECT_EQ(m_form->PageNavigator->tabText(0), QStringLiteral("1"));
        // The page opens zoomed to fit.
        EXPECT_EQ(doc().zoomState(), ZoomState::zsZoomToFit);
        EXPECT_TRUE(doc().IsPaperRotated());
        const test::PictureRecorder drawn = page();
        EXPECT_EQ(drawn.lines(), QString(kBlock).split("\r\n"));
        ASSERT_FALSE(drawn.texts().isEmpty());
        const auto& first = drawn.texts().first();
        EXPECT_NEAR(first.baseline.x(), 700, 1);
        // The first line's top (baseline less ascent) at 40 mm.
        EXPECT_NEAR(first.baseline.y() - QFontMetricsF(first.font).ascent(), 400, 1);
        EXPECT_EQ(first.font.family(), QStringLiteral("Arial"));
        EXPECT_EQ(first.font.pixelSize(), 49); // 14 pt in 1/10 mm
    });
    EXPECT_TRUE(m_errors.isEmpty());
}

TEST_F(EnvelopeWindowTest, BoxesTakeDigitsOnlyAndEnterRedisplays) {
    openAndRun(kBlock, [&] {
        // Only digits pass, so "5a0-0 ,x" leaves "500".
        typeInto(m_form->txt_marge_gd, QStringLiteral("5a0-0 ,x"));
        EXPECT_EQ(m_form->txt_marge_gd->text(), QStringLiteral("500"));
        // Editing and navigation keys pass.
        QTest::keyClick(m_form->txt_marge_gd, Qt::Key_Backspace);
        QTest::keyClick(m_form->txt_marge_gd, Qt::Key_Home);
        QTest::keyClick(m_form->txt_marge_gd, Qt::Key_Delete);
        QTest::keyClick(m_form->txt_marge_gd, Qt::Key_End);
        QTest::keyClicks(m_form->txt_marge_gd, QStringLiteral("2"));
        // Trace: Backspace turns "500" into "50", Home and Delete turn it into "0", and End then
        // "2" give "02". Typing "50" next gives "0250", which reads as 250.
        EXPECT_EQ(m_form->txt_marge_gd->text(), QStringLiteral("02"));
        QTest::keyClicks(m_form->txt_marge_gd, QStringLiteral("50"));
        // Typing alone does not redraw; only Return or Enter does.
        EXPECT_NEAR(page().texts().first().baseline.x(), 700, 1); // not yet shown
        QTest::keyClick(m_form->txt_marge_gd, Qt::Key_Return);
        EXPECT_NEAR(page().texts().first().baseline.x(), 250, 1);

        // The letter O is dropped, leaving "20". At 20 pt the pixel size becomes 71.
        typeInto(m_form->txt_taille, QStringLiteral("2O0"));
        EXPECT_EQ(m_form->txt_taille->text(), QStringLiteral("20"));
        // The keypad's Enter redisplays too.
        QTest::keyClick(m_form->txt_taille, Qt::Key_Enter);
        EXPECT_EQ(page().texts().first().font.pixelSize(), 71);

        typeInto(m_form->txt_marge_hb, QStringLiteral("1000"));
        QTest::keyClick(m_form->txt_marge_hb, Qt::Key_Return);
        EXPECT_GT(page().texts().first().baseline.y(), 1000);
    });
    EXPECT_TRUE(m_errors.isEmpty());
}

TEST_F(EnvelopeWindowTest, MarginsPastTheRectangleLeaveTheSheetBlank) {
    openAndRun(kBlock, [&] {
        typeInto(m_form->txt_marge_gd, QStringLiteral("2000"));
        QTest::keyClick(m_form->txt_marge_gd, Qt::Key_Return);
        EXPECT_TRUE(page().texts().isEmpty());
        typeInto(m_form->txt_marge_gd, QStringLiteral("700"));
        typeInto(m_form->txt_marge_hb, QStringLiteral("1500"));
        QTest::keyClick(m_form->txt_marge_hb, Qt::Key_Return);
        EXPECT_TRUE(page().texts().isEmpty());
        // Even with nothing drawn, the document still has one page.
        EXPECT_EQ(doc().TotalPages(), 1);
    });
}

TEST_F(EnvelopeWindowTest, EditingTheMemoRedisplays) {
    openAndRun(kBlock, [&] {
        m_form->memo->setFocus();
        m_form->memo->moveCursor(QTextCursor::End);
        QTest::keyClick(m_form->memo, Qt::Key_Return);
        QTest::keyClicks(m_form->memo, QStringLiteral("Europe"));
        // Memo edits redraw without Enter. The five block lines plus "Europe" make six lines.
        EXPECT_EQ(page().lines().last(), QStringLiteral("Europe"));
        EXPECT_EQ(page().lines().size(), 6);
    });
}

TEST_F(EnvelopeWindowTest, UnreadableBoxesShowWithTheOpeningValuesWithoutAnError) {
    openAndRun(kBlock, [&] {
        // The text is set directly, as a paste would, so it is not filtered and the box keeps
        // "x1". Unreadable text is drawn with the opening value 14, that is 49 pixels.
        m_form->txt_taille->setText(QStringLiteral("x1")); // pasted
        // This overflows an int, so the left margin falls back to 700.
        m_form->txt_marge_gd->setText(QStringLiteral("99999999999"));
        m_form->txt_marge_hb->clear();
        QTest::keyClick(m_form->txt_marge_hb, Qt::Key_Return);
        EXPECT_EQ(page().texts().first().font.pixelSize(), 49);
        EXPECT_NEAR(page().texts().first().baseline.x(), 700, 1);
        EXPECT_EQ(m_form->txt_marge_hb->text(), QString()); // shown, not filled in
        // Return leaves the emptied box empty, while the Show button fills only that box with its
        // opening value of 400. The unreadable texts stay as they were typed.
        m_form->btn_afficher->click();                      // fills the empty box
        EXPECT_EQ(boxes(), QStringList({"x1", "400", "99999999999"}));
    });
    EXPECT_TRUE(m_errors.isEmpty());
}

TEST_F(EnvelopeWindowTest, FontDialogSetsFaceAndSizeAndCancelChangesNothing) {
    openAndRun(kBlock, [&] {
        // m_fontAnswer is still empty, so this first dialog acts as cancelled.
        m_form->ButtonSelectFont->click(); // cancelled
        ASSERT_EQ(m_fontDialogOpenedWith.size(), 1);
        // It opens on the envelope's own font at the size typed.
        EXPECT_EQ(m_fontDialogOpenedWith[0].family(),
                  QFontInfo(QFont(QStringLiteral("Arial"))).family());
        EXPECT_FALSE(m_fontDialogOpenedWith[0].bold());
        EXPECT_EQ(m_fontDialogOpenedWith[0].pointSize(), 14);
        EXPECT_EQ(boxes(), QStringList({"14", "400", "700"}));
        EXPECT_EQ(page().texts().first().font.family(), QStringLiteral("Arial"));

        QFont chosen(QStringLiteral("DejaVu Serif"), 20);
        chosen.setItalic(true);
        // A 20 pt choice sets the size box to 20 and the drawn pixel size to 71, and keeps the
        // face and the italic.
        m_fontAnswer = chosen;
        m_form->ButtonSelectFont->click();
        EXPECT_EQ(m_form->txt_taille->text(), QStringLiteral("20"));
        const QFont drawn = page().texts().first().font;
        EXPECT_EQ(drawn.family(), QStringLiteral("DejaVu Serif"));
        EXPECT_TRUE(drawn.italic());
        EXPECT_EQ(drawn.pixelSize(), 71);
        // The next dialog opens on the font chosen last.
        m_form->ButtonSelectFont->click();
        EXPECT_EQ(m_fontDialogOpenedWith.last().family(), QStringLiteral("DejaVu Serif"));
        EXPECT_TRUE(m_fontDialogOpenedWith.last().italic());
    });
}

// The system's font dialog, opened on what the window hands it, shows the
// envelope's font: its family, its style (bold among them) and the size typed.
struct FontDialogCase {
    const char* name;
    // When set, it is applied through the dialog before the real dialog is opened.
    std::optional<QFont> chosenBefore; // through the dialog, before
    // Set directly into the size box after the earlier choice.
    QString typedSize;                 // into the size box, after; empty: as it is
    // The family, style, points and boldness the dialog is expected to show.
    QString family;
    QString style;
    int points;
};

class EnvelopeFontDialog : public EnvelopeWindowTest,
                           public ::testing::WithParamInterface<FontDialogCase> {};

QFont fontWith(const QString& family, int points, const QString& style, bool bold) {
    QFont font(family, points);
    // The style name is set only when one is given; boldness is set after it.
    if (!style.isEmpty()) font.setStyleName(style);
    font.setBold(bold);
    return font;
}

TEST_P(EnvelopeFontDialog, OpensOnTheEnvelopesFont) {
    const FontDialogCase& c = GetParam();
    QFont shown;
    QString shownStyle;
    openAndRun(kBlock, [&] {
        // Nothing is clicked when there is no earlier choice.
        m_fontAnswer = c.chosenBefore;
        if (c.chosenBefore) m_form->ButtonSelectFont->click();
        if (!c.typedSize.isEmpty()) m_form->txt_taille->setText(c.typedSize);
        // Builds Qt's own non-native font dialog on the initial font, reads back what it shows,
        // and returns nullopt so the window changes nothing.
        m_form->setFontChooser([&](QWidget* parent, const QFont& initial) {
            QFontDialog dialog(parent);
            dialog.setOption(QFontDialog::DontUseNativeDialog);
            dialog.setCurrentFont(initial);
            shown = dialog.currentFont();
            // Family, style and size lists, in that order.
            const QList<QListView*> lists = dialog.findChildren<QListView*>();
            // The style is read from the second list, and only when the dialog has at least two
            // lists.
            if (lists.size() >= 2) shownStyle = lists[1]->currentIndex().data().toString();
            return std::optional<QFont>();
        });
        m_form->ButtonSelectFont->click();
    });
    EXPECT_EQ(shown.family(), c.family);
    EXPECT_EQ(shownStyle, c.style);
    EXPECT_EQ(shown.pointSize(), c.points);
    // Boldness must match whether the style name says "Bold". For example, DejaVu Serif's regular
    // style, "Book", must not be bold.
    EXPECT_EQ(shown.bold(), c.style.contains(QStringLiteral("Bold")));
}

INSTANTIATE_TEST_SUITE_P(
    Fonts, EnvelopeFontDialog,
    ::testing::Values(
        FontDialogCase{"AtOpening",
                       std::nullopt,
                       {},
                       QFontInfo(QFont("Arial")).family(),
                       QFontInfo(QFont("Arial")).styleName(),
                       14},
        FontDialogCase{
            "Bold", fontWith("DejaVu Serif", 20, {}, true), {}, "DejaVu Serif", "Bold", 20},
        FontDialogCase{"BoldAtTheSizeTyped", fontWith("DejaVu Sans", 12, {}, true), "30",
                       "DejaVu Sans", "Bold", 30},
        // A face the system lacks shows as its stand-in, bold kept.
        FontDialogCase{"BoldFaceTheSystemLacks",
                       fontWith("Arial", 18, {}, true),
                       {},
                       QFontInfo(QFont("Arial")).family(),
                       "Bold",
                       18},
        FontDialogCase{"CondensedBold",
                       fontWith("DejaVu Sans", 16, "Condensed Bold", true),
                       {},
                       "DejaVu Sans",
                       "Condensed Bold",
                       16},
        FontDialogCase{
            "Regular", fontWith("DejaVu Serif", 11, {}, false), {}, "DejaVu Serif", "Book", 11}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnvelopeWindowTest, ColourDialogColoursTheAddressAndCancelKeepsIt) {
    std::optional<QColor> answer;
    QList<QColor> openedWith;
    // Replaced before opening, so every colour dialog of the case is recorded.
    m_form->setColourChooser([&](QWidget*, const QColor& initial) {
        openedWith << initial;
        return answer;
    });
    openAndRun(kBlock, [&] {
        EXPECT_EQ(m_form->ButtonSelectColor->toolTip(), QStringLiteral("Colour"));
        m_form->ButtonSelectColor->click(); // cancelled
        // After a cancel the text stays black.
        EXPECT_EQ(page().texts().first().colour, QColor(Qt::black));
        answer = QColor(0, 64, 160);
        m_form->ButtonSelectColor->click();
        const test::PictureRecorder coloured = page();
        // All five lines of kBlock take the chosen colour.
        ASSERT_EQ(coloured.texts().size(), 5);
        for (const auto& text : coloured.texts())
            EXPECT_EQ(text.colour, QColor(0, 64, 160)) << text.text.toStdString();
    });
    openAndRun(QStringLiteral("Bob Stone"), [&] {
        // The colour carries over to the next opening of the same window.
        EXPECT_EQ(page().texts().first().colour, QColor(0, 64, 160));
        answer.reset();
        m_form->ButtonSelectColor->click();
    });
    // The dialog opens on black for the cancel, black again for the choice, and the chosen blue on
    // the second opening.
    EXPECT_EQ(openedWith, QList<QColor>({Qt::black, Qt::black, QColor(0, 64, 160)}));
    EXPECT_EQ(doc().FontColor(), QColor(0, 64, 160));
}

TEST_F(EnvelopeWindowTest, PrintDialogOpensOnThePrinterChosenLast) {
    // The queue that refuses every job: a choice is kept whatever becomes of its job.
    const QString queue = QStringLiteral("AdreloRefuse");
    // The case needs a queue of this name; without it the case is skipped.
    if (!QPrinterInfo::availablePrinterNames().contains(queue))
        GTEST_SKIP() << "Skipped: no print queue " << queue.toStdString();
    QStringList openedOn;
    m_printAnswer = [&](QPrinter& printer) {
        openedOn << printer.printerName();
        printer.setPrinterName(queue);
        return true;
    };
    // Queues a click on Print, rejects the window if it is still open, and opens it on kBlock.
    const auto print = [&](EnvelopeWindow& form) {
        QTimer::singleShot(0, &form, [&] {
            form.btn_print->click();
            if (form.isVisible()) form.reject();
        });
        form.openFor(kBlock);
    };
    print(*m_form);
    print(*m_form);
    // A window made later, as at the next start, opens on it too.
    EnvelopeWindow next;
    next.setPrintChooser([&](QWidget*, QPrinter& printer, int) {
        openedOn << printer.printerName();
        return false;
    });
    print(next);
    ASSERT_EQ(openedOn.size(), 3);
    // The first dialog opens on some other printer, and the callback switches it to the queue.
    EXPECT_NE(openedOn[0], queue);
    EXPECT_EQ(openedOn[1], queue);
    EXPECT_EQ(openedOn[2], queue);
    // The third chooser returns false, so only two jobs reached the queue and were refused.
    EXPECT_EQ(m_errors.size(), 2); // the queue refused both jobs
}

TEST_F(EnvelopeWindowTest, ReopeningRestoresTheBoxesAndKeepsTheChosenFont) {
    QFont chosen(QStringLiteral("DejaVu Serif"), 24);
    chosen.setBold(true);
    m_fontAnswer = chosen;
    openAndRun(kBlock, [&] {
        m_form->ButtonSelectFont->click();
        typeInto(m_form->txt_marge_hb, QStringLiteral("250"));
        typeInto(m_form->txt_marge_gd, QStringLiteral("300"));
        QTest::keyClick(m_form->txt_marge_gd, Qt::Key_Return);
    });
    openAndRun(QStringLiteral("Bob Stone"), [&] {
        // The boxes go back to their opening values, while the chosen face and boldness stay. The
        // size comes from the box, 14 pt or 49 pixels, not from the chosen 24.
        EXPECT_EQ(boxes(), QStringList({"14", "400", "700"}));
        const test::PictureRecorder drawn = page();
        const auto& text = drawn.texts().first();
        EXPECT_EQ(text.text, QStringLiteral("Bob Stone"));
        EXPECT_EQ(text.font.family(), QStringLiteral("DejaVu Serif"));
        EXPECT_TRUE(text.font.bold());
        EXPECT_EQ(text.font.pixelSize(), 49);
        EXPECT_NEAR(text.baseline.x(), 700, 1);
    });
}

TEST_F(EnvelopeWindowTest, CancellingThePrintDialogClosesWithoutPrinting) {
    bool stillOpen = true;
    openAndRun(kBlock, [&] {
        // Printing fills the emptied size box with 14 before the dialog opens.
        m_form->txt_taille->clear();
        m_form->btn_print->click();
        stillOpen = m_form->isVisible();
        EXPECT_EQ(m_form->txt_taille->text(), QStringLiteral("14"));
    });
    // A cancelled print dialog still closes the window.
    EXPECT_FALSE(stillOpen);
    // The page count given to the dialog.
    EXPECT_EQ(m_printDialogPages, 1);
    EXPECT_TRUE(m_errors.isEmpty());
}

TEST_F(EnvelopeWindowTest, AFailedPrintJobIsReportedAndTheWindowStaysOpen) {
    m_printAnswer = [](QPrinter& printer) {
        // The folder does not exist, so writing the job fails.
        printer.setOutputFileName(QStringLiteral("/nonexistent-adrelo-folder/envelope.pdf"));
        return true;
    };
    bool stillOpen = false;
    openAndRun(kBlock, [&] {
        m_form->btn_print->click();
        stillOpen = m_form->isVisible();
        // No override cursor is left set after the failure.
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    });
    EXPECT_TRUE(stillOpen);
    ASSERT_EQ(m_errors.size(), 1);
    // The reported error names the file that could not be written.
    EXPECT_TRUE(m_errors[0].contains(QStringLiteral("/nonexistent-adrelo-folder/envelope.pdf")))
        << m_errors[0].toStdString();
}

TEST_F(EnvelopeWindowTest, PrintingIntoAFileWritesTheEnvelopeAndCloses) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("envelope.pdf"));
    m_printAnswer = [&](QPrinter& printer) {
        // The printer reaches the dialog already in landscape.
        EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
        printer.setOutputFileName(file);
        return true;
    };
    bool stillOpen = true;
    openAndRun(kBlock, [&] {
        m_form->btn_print->click();
        stillOpen = m_form->isVisible();
    });
    EXPECT_FALSE(stillOpen);
    EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join('\n').toStdString();
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {file});
    // Needs pdfinfo and pdftotext from the system, and waits up to 30 seconds for each.
    ASSERT_TRUE(info.waitForFinished(30000));
    const QString out = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(out.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))))
        << out.toStdString();
    // 842 by 595 points is A4 lying down.
    EXPECT_TRUE(out.contains(QStringLiteral("842 x 595 pts (A4)"))) << out.toStdString();
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString words = QString::fromUtf8(text.readAllStandardOutput());
    for (const QString& line : QString(kBlock).split("\r\n"))
        EXPECT_TRUE(words.contains(line)) << line.toStdString() << " in\n" << words.toStdString();
}

TEST_F(EnvelopeWindowTest, SizeAndSenderArePrintedAndKeptForTheNextStart) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("dl.pdf"));
    m_printAnswer = [&](QPrinter& printer) {
        printer.setOutputFileName(file);
        return true;
    };
    openAndRun(kBlock, [&] {
        EXPECT_EQ(m_form->ComboEnvelopeSize->currentData().toString(), QStringLiteral("A4"));
        EXPECT_FALSE(m_form->CheckSender->isChecked());
        // The custom width box is enabled only for the Custom size.
        EXPECT_FALSE(m_form->EditEnvelopeWidth->isEnabled());
        m_form->ComboEnvelopeSize->setCurrentIndex(
            m_form->ComboEnvelopeSize->findData(QStringLiteral("DL")));
        // Picking DL moves the margins to that size's opening position, top 500 and left 1000, and
        // the page to 220 by 110 mm.
        EXPECT_EQ(boxes(), QStringList({"14", "500", "1000"}));
        EXPECT_EQ(doc().pageExtent(), QSize(2200, 1100));
        m_form->CheckSender->setChecked(true);
        m_form->memoSender->setFocus();
        QTest::keyClicks(m_form->memoSender, QStringLiteral("Sam Sender"));
        QTest::keyClick(m_form->memoSender, Qt::Key_Return);
        QTest::keyClicks(m_form->memoSender, QStringLiteral("2 Oak Lane"));
        const test::PictureRecorder drawn = page();
        // The sender lines are drawn before the address.
        EXPECT_EQ(drawn.lines().mid(0, 3), QStringList({"Sam Sender", "2 Oak Lane", "Anna Berg"}));
        m_form->btn_print->click();
    });
    EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join('\n').toStdString();
    const test::PdfWords pdf(file);
    ASSERT_EQ(pdf.pageSizes().size(), 1);
    EXPECT_NEAR(pdf.pageSizes()[0].width(), 220, 0.5);
    EXPECT_NEAR(pdf.pageSizes()[0].height(), 110, 0.5);
    // The sender lies in the top-left 100 by 50 mm.
    EXPECT_EQ(pdf.textIn(1, QRectF(0, 0, 100, 50)), QStringLiteral("Sam Sender 2 Oak Lane"));
    // The address lies in the rectangle from (100, 50), 120 by 60 mm, which reaches the page's far
    // corner.
    EXPECT_EQ(pdf.textIn(1, QRectF(100, 50, 120, 60)),
              QStringLiteral("Anna Berg 1 Elm Street Flat 2 Leeds Yorks LS1 4AP United Kingdom"));

    // The next start opens on the same envelope and sender.
    EnvelopeWindow next;
    QTimer::singleShot(0, &next, [&] {
        EXPECT_EQ(next.ComboEnvelopeSize->currentData().toString(), QStringLiteral("DL"));
        EXPECT_TRUE(next.CheckSender->isChecked());
        EXPECT_EQ(next.memoSender->toPlainText(), QStringLiteral("Sam Sender\n2 Oak Lane"));
        EXPECT_EQ(next.txt_marge_gd->text(), QStringLiteral("1000"));
        EXPECT_EQ(next.PrintPreview1->document()->pageExtent(), QSize(2200, 1100));
        EXPECT_EQ(test::PictureRecorder(next.PrintPreview1->document()->Pages(1)).lines().first(),
                  QStringLiteral("Sam Sender"));
        // Unticked, the sender stays typed but is not printed.
        next.CheckSender->setChecked(false);
        EXPECT_EQ(test::PictureRecorder(next.PrintPreview1->document()->Pages(1)).lines().first(),
                  QStringLiteral("Bob Stone"));
        next.reject();
    });
    next.openFor(QStringLiteral("Bob Stone"));
    EXPECT_FALSE(EnvelopeChoices::load().senderOn);
    EXPECT_EQ(EnvelopeChoices::load().sender, QStringLiteral("Sam Sender\n2 Oak Lane"));
}

TEST_F(EnvelopeWindowTest, ACustomSizeIsTypedInMillimetres) {
    openAndRun(kBlock, [&] {
        m_form->ComboEnvelopeSize->setCurrentIndex(
            m_form->ComboEnvelopeSize->findData(QStringLiteral("Custom")));
        EXPECT_TRUE(m_form->EditEnvelopeWidth->isEnabled());
        // The x is dropped, leaving 250.
        typeInto(m_form->EditEnvelopeWidth, QStringLiteral("25x0"));
        typeInto(m_form->EditEnvelopeHeight, QStringLiteral("130"));
        // Return in either size box applies both the width and the height.
        QTest::keyClick(m_form->EditEnvelopeHeight, Qt::Key_Return);
        EXPECT_EQ(doc().pageExtent(), QSize(2500, 1300));
        EXPECT_EQ(doc().GetFormName(), QStringLiteral("Custom"));
        // A size too small to hold an address keeps the one before.
        typeInto(m_form->EditEnvelopeWidth, QStringLiteral("5"));
        QTest::keyClick(m_form->EditEnvelopeWidth, Qt::Key_Return);
        EXPECT_EQ(doc().pageExtent(), QSize(2500, 1300));
    });
    // The custom size and its millimetres are kept once the window has closed.
    EXPECT_EQ(EnvelopeChoices::load().size, QStringLiteral("Custom"));
    EXPECT_EQ(EnvelopeChoices::load().customSize, QSizeF(250, 130));
    openAndRun(kBlock, [&] {
        // The address opens a little left of and above the middle.
        EXPECT_EQ(boxes(), QStringList({"14", "585", "1125"}));
        EXPECT_EQ(m_form->EditEnvelopeWidth->text(), QStringLiteral("250"));
    });
}

TEST_F(EnvelopeWindowTest, PageTabsFollowThePreviewsPages) {
    // The document is driven directly and the window is never opened. Beginning it and adding two
    // pages gives three pages.
    doc().BeginDoc();
    doc().NewPage();
    doc().NewPage();
    doc().EndDoc();
    QStringList tabs;
    for (int i = 0; i < m_form->PageNavigator->count(); ++i)
        tabs << m_form->PageNavigator->tabText(i);
    EXPECT_EQ(tabs, QStringList({"1", "2", "3"}));
    // Tab index i is page i + 1, in both directions.
    m_form->PageNavigator->setCurrentIndex(2);
    EXPECT_EQ(doc().CurrentPage(), 3);
    doc().setCurrentPage(2);
    EXPECT_EQ(m_form->PageNavigator->currentIndex(), 1);
    doc().Delete(3);
    // Deleting a page removes its tab.
    EXPECT_EQ(m_form->PageNavigator->count(), 2);
}

} // namespace

ADRELO_WINDOW_TEST_MAIN()
