/*
 * Checks the ContactFields table: that a new book's contacts table is built from it field by
 * field, and that its helpers find fields by name, choose the searched fields, and group address
 * lines and phones.
 */
#include "store/ContactFields.h"
#include "EngineFixture.h"
#include "store/TableInfo.h"

using namespace adrelo;

using ContactFieldsTest = EngineFixture;

// A new book is created from the field table: every field stands in the
// contacts table at its place, under its column name, with its width.
TEST_F(ContactFieldsTest, NewBookHoldsEveryFieldInTableOrderWithItsWidth) {
    const TableInfo& info = db.tableInfo(QStringLiteral("_contacts"));
    // The table must have exactly kColumnCount columns, so no column exists that is missing from
    // the field table.
    ASSERT_EQ(info.fields.size(), kColumnCount);
    int place = 0;
    for (const FieldSpec& f : ContactFields::all()) {
        SCOPED_TRACE(f.column);
        // place counts up through all(), so the n-th field must be the n-th column, with the name
        // and width its FieldSpec gives.
        EXPECT_EQ(info.fields[place].name, QString::fromLatin1(f.column));
        EXPECT_EQ(info.fieldIndex(ContactFields::name(f.field)), place);
        EXPECT_EQ(db.fieldWidth(QStringLiteral("_contacts"), ContactFields::name(f.field)),
                  f.width);
        ++place;
    }
}

TEST(ContactFields, NamesFindTheirFieldIgnoringCase) {
    EXPECT_EQ(ContactFields::byName(QStringLiteral("PersonalWebpage")), Field::PersonalWebpage);
    EXPECT_EQ(ContactFields::byName(QStringLiteral("personalwebPAGE")), Field::PersonalWebpage);
    EXPECT_EQ(ContactFields::byName(QStringLiteral("Birthday")), Field::Birthday);
    // Birthday is a field, but not a text field, so textFieldByName gives nothing for it.
    EXPECT_EQ(ContactFields::textFieldByName(QStringLiteral("Birthday")), std::nullopt);
    // A name that is not a field gives nullopt rather than an error.
    EXPECT_EQ(ContactFields::byName(QStringLiteral("Nickname")), std::nullopt);
    // Every field's name must lead back to that same field.
    for (const FieldSpec& f : ContactFields::all())
        EXPECT_EQ(ContactFields::byName(ContactFields::name(f.field)), f.field) << f.column;
}

// The search covers 26 text fields, and never the ones it is known to leave out.
TEST(ContactFields, SearchLeavesOutSecondAddressLinesNotesDatesAndCodes) {
    const QList<Field>& searched = ContactFields::searched();
    // 26 fields are searched; the loop checks that none of the eight listed fields is among them.
    EXPECT_EQ(searched.size(), 26);
    for (const Field f : {Field::PersonalAddress2, Field::BusinessAddress2, Field::Notes,
                          Field::Birthday, Field::BusinessExt, Field::PersonalPhoneCode,
                          Field::BusinessPhoneCode, Field::CategorieName})
        EXPECT_FALSE(searched.contains(f)) << ContactFields::column(f).toStdString();
}

TEST(ContactFields, AddressesContinueOnTheirSecondLine) {
    EXPECT_EQ(ContactFields::continuation(Field::PersonalAddress1), Field::PersonalAddress2);
    EXPECT_EQ(ContactFields::continuation(Field::BusinessAddress1), Field::BusinessAddress2);
    EXPECT_EQ(ContactFields::continuation(Field::PersonalCity), std::nullopt);
    // The second personal address line carries no label of its own in the Personal list.
    EXPECT_FALSE(ContactFields::labelled(FieldSide::Personal).contains(Field::PersonalAddress2));
    // The business phones come in this fixed order: two phones, then the mobile, then the fax.
    EXPECT_EQ(ContactFields::phones(FieldSide::Business),
              (QList<Field>{Field::BusinessPhone1, Field::BusinessPhone2, Field::BusinessMobile,
                            Field::BusinessFax}));
}
