#include "ContactRecord.h"

#include <QCryptographicHash>
#include <cmath>

namespace adrelo {

namespace {

struct FieldNames {
    const char* column;
    const char* caption;
};

// clang-format off
const std::array<FieldNames, kFieldCount> kFields{{
    {"Firstname", "First name"},
    {"Lastname", "Last name"},
    {"PersonalPhoneCode", "Country phone code"},
    {"PersonalHomePhone", "Home phone"},
    {"PersonalMobilePhone", "Mobile"},
    {"PersonalEmail1", "E-mail"},
    {"PersonalEmail2", "Second e-mail"},
    {"PersonalWebpage", "Web page"},
    {"PersonalAddress1", "Address"},
    {"PersonalAddress2", "Address, second line"},
    {"PersonalCity", "City"},
    {"PersonalState", "State/Province"},
    {"PersonalZip", "Zip/Postal code"},
    {"PersonalCountry", "Country"},
    {"Notes", "Notes"},
    {"CategorieName", "Group"},
    {"BusinessPhoneCode", "Business country phone code"},
    {"BusinessPhone1", "Business phone"},
    {"BusinessPhone2", "Business phone 2"},
    {"BusinessExt", "Extension"},
    {"BusinessMobile", "Business mobile"},
    {"BusinessFax", "Fax"},
    {"BusinessEmail", "Business e-mail"},
    {"BusinessWebPage", "Company web page"},
    {"BusinessTitle", "Title"},
    {"BusinessDepartment", "Department"},
    {"BusinessCompany", "Company"},
    {"BusinessAddress1", "Company address"},
    {"BusinessAddress2", "Company address, second line"},
    {"BusinessCity", "Company city"},
    {"BusinessState", "Company state/province"},
    {"BusinessZip", "Company zip/postal code"},
    {"BusinessCountry", "Company country"},
}};
// clang-format on

} // namespace

QByteArray ContactRecord::identity() const {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const QString& t : text) {
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(t.constData()), t.size() * 2));
        hash.addData(QByteArrayView("\0\1", 2)); // keeps "ab","c" apart from "a","bc"
    }
    // Birthdays equal to the millisecond are equal: files hold no finer time.
    const qint64 ms = birthday ? qint64(std::llround(*birthday * 86400000.0)) : -1;
    hash.addData(QByteArrayView(reinterpret_cast<const char*>(&ms), sizeof ms));
    hash.addData(QByteArrayView(birthday ? "b" : "n", 1));
    return hash.result();
}

bool ContactRecord::operator==(const ContactRecord& other) const {
    return identity() == other.identity();
}

QString ContactFields::name(Field f) {
    return QString::fromLatin1(kFields[size_t(f)].column);
}

QString ContactFields::caption(Field f) {
    return QString::fromLatin1(kFields[size_t(f)].caption);
}

std::optional<Field> ContactFields::byName(const QString& name) {
    for (int i = 0; i < kFieldCount; ++i)
        if (name.compare(QLatin1String(kFields[size_t(i)].column), Qt::CaseInsensitive) == 0)
            return Field(i);
    return std::nullopt;
}

} // namespace adrelo
