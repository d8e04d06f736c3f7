#include "GuiTestMain.h"
#include "PictureRecorder.h"
#include "printing/EnvelopeAddress.h"
#include "printing/EnvelopePage.h"
#include "printing/PreviewDocument.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <functional>
#include <gtest/gtest.h>

using namespace adrelo;

namespace {

using Record = QHash<QString, QString>;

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

Record without(Record r, std::initializer_list<const char*> fields) {
    for (const char* f : fields)
        r.remove(QString::fromLatin1(f));
    return r;
}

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
    EXPECT_EQ(composeEnvelopeAddress(GetParam().kind, field),
              GetParam().lines.join(QStringLiteral("\r\n")));
}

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

class EnvelopeDrawing : public ::testing::TestWithParam<PageCase> {};

TEST_P(EnvelopeDrawing, PlacesTheBlockInTheAddressRectangle) {
    PreviewDocument doc;
    doc.setFont(QFont(QStringLiteral("DejaVu Sans")));
    drawEnvelope(doc, GetParam().lines, GetParam().settings);
    ASSERT_EQ(doc.TotalPages(), 1);
    EXPECT_EQ(doc.units(), Units::mmLoMetric);
    EXPECT_TRUE(doc.IsPaperRotated());
    EXPECT_EQ(doc.pageExtent(), QSize(2970, 2100));
    const test::PictureRecorder page(doc.Pages(1));
    EXPECT_EQ(page.lines(), GetParam().drawn);
    const EnvelopeSettings& s = GetParam().settings;
    const int height = fontHeightIn(Units::mmLoMetric, s.fontSize);
    for (const auto& text : page.texts()) {
        EXPECT_NEAR(text.baseline.x(), s.left, 1) << text.text.toStdString();
        EXPECT_GT(text.baseline.y(), s.top) << text.text.toStdString();
        EXPECT_EQ(text.font.pixelSize(), height);
    }
    if (!page.texts().isEmpty()) {
        EXPECT_LT(page.texts()[0].baseline.y(), s.top + height);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, EnvelopeDrawing,
    ::testing::Values(
        PageCase{"Defaults", {}, {"Anna Berg", "1 Elm Street"}, {"Anna Berg", "1 Elm Street"}},
        PageCase{"OtherMargins", {20, 300, 500}, {"Anna Berg"}, {"Anna Berg"}},
        PageCase{"LeftMarginAtTheRightEdge", {14, 400, 2000}, {"Anna Berg"}, {}},
        PageCase{"TopMarginAtTheBottomEdge", {14, 1500, 700}, {"Anna Berg"}, {}},
        PageCase{"LongLineWrapsAtWords",
                 {14, 400, 1500},
                 {"one two three four five six seven"},
                 {"one two three four", "five six seven"}},
        // 14 pt lines are 5 mm apart: below 150 mm nothing is drawn.
        PageCase{"LinesBelowTheBottomAreCut", {14, 1400, 700}, {"a", "b", "c"}, {"a", "b"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Each choice the font dialog offers reaches the drawn text.
struct FontChoiceCase {
    const char* name;
    std::function<void(QFont&)> choose;
    std::function<bool(const QFont&)> kept; // what the drawn text item carries, if told
};

class EnvelopeFont : public ::testing::TestWithParam<FontChoiceCase> {};

// The envelope's page drawn with (font) as an image.
QImage envelopeImage(const QFont& font) {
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
    EXPECT_NE(envelopeImage(font), envelopeImage(QFont(QStringLiteral("DejaVu Sans"))));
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

} // namespace

ADRELO_GUI_TEST_MAIN()
