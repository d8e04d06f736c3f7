#include "LabelledFields.h"

namespace adrelo {

namespace {

constexpr LabelledField kPersonalFields[] = {
    {"PersonalHomePhone", "Home Phone : "},
    {"PersonalMobilePhone", "Mobile : "},
    {"PersonalEmail1", "EMail : "},
    {"PersonalEmail2", "Add Email : "},
    {"PersonalWebpage", "WebPage : "},
    {"PersonalAddress1", "Address : ", "PersonalAddress2"},
    {"PersonalCity", "City : "},
    {"PersonalState", "State/Prov. : "},
    {"PersonalZip", "Zip : "},
    {"PersonalCountry", "Country : "},
};

constexpr LabelledField kBusinessFields[] = {
    {"BusinessPhone1", "Phone1 : "},   {"BusinessPhone2", "Phone2 : "},
    {"BusinessMobile", "Mobile : "},   {"BusinessFax", "Fax : "},
    {"BusinessEmail", "EMail : "},     {"BusinessWebPage", "WebPage : "},
    {"BusinessTitle", "Title : "},     {"BusinessDepartment", "Department : "},
    {"BusinessCompany", "Company : "}, {"BusinessAddress1", "Address : ", "BusinessAddress2"},
    {"BusinessCity", "City : "},       {"BusinessState", "State/Prov. : "},
    {"BusinessZip", "Zip : "},         {"BusinessCountry", "Country : "},
};

} // namespace

std::span<const LabelledField> personalLabelledFields() {
    return kPersonalFields;
}

std::span<const LabelledField> businessLabelledFields() {
    return kBusinessFields;
}

} // namespace adrelo
