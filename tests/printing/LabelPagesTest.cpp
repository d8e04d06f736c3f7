// Label sheets: each address on its label, read back from the PDF.
#include "printing/LabelPages.h"
#include "GuiTestMain.h"
#include "PdfWords.h"
#include "PictureRecorder.h"
#include "printing/EnvelopeAddress.h"
#include "printing/LabelSheet.h"
#include "printing/PreviewDocument.h"

#include <QFontMetricsF>
#include <QHash>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace adrelo;

namespace {

// Three lines that differ for each n, so a label drawn in the wrong slot reads back as the wrong
// text; joined with spaces, n = 3 gives "Contact 3 3 Elm Street Leeds LS3", the form textIn
// compares against.
QStringList addressOf(int n) {
    return {QStringLiteral("Contact %1").arg(n), QStringLiteral("%1 Elm Street").arg(n),
            QStringLiteral("Leeds LS%1").arg(n)};
}

QFont labelFont() {
    return QFont(QStringLiteral("DejaVu Sans"), 10);
}

// The document saved as PDF and read back.
test::PdfWords savedAndRead(PreviewDocument& doc, const QTemporaryDir& dir) {
    // The file lives in the caller's temporary directory, so it stays readable for the whole test
    // and is removed with that directory.
    const QString file = dir.filePath(QStringLiteral("labels.pdf"));
    doc.SaveAsPDF(file);
    return test::PdfWords(file);
}

// One sheet case: the sheet's key, the 1-based label slot the first address goes in, how many
// addresses are drawn, and how many pages that must take.
struct SheetCase {
    const char* key;
    int start;
    int count;
    int sheets;
};

class LabelSheets : public ::testing::TestWithParam<SheetCase> {};

TEST_P(LabelSheets, EachAddressIsOnItsLabelFromTheStartPosition) {
    const SheetCase& c = GetParam();
    // The key check stops the test if the lookup hands back some sheet other than the one asked
    // for, since every later check would then measure the wrong layout.
    const LabelSheet& sheet = labelSheet(QString::fromLatin1(c.key));
    ASSERT_EQ(sheet.key, QLatin1String(c.key));
    ASSERT_TRUE(sheet.isValid());
    QList<QStringList> addresses;
    for (int n = 1; n <= c.count; ++n)
        addresses << addressOf(n);
    PreviewDocument doc;
    LabelPages::draw(doc, addresses, sheet, c.start, labelFont());
    // The drawn page count and sheetsFor must agree. For L7160 with 21 labels, starting at 5 puts
    // the 21 addresses in slots 4 to 24, which is 25 slots and so 2 sheets.
    EXPECT_EQ(doc.TotalPages(), c.sheets);
    EXPECT_EQ(LabelPages::sheetsFor(c.count, sheet, c.start), c.sheets);

    QTemporaryDir dir;
    const test::PdfWords pdf = savedAndRead(doc, dir);
    ASSERT_EQ(pdf.pageSizes().size(), c.sheets);
    // The first page is compared with the paper size within half a unit, so the label rectangles
    // below can be used directly as page positions.
    EXPECT_NEAR(pdf.pageSizes()[0].width(), sheet.paper.width(), 0.5);
    EXPECT_NEAR(pdf.pageSizes()[0].height(), sheet.paper.height(), 0.5);
    // Slot k of the run: labels before the start and after the last stay blank.
    for (int k = 0; k < c.sheets * sheet.perSheet(); ++k) {
        // Maps slot k to address n. With start 5, k = 3 gives n = 0 (blank) and k = 4 gives n = 1.
        // k = 24 gives n = 21, which on a page of 21 labels is page 2, label 3.
        const int n = k - (c.start - 1) + 1;
        const QString expected = n >= 1 && n <= c.count ? addressOf(n).join(u' ') : QString();
        EXPECT_EQ(pdf.textIn(k / sheet.perSheet() + 1, sheet.labelRect(k % sheet.perSheet())),
                  expected)
            << "label " << k % sheet.perSheet() + 1 << " of sheet " << k / sheet.perSheet() + 1;
    }
}

// Several cases cross a page edge. L7651 from 60 uses slots 59 to 68 of 65, 5163 from 10 uses
// slots 9 to 11 of 10, and 5161 from 3 uses slots 2 to 21 of 20.
INSTANTIATE_TEST_SUITE_P(
    Common, LabelSheets,
    ::testing::Values(SheetCase{"L7160", 1, 21, 1}, SheetCase{"L7160", 5, 21, 2},
                      SheetCase{"L7163", 1, 16, 2}, SheetCase{"L7651", 60, 10, 2},
                      SheetCase{"3474", 1, 24, 1}, SheetCase{"5160", 1, 32, 2},
                      SheetCase{"5161", 3, 20, 2}, SheetCase{"5163", 10, 3, 2}),
    [](const auto& info) {
        // Names such as "SheetL7160From5"; key and start together tell the two L7160 cases apart.
        return std::string("Sheet") + info.param.key + "From" + std::to_string(info.param.start);
    });

TEST(LabelSheetList, TheCommonSheetsWithTheirCounts) {
    // The whole hash is compared, so a sheet missing from labelSheets, an extra one, or a wrong
    // count each fails.
    QHash<QString, int> perSheet;
    for (const LabelSheet& sheet : labelSheets()) {
        EXPECT_TRUE(sheet.isValid()) << sheet.key.toStdString();
        perSheet[sheet.key] = sheet.perSheet();
    }
    EXPECT_EQ(perSheet, (QHash<QString, int>{{"L7160", 21},
                                             {"L7163", 14},
                                             {"L7651", 65},
                                             {"3474", 24},
                                             {"5160", 30},
                                             {"5161", 20},
                                             {"5163", 10}}));
    // Labels that run into each other, or off the paper, are no sheet.
    LabelSheet overlapping = labelSheet(QStringLiteral("L7160"));
    // A horizontal pitch of 60 is less than L7160's label width (63.5 in the window test), so
    // neighbouring columns overlap.
    overlapping.pitchX = 60;
    EXPECT_FALSE(overlapping.isValid());
    LabelSheet offThePaper = labelSheet(QStringLiteral("L7160"));
    // With eight rows the last row runs past the bottom of the paper.
    offThePaper.rows = 8;
    EXPECT_FALSE(offThePaper.isValid());
}

// Text too long for a label is shrunk, then cut with "…", never drawn on the
// next label.
struct OverflowCase {
    const char* name;
    QStringList lines;
    // A prefix the read-back text must start with, so in the cut cases it is the part that must
    // survive before the "…".
    QString firstWord;
    bool cut; // ends in "…"
};

class LabelOverflow : public ::testing::TestWithParam<OverflowCase> {};

TEST_P(LabelOverflow, StaysOnItsLabel) {
    const OverflowCase& c = GetParam();
    const LabelSheet& sheet = labelSheet(QStringLiteral("L7651")); // 38.1 × 21.2 mm
    PreviewDocument doc;
    // The case's lines go on label 0 and addressOf(2) on label 1, so any spill onto the next label
    // shows up there.
    LabelPages::draw(doc, {c.lines, addressOf(2)}, sheet, 1, labelFont());
    QTemporaryDir dir;
    const test::PdfWords pdf = savedAndRead(doc, dir);
    const QRectF own = sheet.labelRect(0);
    QString all;
    for (const auto& word : pdf.words()) {
        // Words centred on label 1 belong to the neighbour. Every other word on the page must lie
        // inside label 0, allowing 0.2 for rounding in the PDF word boxes.
        if (sheet.labelRect(1).contains(word.box.center())) continue;
        EXPECT_TRUE(own.adjusted(-0.2, -0.2, 0.2, 0.2).contains(word.box))
            << word.text.toStdString() << " at " << word.box.left() << "," << word.box.top();
        all += word.text + u' ';
    }
    // Each word is followed by a blank. "ShortFitsAsItIs" expects the full "Anna Berg Leeds", so
    // nothing may be dropped when the text fits.
    EXPECT_TRUE(all.startsWith(c.firstWord)) << all.toStdString();
    EXPECT_EQ(all.contains(QStringLiteral("…")), c.cut) << all.toStdString();
    // The next label holds its own address, whole.
    EXPECT_EQ(pdf.textIn(1, sheet.labelRect(1)), addressOf(2).join(u' '));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LabelOverflow,
    ::testing::Values(
        OverflowCase{"LongName",
                     {"Maximiliane Alexandra von Hohenzollern-Sigmaringen-Wittelsbach", "1 Elm St"},
                     "Maximiliane",
                     true},
        OverflowCase{"OneLongWord",
                     {"Donaudampfschifffahrtsgesellschaftskapitänswitwe", "Wien"},
                     "Donaudampf",
                     true},
        OverflowCase{"ManyLines",
                     {"Anna Berg", "Acme", "Sales", "9 Mill Road", "Unit 4", "York YO1 7HH",
                      "United Kingdom", "Europe", "Earth"},
                     "Anna",
                     false},
        OverflowCase{"ShortFitsAsItIs", {"Anna Berg", "Leeds"}, "Anna Berg Leeds", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LabelFit, ShrinksTheFontBeforeCuttingAndCentresTheBlock) {
    const LabelSheet& sheet = labelSheet(QStringLiteral("L7651"));
    const QStringList six{"Anna Berg", "Acme", "Sales", "9 Mill Road", "York", "UK"};
    PreviewDocument doc;
    LabelPages::draw(doc, {six, {QStringLiteral("Bob")}}, sheet, 1, labelFont());
    const test::PictureRecorder page(doc.Pages(1));
    // All seven lines are drawn whole and in order, which shows the shrinking cut nothing.
    ASSERT_EQ(page.lines(), six + QStringList{"Bob"});
    // Six lines of 10 pt do not fit 21.2 mm less its padding: smaller, none cut.
    const int tenPoints = fontHeightIn(Units::mmLoMetric, 10);
    for (int i = 0; i < 6; ++i)
        EXPECT_LT(page.texts()[i].font.pixelSize(), tenPoints);
    // The smaller font stays at 6 pt or more for six lines on this label.
    EXPECT_GE(page.texts()[0].font.pixelSize(), fontHeightIn(Units::mmLoMetric, 6));
    // One line stays at 10 pt, in the middle of its label's height.
    const auto& bob = page.texts()[6];
    EXPECT_EQ(bob.font.pixelSize(), tenPoints);
    const QRectF label = sheet.labelRect(1);
    // Baseline minus ascent gives the top of the text. Adding half the line height gives its
    // centre, which is compared with the label's centre in mm times 10, within 0.3 mm.
    const double middle = bob.baseline.y() - QFontMetricsF(bob.font).ascent() + tenPoints / 2.0;
    EXPECT_NEAR(middle, (label.top() + label.height() / 2) * 10, 3);
}

TEST(LabelAddress, LeavesOutEmptyLinesAndDoubledBlanks) {
    const QHash<QString, QString> record{
        {"Firstname", "Anna"},     {"Lastname", "Berg"},       {"PersonalAddress1", "1 Elm Street"},
        {"PersonalCity", "Leeds"}, {"PersonalZip", "LS1 4AP"}, {"BusinessCompany", "Acme Ltd"},
        {"BusinessCity", "York"}};
    // A name missing from the record yields an empty string, like a field left blank.
    const FieldText field = [&](const QString& name) { return record.value(name); };
    // City and zip share one line. For the business address there is no street or zip, and the
    // result has neither an empty line nor a trailing blank.
    EXPECT_EQ(labelAddressLines(EnvelopeKind::Personal, field),
              QStringList({"Anna Berg", "1 Elm Street", "Leeds LS1 4AP"}));
    EXPECT_EQ(labelAddressLines(EnvelopeKind::Business, field),
              QStringList({"Anna Berg", "Acme Ltd", "York"}));
}

} // namespace

ADRELO_GUI_TEST_MAIN()
