/*
 * Tests the envelope code that needs no window. composeEnvelopeAddress builds the address block
 * from a field lookup, envelopeNumber reads the text of a box, and drawEnvelope lays lines onto a
 * PreviewDocument whose units are tenths of a millimetre, so 700 means 70 mm. The drawn page is
 * checked in two ways: PictureRecorder gives the lines and texts with their baseline, font and
 * colour, and a saved PDF is read back through PdfWords in millimetres. PDF positions are
 * therefore compared against the settings divided by 10. The size table and its fallback are
 * checked at the end.
 */
#include "GuiTestMain.h"
#include "PdfWords.h"
#include "PictureRecorder.h"
#include "printing/EnvelopeAddress.h"
#include "printing/EnvelopePage.h"
#include "printing/PreviewDocument.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace adrelo;

namespace {

using Record = QHash<QString, QString>;

// Every field is filled with a distinct value, so each one can be found on exactly one line of the
// expected block.
Record fullContact() {
    return {{"Firstname", "Anna"},
            {"Lastname", "Berg"},
            {"PersonalAddress1", "1 Elm Street"},
            {"PersonalAddress2", "Flat 2"},
            {"PersonalCity", "Leeds"},
            {"PersonalState", "Yorks"},
            {"PersonalZip", "LS1 4AP"},
            {"PersonalCountry", "UK"},
            {"BusinessCompany", "Acme Ltd"},
            {"BusinessDepartment", "Sales"},
            {"BusinessAddress1", "9 Mill Road"},
            {"BusinessAddress2", "Unit 4"},
            {"BusinessCity", "York"},
            {"BusinessState", "N Yorks"},
            {"BusinessZip", "YO1 7HH"},
            {"BusinessCountry", "United Kingdom"}};
}

// Takes the record by value and removes the named keys from the copy. A name that is absent is
// simply skipped.
Record without(Record r, std::initializer_list<const char*> fields) {
    for (const char* f : fields)
        r.remove(QString::fromLatin1(f));
    return r;
}

// The name becomes the test's suffix. The lines are the expected block in order, before they are
// joined with CRLF.
struct BlockCase {
    const char* name;
    EnvelopeKind kind;
    Record record;
    QStringList lines;
};

class EnvelopeBlock : public ::testing::TestWithParam<BlockCase> {};

TEST_P(EnvelopeBlock, ComposesEveryLineEvenWhenEmpty) {
    const Record record = GetParam().record;
    // Field names are looked up as the cursor does: any letter case.
    const FieldText field = [&](const QString& name) {
        for (auto it = record.begin(); it != record.end(); ++it)
            if (it.key().compare(name, Qt::CaseInsensitive) == 0) return it.value();
        return QString();
    };
    // The expected lines are joined with "\r\n". For example, PersonalEmpty gives " " (first name,
    // space, last name), "", "", "  " (city, space, state, space, zip) and "".
    EXPECT_EQ(composeEnvelopeAddress(GetParam().kind, field),
              GetParam().lines.join(QStringLiteral("\r\n")));
}

// No line is ever dropped. A missing field leaves an empty line or a doubled space, as in "Leeds
// LS1 4AP" when the state is missing.
INSTANTIATE_TEST_SUITE_P(
    Contacts, EnvelopeBlock,
    ::testing::Values(
        BlockCase{"PersonalFull",
                  EnvelopeKind::Personal,
                  fullContact(),
                  {"Anna Berg", "1 Elm Street", "Flat 2", "Leeds Yorks LS1 4AP", "UK"}},
        BlockCase{"BusinessFull",
                  EnvelopeKind::Business,
                  fullContact(),
                  {"Anna Berg", "Acme Ltd", "Sales", "9 Mill Road", "Unit 4",
                   "York N Yorks YO1 7HH", "United Kingdom"}},
        BlockCase{"PersonalNoFirstname",
                  EnvelopeKind::Personal,
                  without(fullContact(), {"Firstname"}),
                  {" Berg", "1 Elm Street", "Flat 2", "Leeds Yorks LS1 4AP", "UK"}},
        BlockCase{"PersonalNoSecondLine",
                  EnvelopeKind::Personal,
                  without(fullContact(), {"PersonalAddress2"}),
                  {"Anna Berg", "1 Elm Street", "", "Leeds Yorks LS1 4AP", "UK"}},
        BlockCase{"BusinessNoSecondLine",
                  EnvelopeKind::Business,
                  without(fullContact(), {"BusinessAddress2"}),
                  {"Anna Berg", "Acme Ltd", "Sales", "9 Mill Road", "", "York N Yorks YO1 7HH",
                   "United Kingdom"}},
        BlockCase{"BusinessNoCompanyNorDepartment",
                  EnvelopeKind::Business,
                  without(fullContact(), {"BusinessCompany", "BusinessDepartment"}),
                  {"Anna Berg", "", "", "9 Mill Road", "Unit 4", "York N Yorks YO1 7HH",
                   "United Kingdom"}},
        BlockCase{"PersonalNoState",
                  EnvelopeKind::Personal,
                  without(fullContact(), {"PersonalState"}),
                  {"Anna Berg", "1 Elm Street", "Flat 2", "Leeds  LS1 4AP", "UK"}},
        BlockCase{"PersonalEmpty", EnvelopeKind::Personal, Record{}, {" ", "", "", "  ", ""}}),
    [](const auto& info) { return std::string(info.param.name); });

struct NumberCase {
    QString text;
    int expected;
};

class EnvelopeNumber : public ::testing::TestWithParam<NumberCase> {};

// The fallback here is 700. Only plain decimal digits that fit in an int are read, and leading
// zeros are allowed ("0012" gives 12). Empty text, a sign, a letter, a leading space or anything
// past 2147483647 gives the fallback.
TEST_P(EnvelopeNumber, ReadsDigitsOrFallsBackToTheOpeningValue) {
    EXPECT_EQ(envelopeNumber(GetParam().text, 700), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, EnvelopeNumber,
    ::testing::Values(NumberCase{"650", 650}, NumberCase{"0", 0}, NumberCase{"0012", 12},
                      NumberCase{"", 700}, NumberCase{"12a", 700}, NumberCase{"-5", 700},
                      NumberCase{" 5", 700}, NumberCase{"2147483647", 2147483647},
                      NumberCase{"2147483648", 700}, NumberCase{"99999999999999", 700}));

struct PageCase {
    const char* name;
    EnvelopeSettings settings;
    QStringList lines;
    QStringList drawn;
};

// Sets only the size and the two margins. Every other setting keeps the default of
// EnvelopeSettings.
EnvelopeSettings typed(int fontSize, int top, int left) {
    EnvelopeSettings s;
    s.fontSize = fontSize;
    s.top = top;
    s.left = left;
    return s;
}

class EnvelopeDrawing : public ::testing::TestWithParam<PageCase> {};

TEST_P(EnvelopeDrawing, PlacesTheBlockInTheAddressRectangle) {
    PreviewDocument doc;
    doc.setFont(QFont(QStringLiteral("DejaVu Sans")));
    drawEnvelope(doc, GetParam().lines, GetParam().settings);
    // A single landscape A4 page in tenths of a millimetre: 297 by 210 mm gives an extent of 2970
    // by 2100.
    ASSERT_EQ(doc.TotalPages(), 1);
    EXPECT_EQ(doc.units(), Units::mmLoMetric);
    EXPECT_TRUE(doc.IsPaperRotated());
    EXPECT_EQ(doc.pageExtent(), QSize(2970, 2100));
    const test::PictureRecorder page(doc.Pages(1));
    EXPECT_EQ(page.lines(), GetParam().drawn);
    const EnvelopeSettings& s = GetParam().settings;
    // The point size converted to the document's units. Elsewhere 14 pt gives 49, since 14/72 inch
    // is about 4.9 mm.
    const int height = fontHeightIn(Units::mmLoMetric, s.fontSize);
    for (const auto& text : page.texts()) {
        // Each drawn line starts within one unit of the left margin, and its baseline lies below
        // the top margin.
        EXPECT_NEAR(text.baseline.x(), s.left, 1) << text.text.toStdString();
        EXPECT_GT(text.baseline.y(), s.top) << text.text.toStdString();
        EXPECT_EQ(text.font.pixelSize(), height);
    }
    if (!page.texts().isEmpty()) {
        // The first baseline lies within one line height of the top margin, so the block starts at
        // the margin and not further down the page.
        EXPECT_LT(page.texts()[0].baseline.y(), s.top + height);
    }
}

// On A4 the address rectangle runs from (700, 400) to (1999, 1499), as the size list test shows. A
// left margin of 2000 or a top margin of 1500 leaves no room, so nothing is drawn. With left 1500
// only 50 mm of width remain, so the long line wraps between words.
INSTANTIATE_TEST_SUITE_P(
    Settings, EnvelopeDrawing,
    ::testing::Values(
        PageCase{"Defaults", {}, {"Anna Berg", "1 Elm Street"}, {"Anna Berg", "1 Elm Street"}},
        PageCase{"OtherMargins", typed(20, 300, 500), {"Anna Berg"}, {"Anna Berg"}},
        PageCase{"LeftMarginAtTheRightEdge", typed(14, 400, 2000), {"Anna Berg"}, {}},
        PageCase{"TopMarginAtTheBottomEdge", typed(14, 1500, 700), {"Anna Berg"}, {}},
        PageCase{"LongLineWrapsAtWords",
                 typed(14, 400, 1500),
                 {"one two three four five six seven"},
                 {"one two three four", "five six seven"}},
        // 14 pt lines are 5 mm apart: below 150 mm nothing is drawn.
        PageCase{"LinesBelowTheBottomAreCut", typed(14, 1400, 700), {"a", "b", "c"}, {"a", "b"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Each choice the font dialog offers reaches the drawn text.
struct FontChoiceCase {
    const char* name;
    // Changes the plain DejaVu Sans font the way the dialog would.
    std::function<void(QFont&)> choose;
    // It is empty for underline and strike-out, because those show only in the rendered image,
    // which is compared below.
    std::function<bool(const QFont&)> kept; // what the drawn text item carries, if told
};

class EnvelopeFont : public ::testing::TestWithParam<FontChoiceCase> {};

// The envelope's page drawn with (font) as an image.
QImage envelopeImage(const QFont& font) {
    // Renders page 1 at 1188 by 840 pixels, the same shape as the 2970 by 2100 page.
    PreviewDocument doc;
    doc.setFont(font);
    drawEnvelope(doc, {QStringLiteral("Anna Berg")}, EnvelopeSettings{});
    return doc.renderPage(1, QSize(1188, 840), false);
}

TEST_P(EnvelopeFont, KeepsTheChoice) {
    QFont font(QStringLiteral("DejaVu Sans"));
    GetParam().choose(font);
    PreviewDocument doc;
    doc.setFont(font);
    drawEnvelope(doc, {QStringLiteral("Anna Berg")}, EnvelopeSettings{});
    const test::PictureRecorder page(doc.Pages(1));
    ASSERT_EQ(page.texts().size(), 1);
    // Lines such as an underline are drawn apart from the text: they show on the page.
    if (GetParam().kept) {
        EXPECT_TRUE(GetParam().kept(page.texts()[0].font));
    }
    // The rendered pixels must differ from those of the plain font. This proves the choice reaches
    // the page even where the recorded font cannot show it.
    EXPECT_NE(envelopeImage(font), envelopeImage(QFont(QStringLiteral("DejaVu Sans"))));
    // The chosen font's own point size is not used. The height comes from the settings' opening
    // font size.
    EXPECT_EQ(page.texts()[0].font.pixelSize(),
              fontHeightIn(Units::mmLoMetric, EnvelopeSettings::OpeningFontSize));
}

INSTANTIATE_TEST_SUITE_P(
    Dialog, EnvelopeFont,
    ::testing::Values(FontChoiceCase{"Underline", [](QFont& f) { f.setUnderline(true); }, {}},
                      FontChoiceCase{"StrikeOut", [](QFont& f) { f.setStrikeOut(true); }, {}},
                      FontChoiceCase{
                          "CondensedBold",
                          [](QFont& f) { f.setStyleName(QStringLiteral("Condensed Bold")); },
                          [](const QFont& f) { return f.styleName() == "Condensed Bold"; }},
                      FontChoiceCase{"SemiBold", [](QFont& f) { f.setWeight(QFont::DemiBold); },
                                     [](const QFont& f) { return f.weight() == QFont::DemiBold; }},
                      FontChoiceCase{"BoldItalic",
                                     [](QFont& f) {
                                         f.setBold(true);
                                         f.setItalic(true);
                                     },
                                     [](const QFont& f) { return f.bold() && f.italic(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Each envelope size prints on its own paper, lying down, with the sender in
// the upper-left corner and the address where its size puts it; read back
// from the PDF.
struct SizeCase {
    // Looked up through envelopeSize.
    const char* key;
    // The expected page, width by height, as the landscape page lies.
    QSizeF printed; // millimetres, as the PDF's page lies
    // Set only for the Custom key, where it gives the width and height in millimetres.
    QSizeF custom = {};
};

class EnvelopeSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(EnvelopeSizes, PrintsOnItsPaperWithTheSender) {
    const SizeCase& c = GetParam();
    const EnvelopeSize& size = envelopeSize(QString::fromLatin1(c.key));
    // envelopeSize falls back to A4 for an unknown key, so this check stops a wrong key from
    // silently testing the sheet.
    ASSERT_EQ(QLatin1String(size.key), QLatin1String(c.key));
    EnvelopeSettings settings;
    settings.setSize(size, c.custom);
    // A custom envelope gets its opening position from its own size. Every other size carries its
    // left and top in the table.
    const QPoint opening = QLatin1String(c.key) == kCustomEnvelope ? customEnvelopeOpening(c.custom)
                                                                   : QPoint(size.left, size.top);
    settings.left = opening.x();
    settings.top = opening.y();
    settings.sender = QStringList{"Sam Sender", "2 Oak Lane", "Bath BA1 1AA"};
    PreviewDocument doc;
    doc.setFont(QFont(QStringLiteral("DejaVu Sans")));
    drawEnvelope(doc, {"Anna Berg", "1 Elm Street", "Leeds LS1 4AP"}, settings);
    EXPECT_TRUE(doc.IsPaperRotated());
    // The extent is in tenths of a millimetre. For US10, 241.3 by 104.775 mm rounds to 2413 by
    // 1048.
    EXPECT_EQ(doc.pageExtent(),
              QSize(qRound(c.printed.width() * 10), qRound(c.printed.height() * 10)));

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("envelope.pdf"));
    doc.SaveAsPDF(file);
    const test::PdfWords pdf(file);
    ASSERT_EQ(pdf.pageSizes().size(), 1);
    EXPECT_NEAR(pdf.pageSizes()[0].width(), c.printed.width(), 0.5);
    EXPECT_NEAR(pdf.pageSizes()[0].height(), c.printed.height(), 0.5);
    const test::PdfWords::Word sender = pdf.find(QStringLiteral("Sam"));
    // The sender starts about 10 mm from the top-left corner.
    EXPECT_NEAR(sender.box.left(), 10, 1);
    EXPECT_NEAR(sender.box.top(), 10, 2);
    // Above and left of the address: the sender alone.
    EXPECT_EQ(pdf.textIn(1, QRectF(0, 0, settings.left / 10.0, settings.top / 10.0)),
              QStringLiteral("Sam Sender 2 Oak Lane Bath BA1 1AA"));
    const test::PdfWords::Word name = pdf.find(QStringLiteral("Anna"));
    EXPECT_NEAR(name.box.left(), settings.left / 10.0, 1);
    EXPECT_NEAR(name.box.top(), settings.top / 10.0, 2);
    // The whole address is on the envelope, right of and below the sender.
    const QRectF address(QPointF(settings.left / 10.0, settings.top / 10.0),
                         QPointF(c.printed.width(), c.printed.height()));
    EXPECT_EQ(pdf.textIn(1, address), QStringLiteral("Anna Berg 1 Elm Street Leeds LS1 4AP"));
    // The address begins to the right of the sender's widest word, so the two blocks never overlap
    // across the page.
    EXPECT_GT(address.left(), sender.box.right());
}

INSTANTIATE_TEST_SUITE_P(Papers, EnvelopeSizes,
                         ::testing::Values(SizeCase{"A4", {297, 210}}, SizeCase{"DL", {220, 110}},
                                           SizeCase{"C6", {162, 114}}, SizeCase{"C5", {229, 162}},
                                           SizeCase{"C4", {324, 229}},
                                           SizeCase{"US10", {241.3, 104.775}},
                                           SizeCase{"Monarch", {190.5, 98.425}},
                                           SizeCase{"Custom", {250, 130}, {250, 130}}),
                         [](const auto& info) { return std::string(info.param.key); });

// The order is A4 first, then the envelopes, then Custom. An unknown key such as "B7" falls back
// to A4.
TEST(EnvelopeSizeList, ListsTheSheetThenTheEnvelopesAndFallsBackToTheSheet) {
    QStringList keys;
    for (const EnvelopeSize& size : envelopeSizes())
        keys << QString::fromLatin1(size.key);
    EXPECT_EQ(keys, QStringList({"A4", "DL", "C6", "C5", "C4", "US10", "Monarch", "Custom"}));
    EXPECT_EQ(QLatin1String(envelopeSize(QStringLiteral("B7")).key), QLatin1String("A4"));
    // The sheet keeps its address rectangle of 130 by 110 mm.
    EnvelopeSettings sheet;
    sheet.setSize(envelopeSize(QStringLiteral("A4")));
    // QRect counts both corners, so (700, 400) to (1999, 1499) is 1300 by 1100 units, that is 130
    // by 110 mm.
    EXPECT_EQ(sheet.addressRect(), QRect(QPoint(700, 400), QPoint(1999, 1499)));
}

} // namespace

ADRELO_GUI_TEST_MAIN()
