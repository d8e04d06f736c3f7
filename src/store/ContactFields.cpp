/*
 * Holds one constant table, kTable, with a row for each contact column, and answers every field
 * question from it: column and other names, kind, side, width, caption, card label, continuation
 * lines, grid order and search order. The rows are in table order, which differs from the Field
 * enum: Id is first here but 34th in the enum. A second compile-time array, kIndex, therefore maps
 * each Field to its row. Ordered lists such as the searched fields and the default grid columns
 * are built by sorting the rows' 1-based places. They are cached in function-local statics on
 * first use.
 */
#include "ContactFields.h"

#include <algorithm>
#include <array>

namespace adrelo {

namespace {

using K = FieldKind;
using S = FieldSide;
using F = Field;

// One line per column, in table order:
// field, column, other name, kind, side, type, width, caption, card label,
// continues the line before, grid place, grid title, search place, vCard
// property and types.
// clang-format off
constexpr std::array<FieldSpec, kColumnCount> kTable{{
    {F::Id, "id", nullptr, K::Key, S::None, "Autoinc", 0, "Id", nullptr, false, 0, nullptr, 0, nullptr, nullptr},
    {F::Firstname, "Firstname", nullptr, K::Name, S::None, "varchar(100)", 100, "First name", nullptr, false, 1, "Firstname", 1, nullptr, nullptr},
    {F::Lastname, "Lastname", nullptr, K::Name, S::None, "varchar(50)", 50, "Last name", nullptr, false, 2, "Lastname", 2, nullptr, nullptr},
    {F::PersonalPhoneCode, "PersonalPhoneCode", nullptr, K::CallingCode, S::Personal, "varchar(40)", 40, "Country phone code", nullptr, false, 0, nullptr, 0, nullptr, nullptr},
    {F::PersonalHomePhone, "PersonalHomePhone", nullptr, K::Phone, S::Personal, "varchar(30)", 30, "Home phone", "Home Phone : ", false, 3, "Phone No", 8, "TEL", "home,voice"},
    {F::PersonalMobilePhone, "PersonalMobilePhone", nullptr, K::Phone, S::Personal, "varchar(30)", 30, "Mobile", "Mobile : ", false, 4, "Cell", 9, "TEL", "cell"},
    {F::PersonalEmail1, "PersonalEmail1", nullptr, K::Email, S::Personal, "varchar(100)", 100, "E-mail", "EMail : ", false, 5, "Email", 3, "EMAIL", "home"},
    {F::PersonalEmail2, "PersonalEmail2", nullptr, K::Email, S::Personal, "varchar(100)", 100, "Second e-mail", "Add Email : ", false, 6, "Add. EMail", 4, "EMAIL", "home"},
    {F::PersonalWebpage, "PersonalWebpage", "PersonalWebPage", K::Web, S::Personal, "varchar(50)", 50, "Web page", "WebPage : ", false, 7, "Web Page", 5, "URL", "home"},
    {F::PersonalAddress1, "PersonalAddress1", nullptr, K::Text, S::Personal, "varchar(60)", 60, "Address", "Address : ", false, 8, "Address", 10, nullptr, nullptr},
    {F::PersonalAddress2, "PersonalAddress2", nullptr, K::Text, S::Personal, "varchar(60)", 60, "Address, second line", nullptr, true, 0, nullptr, 0, nullptr, nullptr},
    {F::PersonalCity, "PersonalCity", nullptr, K::Text, S::Personal, "varchar(50)", 50, "City", "City : ", false, 9, "City", 11, nullptr, nullptr},
    {F::PersonalState, "PersonalState", nullptr, K::Text, S::Personal, "varchar(50)", 50, "State/Province", "State/Prov. : ", false, 10, "State/Province", 12, nullptr, nullptr},
    {F::PersonalZip, "PersonalZip", nullptr, K::Text, S::Personal, "varchar(10)", 10, "Zip/Postal code", "Zip : ", false, 11, "Zip/Postal Code", 13, nullptr, nullptr},
    {F::PersonalCountry, "PersonalCountry", nullptr, K::Text, S::Personal, "varchar(25)", 25, "Country", "Country : ", false, 12, "Country", 26, nullptr, nullptr},
    {F::Notes, "Notes", nullptr, K::Memo, S::None, "Memo", 0, "Notes", nullptr, false, 0, nullptr, 0, "NOTE", nullptr},
    {F::Birthday, "Birthday", nullptr, K::Date, S::None, "datetime", 0, "Birthday", nullptr, false, 13, "Birthday", 0, "BDAY", nullptr},
    {F::Categorie, "Categorie", nullptr, K::Number, S::None, "integer", 0, "Group number", nullptr, false, 0, nullptr, 0, nullptr, nullptr},
    {F::CategorieName, "CategorieName", nullptr, K::Group, S::None, "varchar(100)", 100, "Group", nullptr, false, 0, nullptr, 0, "CATEGORIES", nullptr},
    {F::BusinessPhoneCode, "BusinessPhoneCode", nullptr, K::CallingCode, S::Business, "varchar(40)", 40, "Business country phone code", nullptr, false, 0, nullptr, 0, nullptr, nullptr},
    {F::BusinessPhone1, "BusinessPhone1", nullptr, K::Phone, S::Business, "varchar(30)", 30, "Business phone", "Phone1 : ", false, 17, "Bus. Phone 1", 17, "TEL", "work,voice"},
    {F::BusinessPhone2, "BusinessPhone2", nullptr, K::Phone, S::Business, "varchar(30)", 30, "Business phone 2", "Phone2 : ", false, 19, "Bus. Phone 2", 18, "TEL", "work,voice"},
    {F::BusinessExt, "BusinessExt", nullptr, K::Text, S::Business, "varchar(10)", 10, "Extension", nullptr, false, 18, "Ext", 0, nullptr, nullptr},
    {F::BusinessMobile, "BusinessMobile", nullptr, K::Phone, S::Business, "varchar(30)", 30, "Business mobile", "Mobile : ", false, 20, "Bus. Cell", 19, "TEL", "work,cell"},
    {F::BusinessFax, "BusinessFax", nullptr, K::Phone, S::Business, "varchar(30)", 30, "Fax", "Fax : ", false, 21, "Fax", 20, "TEL", "work,fax"},
    {F::BusinessEmail, "BusinessEmail", nullptr, K::Email, S::Business, "varchar(100)", 100, "Business e-mail", "EMail : ", false, 22, "Bus. Email", 6, "EMAIL", "work"},
    {F::BusinessWebPage, "BusinessWebPage", nullptr, K::Web, S::Business, "varchar(100)", 100, "Company web page", "WebPage : ", false, 23, "Company Web Page", 7, "URL", "work"},
    {F::BusinessTitle, "BusinessTitle", nullptr, K::Text, S::Business, "varchar(50)", 50, "Title", "Title : ", false, 14, "Title", 14, "TITLE", nullptr},
    {F::BusinessDepartment, "BusinessDepartment", nullptr, K::Text, S::Business, "varchar(50)", 50, "Department", "Department : ", false, 16, "Department", 16, nullptr, nullptr},
    {F::BusinessCompany, "BusinessCompany", nullptr, K::Text, S::Business, "varchar(50)", 50, "Company", "Company : ", false, 15, "Company", 15, nullptr, nullptr},
    {F::BusinessAddress1, "BusinessAddress1", nullptr, K::Text, S::Business, "varchar(100)", 100, "Company address", "Address : ", false, 24, "Company Address", 21, nullptr, nullptr},
    {F::BusinessAddress2, "BusinessAddress2", nullptr, K::Text, S::Business, "varchar(100)", 100, "Company address, second line", nullptr, true, 0, nullptr, 0, nullptr, nullptr},
    {F::BusinessCity, "BusinessCity", nullptr, K::Text, S::Business, "varchar(50)", 50, "Company city", "City : ", false, 25, "Company City", 22, nullptr, nullptr},
    {F::BusinessState, "BusinessState", nullptr, K::Text, S::Business, "varchar(50)", 50, "Company state/province", "State/Prov. : ", false, 26, "Company State/Province", 23, nullptr, nullptr},
    {F::BusinessZip, "BusinessZip", nullptr, K::Text, S::Business, "varchar(10)", 10, "Company zip/postal code", "Zip : ", false, 27, "Company Zip/Postal Code", 24, nullptr, nullptr},
    {F::BusinessCountry, "BusinessCountry", nullptr, K::Text, S::Business, "varchar(100)", 100, "Company country", "Country : ", false, 28, "Company Country", 25, nullptr, nullptr},
}};
// clang-format on

// Where each field stands in kTable.
constexpr std::array<int, kColumnCount> tableIndex() {
    // The index starts all zero, and each row writes only its own Field's slot, so kTable must
    // hold each Field exactly once. If a Field were missing, its slot would stay 0 and point at
    // the Id row. For example, kTable[0] is Id, so index[34] = 0; kTable[1] is Firstname, so
    // index[0] = 1.
    std::array<int, kColumnCount> index{};
    for (int i = 0; i < kColumnCount; ++i)
        index[size_t(kTable[size_t(i)].field)] = i;
    return index;
}
// Because tableIndex() is constexpr and kIndex is constexpr, the map is computed at compile time.
constexpr std::array<int, kColumnCount> kIndex = tableIndex();

// Takes a pointer to an int member of FieldSpec, so one routine serves both gridPlace and
// searchPlace. Rows whose place is 0 are left out. Sorting the (place, field) pairs orders the
// fields by place. For gridPlace this puts BusinessExt (18) between BusinessPhone1 (17) and
// BusinessPhone2 (19), although in the table it follows Phone2.
QList<Field> byPlace(int FieldSpec::*place) {
    QList<std::pair<int, Field>> placed;
    for (const FieldSpec& info : kTable)
        if (info.*place > 0) placed.append({info.*place, info.field});
    std::sort(placed.begin(), placed.end());
    QList<Field> out;
    for (const auto& [unused, field] : placed)
        out << field;
    return out;
}

} // namespace

std::span<const FieldSpec> ContactFields::all() {
    return kTable;
}

// Goes through kIndex because kTable is in table order, not enum order. For example,
// info(Field::Id) reads kIndex[34], which is 0, so it returns the first row.
const FieldSpec& ContactFields::info(Field f) {
    return kTable[size_t(kIndex[size_t(f)])];
}

QString ContactFields::column(Field f) {
    return QString::fromLatin1(info(f).column);
}

// The names are converted once into an array indexed by Field and returned by reference, so a
// caller can keep the reference. A row's other name wins where one is set: PersonalWebpage gives
// "PersonalWebPage"; every other row gives its column.
const QString& ContactFields::name(Field f) {
    static const std::array<QString, kColumnCount> names = [] {
        std::array<QString, kColumnCount> out;
        for (const FieldSpec& i : kTable)
            out[size_t(i.field)] = QString::fromLatin1(i.name ? i.name : i.column);
        return out;
    }();
    return names[size_t(f)];
}

QString ContactFields::caption(Field f) {
    return QString::fromLatin1(info(f).caption);
}

int ContactFields::width(Field f) {
    return info(f).width;
}

// Tests the rows in table order, the column first and then the other name, ignoring case; the
// first match wins. PersonalWebpage's two names differ only in case, so either spelling finds it.
// A name that matches no row gives nullopt.
std::optional<Field> ContactFields::byName(const QString& name) {
    for (const FieldSpec& i : kTable) {
        if (name.compare(QLatin1String(i.column), Qt::CaseInsensitive) == 0) return i.field;
        if (i.name && name.compare(QLatin1String(i.name), Qt::CaseInsensitive) == 0) return i.field;
    }
    return std::nullopt;
}

// Relies on the text fields being the first kTextFieldCount enum values, 33 of them, ending with
// BusinessCountry. For example, "birthday" matches Field::Birthday, which is 33; 33 is not below
// 33, so the result is nullopt. Id and Categorie are rejected the same way.
std::optional<Field> ContactFields::textFieldByName(const QString& name) {
    const std::optional<Field> f = byName(name);
    if (f && int(*f) < kTextFieldCount) return f;
    return std::nullopt;
}

const QList<Field>& ContactFields::searched() {
    // Built on the first call. The order follows searchPlace, not table order: BusinessEmail (6)
    // comes before PersonalHomePhone (8).
    static const QList<Field> fields = byPlace(&FieldSpec::searchPlace);
    return fields;
}

const QList<Field>& ContactFields::gridDefaults() {
    static const QList<Field> fields = byPlace(&FieldSpec::gridPlace);
    return fields;
}

// Walks kTable in table order and keeps the rows of the side that have a card label. Calling codes
// and second address lines have no label, so they drop out. For Personal the result is HomePhone,
// MobilePhone, Email1, Email2, Webpage, Address1, City, State, Zip and Country.
QList<Field> ContactFields::labelled(FieldSide side) {
    QList<Field> out;
    for (const FieldSpec& i : kTable)
        if (i.side == side && i.cardLabel) out << i.field;
    return out;
}

// Looks only at the row right after f's row. For example, PersonalAddress1 is at row 9, and row 10
// is PersonalAddress2, which has continuesLine set. For the last row, BusinessCountry at 35, next
// is 36, which is out of range, so the result is nullopt.
std::optional<Field> ContactFields::continuation(Field f) {
    const int next = kIndex[size_t(f)] + 1;
    if (next < kColumnCount && kTable[size_t(next)].continuesLine)
        return kTable[size_t(next)].field;
    return std::nullopt;
}

Field ContactFields::callingCode(FieldSide side) {
    // Any side other than Business, None included, gives the personal calling code.
    return side == FieldSide::Business ? Field::BusinessPhoneCode : Field::PersonalPhoneCode;
}

// Personal gives HomePhone and MobilePhone. Business gives Phone1, Phone2, Mobile and Fax;
// BusinessExt is of kind Text, so it is not included.
QList<Field> ContactFields::phones(FieldSide side) {
    QList<Field> out;
    for (const FieldSpec& i : kTable)
        if (i.side == side && i.kind == FieldKind::Phone) out << i.field;
    return out;
}

bool ContactFields::trimsOuterBlanks(Field f) {
    // The kinds not listed here (Key, CallingCode, Memo, Date, Group and Number) keep their
    // blanks.
    switch (info(f).kind) {
    case FieldKind::Text:
    case FieldKind::Name:
    case FieldKind::Phone:
    case FieldKind::Email:
    case FieldKind::Web:
        return true;
    default:
        return false;
    }
}

} // namespace adrelo
