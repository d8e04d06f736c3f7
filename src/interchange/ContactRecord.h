#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <optional>

namespace adrelo {

// The contact columns that carry data, in table order; `id` and `Categorie`
// are left out (the engine fills the one, nothing uses the other) and the
// birthday is held apart as a date-time value.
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
};
constexpr int kFieldCount = int(Field::BusinessCountry) + 1;

// One contact as import and export see it. An empty text stands for a null
// field: no file format tells the two apart.
struct ContactRecord {
    std::array<QString, kFieldCount> text;
    std::optional<double> birthday;

    QString& operator[](Field f) { return text[size_t(f)]; }
    const QString& operator[](Field f) const { return text[size_t(f)]; }

    // A digest of every field, equal for contacts whose fields are all equal.
    QByteArray identity() const;
    bool operator==(const ContactRecord& other) const;
};

// Most characters each field holds, as the engine reports them; 0: no limit.
using FieldWidths = std::array<int, kFieldCount>;

class ContactFields {
public:
    // The column name, as created in the table.
    static QString name(Field f);
    // The caption used for the field in Notes lines, e.g. "Home phone".
    static QString caption(Field f);
    // The field of a column name, ignoring letter case.
    static std::optional<Field> byName(const QString& name);
    static Field at(int i) { return Field(i); }
};

} // namespace adrelo
