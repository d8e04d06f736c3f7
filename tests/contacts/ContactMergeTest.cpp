/*
 * Checks how duplicate contacts are merged, first as plain MergeContact values and then against a
 * database. The value tests build contacts whose text slots are indexed by Field, ask
 * ContactMerge::choices for the fields the user must settle, and pass those choices to
 * ContactMerge::merged. The database tests follow the order the app needs: add contacts, let
 * DuplicateFinder pick a set, read that set's ids, merge, then write with the same ids. After
 * that, the first id holds the result and the rest are gone. They also cover photos, a write that
 * fails, and pairs the user keeps apart.
 */
#include "contacts/ContactMerge.h"
#include "EngineFixture.h"
#include "TestImages.h"
#include "contacts/DuplicateFinder.h"
#include "store/DateValue.h"
#include "store/PhotoDecoder.h"
#include "store/PhotoStore.h"

#include <QDate>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace adrelo;

namespace {

// Fields not listed keep the default empty QString, so a contact built with an empty list, as in
// the birthday test, has every text slot empty.
MergeContact contact(qint64 id, std::initializer_list<std::pair<Field, const char*>> fields) {
    MergeContact c;
    c.id = id;
    for (const auto& [field, value] : fields)
        c.text[size_t(field)] = QString::fromUtf8(value);
    return c;
}

// Reads the same slot that contact() fills, casting the Field to size_t to index the text array.
QString field(const MergeContact& c, Field f) {
    return c.text[size_t(f)];
}

// The two disagree on the group, yet no choice is offered: the first contact's id and group win
// outright, and a field only the second has is copied across.
TEST(ContactMerge, TheFirstKeepsItsGroupAndTakesWhatItLacks) {
    const QList<MergeContact> set = {
        contact(1, {{Field::Firstname, "Ada"}, {Field::CategorieName, "Friends"}}),
        contact(2, {{Field::Firstname, "Ada"},
                    {Field::CategorieName, "Work"},
                    {Field::BusinessCompany, "Engines Ltd"}})};
    const MergeContact merged = ContactMerge::merged(set, ContactMerge::choices(set));
    EXPECT_EQ(merged.id, 1);
    EXPECT_EQ(field(merged, Field::CategorieName), QStringLiteral("Friends"));
    EXPECT_EQ(field(merged, Field::BusinessCompany), QStringLiteral("Engines Ltd"));
    EXPECT_TRUE(ContactMerge::choices(set).isEmpty());
}

// Both contacts have notes and differ in city. Notes are joined rather than offered as a choice,
// so the only choice is the city, where the longer value is preselected.
TEST(ContactMerge, WhereTheyDisagreeTheFullestStaysAndTheRestGoesToNotes) {
    const QList<MergeContact> set = {
        contact(1,
                {{Field::Firstname, "Ada"}, {Field::PersonalCity, "Lon"}, {Field::Notes, "one"}}),
        contact(
            2,
            {{Field::Firstname, "Ada"}, {Field::PersonalCity, "London"}, {Field::Notes, "two"}})};
    const QList<MergeChoice> choices = ContactMerge::choices(set);
    ASSERT_EQ(choices.size(), 1);
    EXPECT_EQ(choices[0].field, Field::PersonalCity);
    // Index 1 is the second contact, whose "London" is longer than "Lon".
    EXPECT_EQ(choices[0].chosen, 1);
    const MergeContact merged = ContactMerge::merged(set, choices);
    EXPECT_EQ(field(merged, Field::PersonalCity), QStringLiteral("London"));
    // Notes are joined with CRLF in contact order, then the losing city is appended under its
    // caption: "one", "two", then the caption plus ": Lon".
    EXPECT_EQ(field(merged, Field::Notes), QStringLiteral("one\r\ntwo\r\n") +
                                               ContactFields::caption(Field::PersonalCity) +
                                               QStringLiteral(": Lon"));
}

// The user's pick holds; a second address takes a free e-mail field.
TEST(ContactMerge, ASecondEmailTakesAFreeEmailField) {
    const QList<MergeContact> set = {
        contact(1, {{Field::PersonalEmail1, "ada@home.example"}}),
        contact(2, {{Field::PersonalEmail1, "ada.lovelace@work.example"}})};
    QList<MergeChoice> choices = ContactMerge::choices(set);
    ASSERT_EQ(choices.size(), 1);
    choices[0].chosen = 0;
    const MergeContact merged = ContactMerge::merged(set, choices);
    EXPECT_EQ(field(merged, Field::PersonalEmail1), QStringLiteral("ada@home.example"));
    // With PersonalEmail2 free, the address not picked moves there instead of into the notes,
    // which stay empty.
    EXPECT_EQ(field(merged, Field::PersonalEmail2), QStringLiteral("ada.lovelace@work.example"));
    EXPECT_EQ(field(merged, Field::Notes), QString());
}

// Young and YOUNG count as one value, so merged needs no choices and keeps the first contact's
// spelling.
TEST(ContactMerge, ValuesThatDifferInCaseAloneAreOne) {
    const QList<MergeContact> set = {contact(1, {{Field::Lastname, "Young"}}),
                                     contact(2, {{Field::Lastname, "YOUNG"}})};
    EXPECT_TRUE(ContactMerge::choices(set).isEmpty());
    const MergeContact merged = ContactMerge::merged(set, {});
    EXPECT_EQ(field(merged, Field::Lastname), QStringLiteral("Young"));
    EXPECT_EQ(field(merged, Field::Notes), QString());
}

// Birthdays are not offered as a choice: the first one stays and the other survives only as a note
// line.
TEST(ContactMerge, ASecondBirthdayGoesToNotes) {
    MergeContact a = contact(1, {});
    MergeContact b = contact(2, {});
    a.birthday = DateValue::fromDate(QDate(1815, 12, 10));
    b.birthday = DateValue::fromDate(QDate(1816, 12, 10));
    const MergeContact merged = ContactMerge::merged({a, b}, {});
    EXPECT_EQ(merged.birthday, a.birthday);
    EXPECT_TRUE(field(merged, Field::Notes).startsWith(QStringLiteral("Birthday: ")));
}

// Gives these tests the database, table and contact helpers of EngineFixture.
class ContactMergeBook : public EngineFixture {};

// The third contact differs from the first only in case, so the finder forms one set of two and
// Bob is left out of it.
TEST_F(ContactMergeBook, WritesTheFirstAndDeletesTheOthersInOneStep) {
    addContact(QStringLiteral("Ada"), QStringLiteral("Lovelace"), QStringLiteral("Friends"),
               {{QStringLiteral("PersonalEmail1"), QStringLiteral("ada@example.org")}});
    addContact(QStringLiteral("Bob"), QStringLiteral("Brown"));
    addContact(QStringLiteral("ada"), QStringLiteral("LOVELACE"), QStringLiteral("Work"),
               {{QStringLiteral("BusinessCompany"), QStringLiteral("Engines Ltd")}});
    const QList<DuplicateSet> sets = DuplicateFinder::find(DuplicateFinder::candidates(db));
    ASSERT_EQ(sets.size(), 1);
    const QList<qint64> ids = sets[0].ids;
    const QList<MergeContact> contacts = ContactMerge::read(db, ids);
    ASSERT_EQ(contacts.size(), 2);
    // The ids passed to write must be the set the contacts were read from; the first of them is
    // the one kept.
    ContactMerge::write(db, ids, ContactMerge::merged(contacts, ContactMerge::choices(contacts)));

    table.setTableName(QStringLiteral("_contacts"));
    table.setIndexName(QStringLiteral("ParNom"));
    table.open();
    // Only Bob and the merged Ada remain, read through the ParNom index.
    EXPECT_EQ(firstNames(table), (QStringList{"Bob", "Ada"})); // in name order
    // value(0) yields an empty contact if the kept row is missing, so a lost row shows up as
    // failed field checks instead of an out-of-range access.
    const MergeContact kept = ContactMerge::read(db, {ids[0]}).value(0);
    EXPECT_EQ(field(kept, Field::BusinessCompany), QStringLiteral("Engines Ltd"));
    EXPECT_EQ(field(kept, Field::CategorieName), QStringLiteral("Friends"));
    EXPECT_EQ(field(kept, Field::PersonalEmail1), QStringLiteral("ada@example.org"));
}

// Deleting the others takes their photos with them: the kept contact takes
// the first one when it has none of its own, and keeps its own otherwise.
struct PhotoCase {
    const char* name;
    bool keptHasOne;
    bool otherHasOne;
    const char* expected; // "kept", "other" or "" for none
};

// Runs the photo test once per PhotoCase, on top of the database fixture.
class ContactMergePhotos : public ContactMergeBook,
                           public ::testing::WithParamInterface<PhotoCase> {};

TEST_P(ContactMergePhotos, TheMergedContactKeepsAPhoto) {
    const PhotoCase& c = GetParam();
    addContact(QStringLiteral("Ada"), QStringLiteral("Lovelace"));
    addContact(QStringLiteral("Ada"), QStringLiteral("Lovelace"));
    const QList<qint64> ids = DuplicateFinder::find(DuplicateFinder::candidates(db)).value(0).ids;
    ASSERT_EQ(ids.size(), 2);
    // Two images of different size and colour, so the equality check below can tell which photo
    // survived.
    const ContactPhoto kept =
        PhotoDecoder::decode(test::encodedImage(20, 20, "png", Qt::red)).photo;
    const ContactPhoto other =
        PhotoDecoder::decode(test::encodedImage(30, 30, "png", Qt::blue)).photo;
    PhotoStore photos(db);
    // Photos are put before the contacts are read, so read and write find them in the store.
    if (c.keptHasOne) photos.put(ids[0], kept);
    if (c.otherHasOne) photos.put(ids[1], other);
    const QList<MergeContact> contacts = ContactMerge::read(db, ids);
    ContactMerge::write(db, ids, ContactMerge::merged(contacts, ContactMerge::choices(contacts)));
    const QString expected = QString::fromLatin1(c.expected);
    const ContactPhoto want = expected == u"kept"    ? kept
                              : expected == u"other" ? other
                                                     : ContactPhoto();
    // ids[0] is the kept contact, so its photo must match the case's expectation, while the
    // deleted one must have none.
    EXPECT_EQ(photos.photo(ids[0]), want);
    EXPECT_TRUE(photos.photo(ids[1]).isNull());
}

// All four combinations of which contact has a photo; the name lambda turns each case's name into
// the test's suffix.
INSTANTIATE_TEST_SUITE_P(Cases, ContactMergePhotos,
                         ::testing::Values(PhotoCase{"OnlyTheOther", false, true, "other"},
                                           PhotoCase{"Both", true, true, "kept"},
                                           PhotoCase{"OnlyTheKept", true, false, "kept"},
                                           PhotoCase{"Neither", false, false, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// A trigger makes any delete on _contacts abort, so the write cannot complete, and both contacts
// must then be as before.
TEST_F(ContactMergeBook, AFailedMergeLeavesEveryContact) {
    addContact(QStringLiteral("Ada"), QStringLiteral("Lovelace"));
    addContact(QStringLiteral("Ada"), QStringLiteral("Lovelace"), QStringLiteral("Friends"),
               {{QStringLiteral("PersonalCity"), QStringLiteral("London")}});
    ASSERT_EQ(sqlite3_exec(db.handle(),
                           "create trigger refuse before delete on _contacts "
                           "begin select raise(abort, 'refused'); end",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    const QList<qint64> ids = DuplicateFinder::find(DuplicateFinder::candidates(db)).value(0).ids;
    ASSERT_EQ(ids.size(), 2);
    const QList<MergeContact> contacts = ContactMerge::read(db, ids);
    // Merging without choices would still copy London from the second contact into the first.
    EXPECT_ANY_THROW(ContactMerge::write(db, ids, ContactMerge::merged(contacts, {})));
    const QList<MergeContact> after = ContactMerge::read(db, ids);
    ASSERT_EQ(after.size(), 2);
    // An empty city on the first contact shows that no part of the failed write remained.
    EXPECT_EQ(field(after[0], Field::PersonalCity), QString());
}

// keepApart records the pair so that notDuplicates returns it, and a finder given that set no
// longer reports the two.
TEST_F(ContactMergeBook, PairsKeptApartAreRememberedAndNotFoundAgain) {
    addContact(QStringLiteral("Ada"), QStringLiteral("Lovelace"));
    addContact(QStringLiteral("Ada"), QStringLiteral("Lovelace"));
    const QList<qint64> ids = DuplicateFinder::find(DuplicateFinder::candidates(db)).value(0).ids;
    ASSERT_EQ(ids.size(), 2);
    ContactMerge::keepApart(db, ids);
    ContactMerge::keepApart(db, ids); // twice is once
    QSet<DuplicateFinder::Pair> apart;
    for (const auto& pair : ContactMerge::notDuplicates(db))
        apart.insert(pair);
    // Two calls with the same ids still leave a single pair.
    EXPECT_EQ(apart.size(), 1);
    EXPECT_TRUE(DuplicateFinder::find(DuplicateFinder::candidates(db), apart).isEmpty());
}

} // namespace
