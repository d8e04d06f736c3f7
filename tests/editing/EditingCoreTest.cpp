/*
 * Tests the editing rules as plain functions and the field binder and contact draft over a real
 * book. The rules cover delete questions, the phone key filter, pasted phone text, and stored
 * numbers with their country hint. FieldBinderTest binds four fields to a map standing in for the
 * editor's controls, then loads and stores drafts. It reads results back through a fresh cursor,
 * which shows what was written, not what the fixture's cursor holds. Further cases check trimming,
 * refusal of nameless, too long or misplaced writes, and that the editor rows cover the table's
 * columns.
 */
#include "EngineFixture.h"
#include "contacts/ContactDraft.h"
#include "editing/ContactFieldRows.h"
#include "editing/EditingRules.h"
#include "editing/FieldBinder.h"
#include "store/DbError.h"

#include <QMap>
#include <algorithm>

using namespace adrelo;

// An apostrophe in the name is doubled, and an empty name gives empty quotes.
TEST(EditingRules, DeleteContactQuestionQuotesTheFirstName) {
    EXPECT_EQ(EditingRules::deleteContactQuestion(QStringLiteral("Bob")),
              QStringLiteral("Do you really want to delete 'Bob' ?"));
    EXPECT_EQ(EditingRules::deleteContactQuestion(QStringLiteral("O'Neil")),
              QStringLiteral("Do you really want to delete 'O''Neil' ?"));
    EXPECT_EQ(EditingRules::deleteContactQuestion(QString()),
              QStringLiteral("Do you really want to delete '' ?"));
}

// The group name is quoted as it stands ('Tennis O'Club' keeps one apostrophe). A count of 1 gives
// "contact", while 0 and 10 give "contacts".
TEST(EditingRules, DeleteGroupQuestionNamesGroupAndCount) {
    EXPECT_EQ(EditingRules::deleteGroupQuestion(QStringLiteral("Work"), 10),
              QStringLiteral(
                  "Do you really want to delete the group 'Work' and the 10 contacts in it ?"));
    EXPECT_EQ(
        EditingRules::deleteGroupQuestion(QStringLiteral("Tennis O'Club"), 1),
        QStringLiteral(
            "Do you really want to delete the group 'Tennis O'Club' and the 1 contact in it ?"));
    EXPECT_EQ(EditingRules::deleteGroupQuestion(QStringLiteral("Empty"), 0),
              QStringLiteral(
                  "Do you really want to delete the group 'Empty' and the 0 contacts in it ?"));
}

// Only ASCII digits count as digits, so another script's three is refused; control codes pass so
// that editing keys keep working.
TEST(EditingRules, PhoneKeysTakeWhatPeopleTypeIntoANumber) {
    for (char c = '0'; c <= '9'; ++c)
        EXPECT_TRUE(EditingRules::isPhoneKeyAccepted(QChar(c))) << c;
    for (const char* typed : {"+", " ", "(", ")", "-", "."})
        EXPECT_TRUE(EditingRules::isPhoneKeyAccepted(QChar(typed[0]))) << typed;
    for (const char* other : {"a", "Z", "/", ":", "#", "*"})
        EXPECT_FALSE(EditingRules::isPhoneKeyAccepted(QChar(other[0]))) << other;
    EXPECT_FALSE(EditingRules::isPhoneKeyAccepted(QChar(0x0663))); // an Arabic-Indic three
    // Backspace, Tab, Enter, Escape, Delete, Ctrl+A, Ctrl+C, Ctrl+V, Ctrl+X, Ctrl+Z.
    for (const int control : {8, 9, 13, 27, 127, 1, 3, 22, 24, 26})
        EXPECT_TRUE(EditingRules::isPhoneKeyAccepted(QChar(control))) << control;
}

// before and after are the field's text around one edit; kept and cursor are the expected result.
struct PastedCase {
    const char* before;
    const char* after;
    const char* kept;
    int cursor;
};

class PhonePaste : public ::testing::TestWithParam<PastedCase> {};

// Only the inserted part is filtered. "1290" to "12ab90" drops "ab" and leaves the cursor at 2,
// where the insertion began. "tel:020/7946 x1" loses letters, colon and slash and keeps the blank:
// "0207946 1" with the cursor at its end, 9.
TEST_P(PhonePaste, KeepsThePhoneCharactersOfTheInsertedTextOnly) {
    const PastedCase& c = GetParam();
    const auto edit =
        EditingRules::keepInsertedDigits(QString::fromUtf8(c.before), QString::fromUtf8(c.after));
    EXPECT_EQ(edit.text, QString::fromUtf8(c.kept));
    EXPECT_EQ(edit.cursor, c.cursor);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PhonePaste,
    ::testing::Values(PastedCase{"", "+44 (0)20 7946-0958", "+44 (0)20 7946-0958", 19},
                      PastedCase{"", "tel:020/7946 x1", "0207946 1", 9},
                      PastedCase{"12", "12+1 555", "12+1 555", 8},
                      PastedCase{"1290", "12(34)90", "12(34)90", 6},
                      PastedCase{"1290", "12ab90", "1290", 2},
                      PastedCase{"+44 12", "+44 1", "+44 1", 5}, // a deletion is kept
                      PastedCase{"555", "555", "555", 3}));

// codeBox is the country code box as shown. stored is the digits kept, newEntry the entry the box
// should change to, and hint the warning text.
struct StoredPhoneCase {
    const char* name;
    const char* typed;
    const char* codeBox;
    const char* stored;
    const char* newEntry; // empty: the code box stays
    const char* hint;
    friend void PrintTo(const StoredPhoneCase& c, std::ostream* os) { *os << c.name; }
};

class PhoneTyped : public ::testing::TestWithParam<StoredPhoneCase> {};

// Traced: "+33 1 23 45 67 89" with a UK box stores "0123456789" and switches the box to France,
// while "+44 20 7946 0000" stores "02079460000" and leaves the box alone, since it already shows
// UK.
TEST_P(PhoneTyped, IsStoredAsDigitsUnderTheRightCodeWithAHint) {
    const StoredPhoneCase& c = GetParam();
    const auto stored =
        EditingRules::storedPhone(QString::fromUtf8(c.typed), QString::fromUtf8(c.codeBox));
    EXPECT_EQ(stored.number, QString::fromUtf8(c.stored));
    EXPECT_EQ(stored.codeEntry, QString::fromUtf8(c.newEntry));
    EXPECT_EQ(EditingRules::phoneHint(QString::fromUtf8(c.typed), QString::fromUtf8(c.codeBox)),
              QString::fromUtf8(c.hint));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PhoneTyped,
    ::testing::Values(StoredPhoneCase{"NationalWithMarks", "(020) 7946-0000", "UK (+44)",
                                      "02079460000", "", ""},
                      StoredPhoneCase{"OwnPlusSetsTheCountry", "+33 1 23 45 67 89", "UK (+44)",
                                      "0123456789", "France (+33)", ""},
                      StoredPhoneCase{"OwnDoubleZeroSetsTheCountry", "0039 06 1234 5678",
                                      "UK (+44)", "0612345678", "Italy (+39)", ""},
                      StoredPhoneCase{"OwnPlusOfTheBoxsCountry", "+44 20 7946 0000", "UK (+44)",
                                      "02079460000", "", ""},
                      StoredPhoneCase{"NotValidForTheCountry", "12 34", "UK (+44)", "1234", "",
                                      "Not a valid number for UK (+44)"},
                      StoredPhoneCase{"ValidElsewhereOnly", "07700 900123", "France (+33)",
                                      "07700900123", "", "Not a valid number for France (+33)"},
                      StoredPhoneCase{"NoCountryNoHint", "12 34", "", "1234", "", ""},
                      StoredPhoneCase{"EmptyNoHint", "", "UK (+44)", "", "", ""}),
    [](const ::testing::TestParamInfo<StoredPhoneCase>& info) {
        // Each case's name becomes the test's name, so names must be unique and identifier-safe.
        return std::string(info.param.name);
    });

// The binder between the editor's controls and a contact draft, and the
// draft's one-step write, over a real book.
class FieldBinderTest : public EngineFixture {
protected:
    // Ann is the only contact after this, so a cursor opened on the table sits on her. Each bound
    // field gets a getter and setter over the controls map.
    void SetUp() override {
        EngineFixture::SetUp();
        addContact(QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("Friends"),
                   {{QStringLiteral("PersonalWebpage"), QStringLiteral("ann.example")},
                    {QStringLiteral("Notes"), QStringLiteral("one\r\ntwo")}});
        table.setTableName(QStringLiteral("_contacts"));
        table.open();
        for (const Field f : {Field::Firstname, Field::Lastname, Field::PersonalWebpage}) {
            binder.bind(
                f, [this, f] { return controls.value(f); },
                [this, f](const QString& text) { controls[f] = text; });
        }
        // A control that shows line breaks its own way, as a text box does.
        binder.bind(
            Field::Notes, [this] { return controls.value(Field::Notes); },
            [this](const QString& text) {
                // The control holds "one\ntwo" while the book holds "one\r\ntwo"; a later check
                // shows the difference alone does not count as a change.
                controls[Field::Notes] = QString(text).replace(QStringLiteral("\r\n"), "\n");
            });
    }

    // A cursor of its own opened on the first record, which is Ann here, so it shows committed
    // data, not the fixture cursor's buffer.
    QVariant stored(const QString& field) {
        TableCursor fresh(db);
        fresh.setTableName(QStringLiteral("_contacts"));
        fresh.open();
        return fresh.value(field);
    }

    QMap<Field, QString> controls;
    FieldBinder binder;
};

TEST_F(FieldBinderTest, LoadsTheDraftOfTheCurrentContact) {
    binder.load(ContactDraft::of(table));
    EXPECT_EQ(controls.value(Field::Firstname), QStringLiteral("Ann"));
    EXPECT_EQ(controls.value(Field::PersonalWebpage), QStringLiteral("ann.example"));
}

TEST_F(FieldBinderTest, WritesOnlyChangedFieldsInOneStep) {
    ContactDraft draft = ContactDraft::of(table);
    binder.load(draft);
    controls[Field::Lastname] = QStringLiteral("Lee-Smith");
    controls[Field::PersonalWebpage] = QString();
    // Storing only updates the draft; the book keeps "Lee" until write.
    binder.store(draft);
    EXPECT_EQ(stored(QStringLiteral("Lastname")), QVariant(QStringLiteral("Lee")));
    draft.write(table);
    EXPECT_EQ(table.state(), CursorState::Browse);
    EXPECT_EQ(stored(QStringLiteral("Lastname")), QVariant(QStringLiteral("Lee-Smith")));
    EXPECT_EQ(stored(QStringLiteral("Firstname")), QVariant(QStringLiteral("Ann")));
    // Compared as a string, so a cleared field may be stored as null or empty.
    EXPECT_EQ(stored(QStringLiteral("PersonalWebpage")).toString(), QString());
    // Untouched, so written back neither as the control shows it nor as empty.
    EXPECT_EQ(stored(QStringLiteral("Notes")), QVariant(QStringLiteral("one\r\ntwo")));
    // A field never set stays null rather than becoming an empty string.
    EXPECT_TRUE(stored(QStringLiteral("PersonalCity")).isNull());
}

TEST_F(FieldBinderTest, NewContactLoadsBlankControlsAndInsertsOnWrite) {
    // Ann is loaded first so that loading the new draft must blank her values, not leave them in
    // the controls.
    binder.load(ContactDraft::of(table));
    ContactDraft draft = ContactDraft::newContact(QStringLiteral("Work"));
    binder.load(draft);
    EXPECT_TRUE(controls.value(Field::Firstname).isEmpty());
    EXPECT_TRUE(controls.value(Field::PersonalWebpage).isEmpty());
    controls[Field::Firstname] = QStringLiteral("Bo");
    binder.store(draft);
    draft.setBirthday(QDate(1990, 5, 17));
    draft.write(table);
    // Two records now, and the cursor is left on the inserted one.
    EXPECT_EQ(table.recordCount(), 2);
    EXPECT_EQ(table.text(QStringLiteral("CategorieName")), QStringLiteral("Work"));
    EXPECT_EQ(table.text(QStringLiteral("Firstname")), QStringLiteral("Bo"));
    EXPECT_EQ(ContactDraft::of(table).birthday(), QDate(1990, 5, 17));
}

// Blanks around a typed value are dropped as import drops them, so that an
// exported contact read back is the same one; notes keep theirs, and a
// value of blanks alone is no value.
TEST_F(FieldBinderTest, BlanksAroundTypedValuesAreDroppedAsImportDropsThem) {
    // A no-break space, a tab and an ideographic space all count as blanks, while the double blank
    // inside "Foo  Bar" is kept.
    const struct {
        Field field;
        const char* typed;
        const char* kept;
    } cases[] = {
        {Field::Firstname, "  Bo ", "Bo"},
        {Field::Lastname, "\u00a0Lee\t", "Lee"},
        {Field::PersonalHomePhone, " 555 0101 ", "555 0101"},
        {Field::PersonalEmail1, "bo@example.org ", "bo@example.org"},
        {Field::PersonalWebpage, " https://bo.example", "https://bo.example"},
        {Field::BusinessCompany, "Foo  Bar\u3000", "Foo  Bar"},
        {Field::PersonalCity, "   ", ""},
        {Field::Notes, "  indented\n", "  indented\n"},
    };
    ContactDraft draft = ContactDraft::newContact(QStringLiteral("Work"));
    for (const auto& c : cases)
        draft.setText(c.field, QString::fromUtf8(c.typed));
    draft.write(table);
    TableCursor fresh(db);
    fresh.setTableName(QStringLiteral("_contacts"));
    fresh.open();
    ASSERT_TRUE(fresh.locate(QStringLiteral("Firstname"), QStringLiteral("Bo"), false));
    for (const auto& c : cases)
        EXPECT_EQ(fresh.value(fieldName(c.field)).toString(), QString::fromUtf8(c.kept)) << c.typed;
    // A city of blanks alone is stored as null, not as an empty string.
    EXPECT_TRUE(fresh.isNull(fieldName(Field::PersonalCity)));
}

TEST_F(FieldBinderTest, ContactWithoutANameIsRefusedWithTheMessage) {
    ContactDraft draft = ContactDraft::newContact(QStringLiteral("Work"));
    // The message stands while both names are empty; one name is enough to clear it.
    EXPECT_EQ(draft.problem(), QStringLiteral("Enter at least First name or Last Name"));
    draft.setText(Field::Lastname, QStringLiteral("Lee"));
    EXPECT_EQ(draft.problem(), std::nullopt);
}

TEST_F(FieldBinderTest, TooLongTextIsRefusedNotCutAndTheCursorIsLeftBrowsing) {
    ContactDraft draft = ContactDraft::of(table);
    // 51 characters are refused whole: write throws, the cursor returns to Browse and the stored
    // name stays "Lee".
    draft.setText(Field::Lastname, QString(51, QLatin1Char('x')));
    EXPECT_THROW(draft.write(table), DbError);
    EXPECT_EQ(table.state(), CursorState::Browse);
    EXPECT_EQ(stored(QStringLiteral("Lastname")), QVariant(QStringLiteral("Lee")));
}

// The draft is taken from Ann, and then the cursor is moved to Cy. The assert confirms Cy is first
// in the ParNom order before the write is tried.
TEST_F(FieldBinderTest, DraftOfAnotherContactIsNotWrittenOverTheCurrentOne) {
    ContactDraft draft = ContactDraft::of(table);
    addContact(QStringLiteral("Cy"), QStringLiteral("Ames"));
    table.close();
    table.setIndexName(QStringLiteral("ParNom"));
    table.open();
    table.first();
    ASSERT_EQ(table.text(QStringLiteral("Firstname")), QStringLiteral("Cy"));
    draft.setText(Field::Lastname, QStringLiteral("Changed"));
    EXPECT_THROW(draft.write(table), DbError);
    EXPECT_EQ(table.text(QStringLiteral("Lastname")), QStringLiteral("Ames"));
}

// The editor's rows name every field a user types, each once, as the table
// spells it but for case; the fields left out are those the editor writes
// itself or that no one edits.
TEST_F(FieldBinderTest, EditorRowsBindEveryTypedFieldOnce) {
    // Names are counted case-insensitively. More than one use fails, and a column with none is
    // collected in table order. The final size check then shows the bound list has no name outside
    // the table.
    const QStringList bound = ContactFieldRows::boundFields();
    QStringList unbound;
    for (const QString& field : db.fieldNames(QStringLiteral("_contacts"))) {
        const qsizetype uses = std::count_if(bound.begin(), bound.end(), [&](const QString& b) {
            return b.compare(field, Qt::CaseInsensitive) == 0;
        });
        EXPECT_LE(uses, 1) << field.toStdString();
        if (uses == 0) unbound << field;
    }
    EXPECT_EQ(unbound, (QStringList{"id", "PersonalPhoneCode", "Notes", "Birthday", "Categorie",
                                    "CategorieName", "BusinessPhoneCode"}));
    EXPECT_EQ(bound.size(), db.fieldNames(QStringLiteral("_contacts")).size() - unbound.size());
}
