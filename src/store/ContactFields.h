#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <span>

namespace adrelo {

// The contact columns. The text columns that carry data come first, in table
// order, so that a record of them is an array indexed by Field; the birthday,
// the row key and the unused group number follow.
enum class Field : int {
    Firstname,
    Lastname,
    PersonalPhoneCode,
    PersonalHomePhone,
    PersonalMobilePhone,
    PersonalEmail1,
    PersonalEmail2,
    PersonalWebpage,
    PersonalAddress1,
    PersonalAddress2,
    PersonalCity,
    PersonalState,
    PersonalZip,
    PersonalCountry,
    Notes,
    CategorieName,
    BusinessPhoneCode,
    BusinessPhone1,
    BusinessPhone2,
    BusinessExt,
    BusinessMobile,
    BusinessFax,
    BusinessEmail,
    BusinessWebPage,
    BusinessTitle,
    BusinessDepartment,
    BusinessCompany,
    BusinessAddress1,
    BusinessAddress2,
    BusinessCity,
    BusinessState,
    BusinessZip,
    BusinessCountry,
    Birthday,
    Id,
    Categorie,
};
// The text fields, Firstname to BusinessCountry: what import and export carry.
constexpr int kTextFieldCount = int(Field::BusinessCountry) + 1;
constexpr int kColumnCount = int(Field::Categorie) + 1;

enum class FieldKind { Key, Text, Name, CallingCode, Phone, Email, Web, Memo, Date, Group, Number };
enum class FieldSide { None, Personal, Business };

// Everything the program knows of one contact column, in one place.
struct FieldSpec {
    Field field;
    // As the table creates it.
    const char* column;
    // The name every other place uses for it, where that differs from the
    // column (stored layouts, filters, control names); null: the column.
    const char* name;
    FieldKind kind;
    FieldSide side;
    // The column's type in the contacts script; for varchar the most
    // characters it holds, which editors and import cap input at.
    const char* sqlType;
    int width;
    // How import and export notes name it ("Home phone").
    const char* caption;
    // Its label on the card and the printed book ("Home Phone : "); null:
    // shown there under no label of its own.
    const char* cardLabel;
    // Shown on the card and the book together with the field before it
    // (the second address line).
    bool continuesLine;
    // Its place in the grid's first layout (1-based; 0: not offered) and the
    // title the column gets there.
    int gridPlace;
    const char* gridTitle;
    // Its place among the searched columns (1-based; 0: not searched).
    int searchPlace;
    // The vCard property and TYPE values it is written as (null: none, or
    // written by a rule of its own: names, addresses, the group).
    const char* vcardProperty;
    const char* vcardTypes;
};

class ContactFields {
public:
    // Every column, in table order.
    static std::span<const FieldSpec> all();
    static const FieldSpec& info(Field f);

    // The column as created in the table; also the header of the CSV export.
    static QString column(Field f);
    // The name used for the field everywhere else.
    static const QString& name(Field f);
    static QString caption(Field f);
    static int width(Field f);
    // The field of a name, matching its column or its other name, ignoring
    // letter case.
    static std::optional<Field> byName(const QString& name);
    // The same, for the text fields alone (what a record of them holds).
    static std::optional<Field> textFieldByName(const QString& name);
    static Field at(int i) { return Field(i); }

    // The searched fields, in the order the search names them.
    static const QList<Field>& searched();
    // The fields the grid offers at first, in their first order.
    static const QList<Field>& gridDefaults();
    // The fields the card and the book show for a side, in order, without the
    // lines that continue the one before.
    static QList<Field> labelled(FieldSide side);
    // The line that continues `f` on the card (the second address line).
    static std::optional<Field> continuation(Field f);
    // The calling-code field of a side.
    static Field callingCode(FieldSide side);
    // The phone fields of a side, in table order.
    static QList<Field> phones(FieldSide side);
    // Whether blanks before and after a value are dropped wherever it is
    // entered, by the editor and by import alike, so that a contact typed
    // and the same contact read back are equal. Notes keep theirs; group
    // names and calling codes are chosen from lists, not typed.
    static bool trimsOuterBlanks(Field f);
};

// Short for the name of a field, for look-ups by name on cursors and queries.
inline const QString& fieldName(Field f) {
    return ContactFields::name(f);
}

} // namespace adrelo
