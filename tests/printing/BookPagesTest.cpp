/*
 * Draws the contact book with DrawBookPages into a RecordingCanvas and checks the recorded calls:
 * frame, page label, fonts, positions in each unit, which rows a contact prints, how contacts
 * spread over pages and that generation ends on frames too small for a block. Each test adds
 * contacts through EngineFixture, opens the _contacts table in ParNom order with openList, and
 * draws through a TableBookCursor over that same table. The figures in 1/100 mm follow from an A4
 * frame with 10 mm margins, an inset of 100, a name line of 353 and 8 pt lines of 282.
 */
#include "EngineFixture.h"
#include "RecordingCanvas.h"

#include "printing/BookPages.h"
#include "printing/TableBookCursor.h"

using namespace adrelo;
using adrelo::test::CanvasCall;
using adrelo::test::RecordingCanvas;

namespace {

// A4 portrait less 10 mm margins, in 1/100 mm.
const QRect kA4Frame(QPoint(1000, 1000), QPoint(20000, 28700));
// kA4Frame moved in by 100 on each side; every text of a page is clipped to this box.
const QRect kA4Inner(QPoint(1100, 1100), QPoint(19900, 28600));
const QColor kRed(136, 0, 21);

// Builds a field map from UTF-8 pairs; a repeated name keeps only its last value, as
// QVariantMap::insert replaces.
QVariantMap fields(std::initializer_list<std::pair<const char*, const char*>> list) {
    QVariantMap map;
    for (const auto& [name, value] : list)
        map.insert(QLatin1String(name), QString::fromUtf8(value));
    return map;
}

// The name lines "N 01" to "N <to>" from (from) on.
QStringList numbered(int from, int to) {
    QStringList names;
    // Numbers are padded to two digits, so numbered(1, 3) gives "N 01", "N 02", "N 03" and the
    // last names "01", "02", ... sort in the same order as their numbers up to 99.
    for (int i = from; i <= to; ++i)
        names << QStringLiteral("N %1").arg(i, 2, 10, QLatin1Char('0'));
    return names;
}

class BookPagesTest : public EngineFixture {
protected:
    // The contact list as the main window holds it: ParNom order, the filter set.
    void openList(const QString& filter = {}) {
        // The same table settings as the main window's list, so the book is drawn in ParNom order
        // with letter case ignored.
        table.setTableName(QStringLiteral("_contacts"));
        table.setIndexName(QStringLiteral("ParNom"));
        table.setCaseInsensitive(true);
        table.open();
        // An empty filter leaves the table unfiltered instead of setting an empty filter
        // expression.
        if (!filter.isEmpty()) {
            table.setFilter(filter);
            table.setFiltered(true);
        }
    }

    // Draws the whole book from the already open table into a fresh canvas; the cursor moves the
    // table itself, which later tests check is left on record 1.
    RecordingCanvas draw(Units units = Units::mmHiMetric, const QRect& frame = kA4Frame) {
        RecordingCanvas canvas(units);
        TableBookCursor cursor(table);
        DrawBookPages(canvas, cursor, frame);
        return canvas;
    }

    // Contacts named "N 01", "N 02", ... with no other field.
    void addNumbered(int count) {
        // Each contact gets first name "N" and last name "01", "02", ..., with no group or field.
        for (int i = 1; i <= count; ++i)
            addContact(QStringLiteral("N"), QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
    }

    // The 8 pt texts of page 1: headings, labels and values, in drawing order.
    static QStringList smallTexts(const RecordingCanvas& canvas) {
        QStringList out;
        // Only TextRect calls on page 1 are kept, which leaves out the "Page: n" label even though
        // it is also 8 pt, because it is drawn with TextOut.
        for (const CanvasCall& c : canvas.texts(8))
            if (c.kind == CanvasCall::TextRect && c.page == 1) out << c.text;
        return out;
    }
};

TEST_F(BookPagesTest, WorkedExampleInHundredthsOfAMillimetre) {
    addContact(QStringLiteral("Ann"), QStringLiteral("Archer"), QStringLiteral("Friends"),
               fields({{"PersonalHomePhone", "555 1234"}, {"BusinessCompany", "Acme"}}));
    openList();
    const RecordingCanvas canvas = draw();

    // One contact fits on one page; the frame is the first call recorded on it.
    ASSERT_EQ(canvas.pageCount(), 1);
    const CanvasCall& frame = canvas.calls().front();
    EXPECT_EQ(frame.kind, CanvasCall::Rectangle);
    EXPECT_EQ(frame.rect, kA4Frame);
    EXPECT_EQ(frame.penWidth, 50);
    EXPECT_TRUE(frame.brushNone);

    const CanvasCall* label = canvas.find(QStringLiteral("Page: 1"));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->kind, CanvasCall::TextOut); // not clipped
    // The label sits at the frame's left, one pen width (50) below the frame's bottom: 28700 + 50
    // = 28750.
    EXPECT_EQ(label->at, QPoint(1000, 28750));
    EXPECT_EQ(label->font.family, QStringLiteral("Tahoma"));
    EXPECT_EQ(label->font.points, 8);
    EXPECT_FALSE(label->font.bold || label->font.italic);

    const struct {
        const char* text;
        QPoint at;
    } lines[] = {{"Ann Archer", {1100, 1100}},    {"(Personal)", {1100, 1453}},
                 {"Home Phone : ", {1100, 1735}}, {"555 1234", {2846, 1735}},
                 {"(Business)", {1100, 2017}},    {"Company : ", {1100, 2299}},
                 {"Acme", {2846, 2299}}};
    for (const auto& line : lines) {
        const CanvasCall* c = canvas.find(QString::fromLatin1(line.text));
        ASSERT_TRUE(c) << line.text;
        EXPECT_EQ(c->kind, CanvasCall::TextRect) << line.text;
        EXPECT_EQ(c->at, line.at) << line.text;
        // Each text is clipped to the whole inner rectangle, not to a box of its own line.
        EXPECT_EQ(c->rect, kA4Inner) << line.text;
    }
}

TEST_F(BookPagesTest, ContactWithoutFieldsTakesANameTwoHeadingsAndAnEmptyLine) {
    addContact(QStringLiteral("Ann"), QStringLiteral("Archer"));
    // A contact with neither first nor last name, which sorts ahead of "Ann Archer".
    addContact(QString(), QString());
    openList();
    const RecordingCanvas canvas = draw();

    // No names sort first: their name line is one blank.
    EXPECT_EQ(canvas.namesOnPage(1),
              (QStringList{QStringLiteral(" "), QStringLiteral("Ann Archer")}));
    EXPECT_EQ(smallTexts(canvas),
              (QStringList{QStringLiteral("(Personal)"), QStringLiteral("(Business)"),
                           QStringLiteral("(Personal)"), QStringLiteral("(Business)")}));
    // "Ann Archer" is drawn second: the blank-named block above takes 353 for its name plus 3 ×
    // 282 for its two headings and one empty line, 1199 in all.
    EXPECT_EQ(canvas.find(QStringLiteral("Ann Archer"))->at.y(), 1100 + 353 + 3 * 282);
}

// Frame, pen, inset, value column and line heights keep their physical size
// in every unit: the expected figures are the millimetre values converted and
// rounded by hand.
struct UnitCase {
    // Units the canvas draws in.
    Units units;
    // The A4 frame with 10 mm margins in these units.
    QRect frame;
    // Frame pen width; the page label also stands this far below the frame.
    int pen;
    // Distance from the frame to the inner rectangle on each side.
    int inset;
    // Offset of the value column from the inner left.
    int valueColumn;
    // Height of the 10 pt name line.
    int line10;
    // Height of each 8 pt line.
    int line8;
};

class BookPagesUnits : public BookPagesTest, public ::testing::WithParamInterface<UnitCase> {};

TEST_P(BookPagesUnits, SamePhysicalLayout) {
    const UnitCase& u = GetParam();
    addContact(QStringLiteral("Ann"), QStringLiteral("Archer"), QStringLiteral("Friends"),
               fields({{"PersonalHomePhone", "555 1234"}}));
    openList();
    const RecordingCanvas canvas = draw(u.units, u.frame);
    // The inner rectangle is the frame moved in by the inset on all four sides.
    const QRect inner = u.frame.adjusted(u.inset, u.inset, -u.inset, -u.inset);

    EXPECT_EQ(canvas.calls().front().rect, u.frame);
    EXPECT_EQ(canvas.calls().front().penWidth, u.pen);
    // In every unit the page label stands at the frame's left, one pen width below its bottom.
    EXPECT_EQ(canvas.find(QStringLiteral("Page: 1"))->at,
              QPoint(u.frame.left(), u.frame.bottom() + u.pen));
    EXPECT_EQ(canvas.find(QStringLiteral("Ann Archer"))->at, inner.topLeft());
    EXPECT_EQ(canvas.find(QStringLiteral("Ann Archer"))->rect, inner);
    EXPECT_EQ(canvas.find(QStringLiteral("(Personal)"))->at.y(), inner.top() + u.line10);
    const int rowY = inner.top() + u.line10 + u.line8;
    EXPECT_EQ(canvas.find(QStringLiteral("Home Phone : "))->at, QPoint(inner.left(), rowY));
    EXPECT_EQ(canvas.find(QStringLiteral("555 1234"))->at,
              QPoint(inner.left() + u.valueColumn, rowY));
    EXPECT_EQ(canvas.find(QStringLiteral("(Business)"))->at.y(), rowY + u.line8);
    // 17.46 mm, within one unit's rounding.
    EXPECT_NEAR(convertUnits(u.valueColumn, u.units, Units::mmHiMetric), 1746,
                convertUnits(1, u.units, Units::mmHiMetric));
}

INSTANTIATE_TEST_SUITE_P(
    AllUnits, BookPagesUnits,
    ::testing::Values(
        UnitCase{Units::mmPixel, QRect(QPoint(38, 38), QPoint(756, 1085)), 2, 3, 66, 13, 11},
        UnitCase{Units::mmLoMetric, QRect(QPoint(100, 100), QPoint(2000, 2870)), 5, 10, 175, 35,
                 28},
        UnitCase{Units::mmHiMetric, kA4Frame, 50, 100, 1746, 353, 282},
        UnitCase{Units::mmLoEnglish, QRect(QPoint(39, 39), QPoint(787, 1130)), 2, 4, 69, 14, 11},
        UnitCase{Units::mmHiEnglish, QRect(QPoint(394, 394), QPoint(7874, 11299)), 20, 39, 687, 139,
                 111},
        UnitCase{Units::mmTWIPS, QRect(QPoint(567, 567), QPoint(11339, 16271)), 28, 56, 990, 200,
                 160},
        UnitCase{Units::mmPoints, QRect(QPoint(28, 28), QPoint(567, 814)), 1, 2, 49, 10, 8}));

// In a font whose labels are wider than the usual column, the values move
// right of the longest label instead of running into it.
TEST_F(BookPagesTest, ValuesStandRightOfTheLongestLabelInTheFontUsed) {
    addContact(QStringLiteral("Ann"), QStringLiteral("Archer"), QStringLiteral("Friends"),
               fields({{"PersonalHomePhone", "8 123 456"}, {"BusinessState", "Kent"}}));
    openList();
    // With the canvas's character width set to 0.7, the labels measure wider than the usual value
    // column.
    RecordingCanvas canvas;
    canvas.setCharWidth(0.7);
    TableBookCursor cursor(table);
    DrawBookPages(canvas, cursor, kA4Frame);
    const auto label = canvas.find(QStringLiteral("State/Prov. : "));
    const auto value = canvas.find(QStringLiteral("Kent"));
    ASSERT_TRUE(label && value);
    // textWidth measures in the font set here, 8 pt Tahoma, not in whatever font the drawing left
    // active on the canvas.
    canvas.setFont(QStringLiteral("Tahoma"), 8, false, false, Qt::black);
    EXPECT_GT(value->at.x(), label->at.x() + canvas.textWidth(QStringLiteral("State/Prov. : ")));
    // All values of the block share one column: the phone's value starts at the same x as the
    // state's, though its label is shorter.
    EXPECT_EQ(canvas.find(QStringLiteral("8 123 456"))->at.x(), value->at.x());
}

TEST_F(BookPagesTest, FirstLabelOfASectionIsItalicLaterOnesRegularValuesBold) {
    addContact(QStringLiteral("Ann"), QStringLiteral("Archer"), QStringLiteral("Friends"),
               fields({{"PersonalHomePhone", "1"},
                       {"PersonalMobilePhone", "2"},
                       {"PersonalState", "3"},
                       {"BusinessPhone1", "4"},
                       {"BusinessFax", "5"}}));
    openList();
    const RecordingCanvas canvas = draw();

    // The name is drawn 10 pt bold in red, the two headings 8 pt bold italic in red.
    const CanvasCall* name = canvas.find(QStringLiteral("Ann Archer"));
    EXPECT_EQ(name->font.family, QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(name->font.points, 10);
    EXPECT_TRUE(name->font.bold && !name->font.italic);
    EXPECT_EQ(name->font.colour, kRed);
    for (const char* heading : {"(Personal)", "(Business)"}) {
        const CanvasCall* c = canvas.find(QString::fromLatin1(heading));
        EXPECT_EQ(c->font.family, QStringLiteral("MS Sans Serif"));
        EXPECT_EQ(c->font.points, 8);
        EXPECT_TRUE(c->font.bold && c->font.italic) << heading;
        EXPECT_EQ(c->font.colour, kRed) << heading;
    }
    const struct {
        const char* label;
        bool italic;
        const char* value;
    } rows[] = {{"Home Phone : ", true, "1"},
                {"Mobile : ", false, "2"},
                {"State/Prov. : ", false, "3"},
                {"Phone1 : ", true, "4"},
                {"Fax : ", false, "5"}};
    for (const auto& row : rows) {
        const CanvasCall* label = canvas.find(QString::fromLatin1(row.label));
        const CanvasCall* value = canvas.find(QString::fromLatin1(row.value));
        ASSERT_TRUE(label && value) << row.label;
        EXPECT_EQ(label->font.italic, row.italic) << row.label;
        EXPECT_FALSE(label->font.bold) << row.label;
        EXPECT_EQ(label->font.colour, QColor(Qt::black)) << row.label;
        EXPECT_EQ(label->font.points, 8) << row.label;
        EXPECT_TRUE(value->font.bold && !value->font.italic) << row.label;
        EXPECT_EQ(value->font.colour, QColor(Qt::black)) << row.label;
        // Labels are not measured: every value starts at the value column.
        EXPECT_EQ(value->at.x(), 2846) << row.label;
        EXPECT_EQ(value->at.y(), label->at.y()) << row.label;
    }
}

TEST_F(BookPagesTest, LongValueIsCutAtTheInnerRightEdge) {
    // A hundred W characters at 8 pt are wider than the inner width of 18800.
    const QString longValue(100, u'W'); // wider than the page at 8 pt
    addContact(QStringLiteral("Ann"), QStringLiteral("Archer"), QStringLiteral("Friends"),
               {{QStringLiteral("PersonalEmail1"), longValue}});
    openList();
    const RecordingCanvas canvas = draw();
    const CanvasCall* value = canvas.find(longValue);
    ASSERT_TRUE(value);
    EXPECT_EQ(value->kind, CanvasCall::TextRect);
    // The value keeps the inner rectangle as its clip, right 19900 and bottom 28600, the same as
    // every shorter text.
    EXPECT_EQ(value->rect.right(), 19900);
    EXPECT_EQ(value->rect.bottom(), 28600);
}

// Which rows a contact prints, in which order, and what they show.
struct RowCase {
    // Used as the test's name.
    const char* name;
    // Fields given to a single contact "Ann Archer".
    QVariantMap fields;
    QStringList texts; // the 8 pt texts of the block
};

class BookPagesRows : public BookPagesTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(BookPagesRows, PrintsTheFilledRows) {
    addContact(QStringLiteral("Ann"), QStringLiteral("Archer"), QStringLiteral("Friends"),
               GetParam().fields);
    openList();
    // Only page 1 is compared, which holds the single contact's whole block.
    EXPECT_EQ(smallTexts(draw()), GetParam().texts);
}

// Builds the expected 8 pt texts: the list always opens with "(Personal)", a "|" entry marks where
// "(Business)" stands, and without one "(Business)" ends the list, so texts({}) gives just the two
// headings.
QStringList texts(std::initializer_list<const char*> list) {
    QStringList out{QStringLiteral("(Personal)")};
    bool business = false;
    for (const char* t : list) {
        if (QLatin1String(t) == QLatin1String("|")) {
            out << QStringLiteral("(Business)");
            business = true;
        } else {
            out << QString::fromUtf8(t);
        }
    }
    if (!business) out << QStringLiteral("(Business)");
    return out;
}

// Address1 and Address2 print as one "Address : " row holding Address1, a space and Address2;
// Address2 alone prints no row at all, and Address1 alone keeps the trailing space, "1 Main St ".
// EveryRowInOrder fixes the order of all rows under each heading.
INSTANTIATE_TEST_SUITE_P(
    Rows, BookPagesRows,
    ::testing::Values(
        RowCase{"Address1Alone", fields({{"PersonalAddress1", "1 Main St"}}),
                texts({"Address : ", "1 Main St "})},
        RowCase{"Address2Alone", fields({{"PersonalAddress2", "Flat 2"}}), texts({})},
        RowCase{"BothAddressLines",
                fields({{"PersonalAddress1", "1 Main St"}, {"PersonalAddress2", "Flat 2"}}),
                texts({"Address : ", "1 Main St Flat 2"})},
        RowCase{"BusinessAddress1Alone", fields({{"BusinessAddress1", "Dock 5"}}),
                texts({"|", "Address : ", "Dock 5 "})},
        RowCase{"BusinessAddress2Alone", fields({{"BusinessAddress2", "Gate B"}}), texts({})},
        RowCase{"BlanksCountAsText", fields({{"PersonalCity", "  "}}), texts({"City : ", "  "})},
        RowCase{"EveryRowInOrder",
                fields({{"PersonalHomePhone", "hp"},  {"PersonalMobilePhone", "pm"},
                        {"PersonalEmail1", "e1"},     {"PersonalEmail2", "e2"},
                        {"PersonalWebpage", "pw"},    {"PersonalAddress1", "pa1"},
                        {"PersonalAddress2", "pa2"},  {"PersonalCity", "pc"},
                        {"PersonalState", "ps"},      {"PersonalZip", "pz"},
                        {"PersonalCountry", "pco"},   {"BusinessPhone1", "b1"},
                        {"BusinessPhone2", "b2"},     {"BusinessMobile", "bm"},
                        {"BusinessFax", "bf"},        {"BusinessEmail", "be"},
                        {"BusinessWebPage", "bw"},    {"BusinessTitle", "bt"},
                        {"BusinessDepartment", "bd"}, {"BusinessCompany", "bc"},
                        {"BusinessAddress1", "ba1"},  {"BusinessAddress2", "ba2"},
                        {"BusinessCity", "bci"},      {"BusinessState", "bs"},
                        {"BusinessZip", "bz"},        {"BusinessCountry", "bco"}}),
                texts({"Home Phone : ",
                       "hp",
                       "Mobile : ",
                       "pm",
                       "EMail : ",
                       "e1",
                       "Add Email : ",
                       "e2",
                       "WebPage : ",
                       "pw",
                       "Address : ",
                       "pa1 pa2",
                       "City : ",
                       "pc",
                       "State/Prov. : ",
                       "ps",
                       "Zip : ",
                       "pz",
                       "Country : ",
                       "pco",
                       "|",
                       "Phone1 : ",
                       "b1",
                       "Phone2 : ",
                       "b2",
                       "Mobile : ",
                       "bm",
                       "Fax : ",
                       "bf",
                       "EMail : ",
                       "be",
                       "WebPage : ",
                       "bw",
                       "Title : ",
                       "bt",
                       "Department : ",
                       "bd",
                       "Company : ",
                       "bc",
                       "Address : ",
                       "ba1 ba2",
                       "City : ",
                       "bci",
                       "State/Prov. : ",
                       "bs",
                       "Zip : ",
                       "bz",
                       "Country : ",
                       "bco"})}),
    [](const auto& info) { return std::string(info.param.name); });

// Contacts of four lines each (1199 in 1/100 mm): 23 start on an A4 page.
struct PageFullCase {
    const char* name;
    int contacts;
    // pages[n] lists the names expected on page n + 1; a name may appear on two pages.
    QList<QStringList> pages;
};

class BookPagesFull : public BookPagesTest, public ::testing::WithParamInterface<PageFullCase> {};

// The inner height 28600 - 1100 = 27500 holds 22 blocks of 1199 (26378) with 1122 left, room for
// further lines but not a block, so the 23rd contact is started on page 1, cut off, and drawn
// again at the top of page 2.
TEST_P(BookPagesFull, LastContactOfAFullPageStartsTheNext) {
    const PageFullCase& c = GetParam();
    addNumbered(c.contacts);
    openList();
    const RecordingCanvas canvas = draw();

    ASSERT_EQ(canvas.pageCount(), c.pages.size());
    for (int page = 1; page <= c.pages.size(); ++page) {
        EXPECT_EQ(canvas.namesOnPage(page), c.pages[page - 1]) << "page " << page;
        // The page label is looked for on that page only, so each page must carry its own number.
        const CanvasCall* label = canvas.find(QStringLiteral("Page: %1").arg(page), page);
        ASSERT_TRUE(label) << "page " << page;
        EXPECT_EQ(label->font.family, QStringLiteral("Tahoma")); // each page starts afresh
        EXPECT_FALSE(label->font.bold);
    }
}

// In ThreePages, page 2 starts with the repeated N 23 and fills the same way through N 45, so N 45
// is repeated at the top of page 3.
INSTANTIATE_TEST_SUITE_P(
    Pages, BookPagesFull,
    ::testing::Values(
        PageFullCase{"One", 1, {numbered(1, 1)}},
        PageFullCase{"RoomForOneMoreLine", 22, {numbered(1, 22)}},
        PageFullCase{"LastContactFillsThePage", 23, {numbered(1, 23), numbered(23, 23)}},
        PageFullCase{"PageFullJustBeforeTheLast", 24, {numbered(1, 23), numbered(23, 24)}},
        PageFullCase{"ThreePages", 46, {numbered(1, 23), numbered(23, 45), numbered(45, 46)}}),
    [](const auto& info) { return std::string(info.param.name); });

// Frames too small for the usual rule, which would begin the same page again for ever.
struct EndCase {
    const char* name;
    int frameBottom; // of a frame from (1000, 1000) to (20000, frameBottom)
    // One field map per contact; the contacts are named N 01, N 02, ... in this order.
    QList<QVariantMap> contacts;
    // Names expected on each page; an empty list is a page with no contact on it.
    QList<QStringList> pages;
};

class BookPagesEnd : public BookPagesTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(BookPagesEnd, GenerationComesToAnEnd) {
    const EndCase& c = GetParam();
    for (int i = 0; i < c.contacts.size(); ++i)
        addContact(QStringLiteral("N"), QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')),
                   QStringLiteral("Friends"), c.contacts[i]);
    openList();
    const RecordingCanvas canvas =
        draw(Units::mmHiMetric, QRect(QPoint(1000, 1000), QPoint(20000, c.frameBottom)));

    ASSERT_EQ(canvas.pageCount(), c.pages.size());
    for (int page = 1; page <= c.pages.size(); ++page)
        EXPECT_EQ(canvas.namesOnPage(page), c.pages[page - 1]) << "page " << page;
    // Generation leaves the table on its first record however it ends.
    EXPECT_EQ(table.recNo(), 1);
}

// No fields: a block of 353 + 3 × 282 = 1199.
const QVariantMap kEmpty;
// Four personal and four business rows: 353 + 282 × (2 headings + 8 rows + 1 empty line) = 3455.
const QVariantMap kTall = fields({{"PersonalHomePhone", "1"},
                                  {"PersonalMobilePhone", "2"},
                                  {"PersonalEmail1", "3"},
                                  {"PersonalCity", "4"},
                                  {"BusinessPhone1", "5"},
                                  {"BusinessFax", "6"},
                                  {"BusinessTitle", "7"},
                                  {"BusinessCountry", "8"}});

// In OneTallBlockAmongShortOnes, page 1 takes N 01 (1199) and starts N 02 in the 1801 left; page 2
// draws N 02 alone, cut off at 3000, and does not start it again; page 3 goes on with N 03 and N
// 04 (2398). NoRoomForALine still yields one page, with no name on it.
INSTANTIATE_TEST_SUITE_P(
    Ends, BookPagesEnd,
    ::testing::Values(
        // Inner height 100: not one 8 pt line.
        EndCase{"NoRoomForALine", 1300, {kEmpty, kEmpty, kEmpty}, {QStringList()}},
        // Inner height 1100, a block 1199: each drawn once, cut off.
        EndCase{"EveryBlockTallerThanThePage",
                2300,
                {kEmpty, kEmpty, kEmpty},
                {numbered(1, 1), numbered(2, 2), numbered(3, 3)}},
        // Inner height 1299: one block fits, no line after it.
        EndCase{
            "BlockFillsThePageExactly", 2499, {kEmpty, kEmpty}, {numbered(1, 1), numbered(2, 2)}},
        // Inner height 3000; the 3455-high block is cut off once, then the book goes on.
        EndCase{"OneTallBlockAmongShortOnes",
                4200,
                {kEmpty, kTall, kEmpty, kEmpty},
                {numbered(1, 2), numbered(2, 2), numbered(3, 4)}},
        EndCase{"TallBlockLast", 4200, {kEmpty, kTall}, {numbered(1, 2), numbered(2, 2)}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BookPagesTest, LeavesTheListOnItsFirstContact) {
    // Thirty contacts span two pages; the table is moved to record 17 to show that drawing starts
    // at the first record and leaves the table there, not back on 17.
    addNumbered(30);
    openList();
    table.moveTo(17);
    const RecordingCanvas canvas = draw();
    EXPECT_EQ(canvas.namesOnPage(1).front(), QStringLiteral("N 01"));
    EXPECT_EQ(table.recNo(), 1);
    // Lastname "01" confirms record 1 is N 01 in ParNom order.
    EXPECT_EQ(table.text(QStringLiteral("Lastname")), QStringLiteral("01"));
}

// The book lists what the contact list lists, in ParNom order (last name,
// then first name, letter case ignored).
struct FilterCase {
    const char* name;
    const char* filter;
    QStringList names;
};

class BookPagesFilter : public BookPagesTest, public ::testing::WithParamInterface<FilterCase> {};

// The group "Workshop" checks that a group filter matches the whole name, and "anna brown" beside
// "Bob Brown" checks the order that ignores letter case.
TEST_P(BookPagesFilter, PrintsOnlyTheListedContactsInOrder) {
    const struct {
        const char *first, *last, *group;
    } people[] = {{"Carl", "Young", "Work"},    {"Bob", "Brown", "Friends"},
                  {"anna", "brown", "Friends"}, {"Eve", "Miller", "Workshop"},
                  {"Dora", "adams", "Work"},    {"Ann", "Zorn", "Friends"}};
    for (const auto& p : people)
        addContact(QString::fromUtf8(p.first), QString::fromUtf8(p.last),
                   QString::fromUtf8(p.group));
    openList(QString::fromUtf8(GetParam().filter));
    EXPECT_EQ(draw().namesOnPage(1), GetParam().names);
}

// AllContacts takes openList's empty-filter branch; Search expects '%AN%' to find both "anna" and
// "Ann"; GroupAndSearch keeps only Dora adams, since Eve Miller's group is Workshop, not Work, and
// Carl Young has no "or".
INSTANTIATE_TEST_SUITE_P(
    Filters, BookPagesFilter,
    ::testing::Values(
        FilterCase{
            "AllContacts",
            "",
            {"Dora adams", "anna brown", "Bob Brown", "Eve Miller", "Carl Young", "Ann Zorn"}},
        FilterCase{"Group", "CategorieName='Friends'", {"anna brown", "Bob Brown", "Ann Zorn"}},
        FilterCase{"Search",
                   "(Firstname Like '%AN%' or Lastname Like '%AN%')",
                   {"anna brown", "Ann Zorn"}},
        FilterCase{"GroupAndSearch",
                   "CategorieName='Work' And (Firstname Like '%or%' or Lastname Like '%or%')",
                   {"Dora adams"}},
        FilterCase{"NothingListed", "CategorieName='Nobody'", {}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
