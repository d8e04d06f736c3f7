#include "ContactFieldRows.h"

namespace adrelo {

namespace {
constexpr int kNarrow = 90;
constexpr auto Left = FieldPlace::Left;
constexpr auto Right = FieldPlace::Right;
constexpr auto Line = FieldPlace::Line;
const QString kSecondLine = QStringLiteral("Address, second line");
} // namespace

const FieldFrame& ContactFieldRows::names() {
    static const FieldFrame frame{QStringLiteral("Name"),
                                  {{QStringLiteral("Firstname"), QStringLiteral("First"), Left},
                                   {QStringLiteral("Lastname"), QStringLiteral("Last "), Right}}};
    return frame;
}

const QList<ContactSide>& ContactFieldRows::sides() {
    static const QList<ContactSide> sides{
        {QStringLiteral("Personal"),
         false,
         {{QStringLiteral("Phones"),
           {{QStringLiteral("PersonalHomePhone"), QStringLiteral("Home"), Line, 0, true},
            {QStringLiteral("PersonalMobilePhone"), QStringLiteral("Mobile"), Line, 0, true}}},
          {QStringLiteral("Internet"),
           {{QStringLiteral("PersonalEmail1"), QStringLiteral("EMail")},
            {QStringLiteral("PersonalEmail2"), QStringLiteral("Add Email")},
            {QStringLiteral("PersonalWebPage"), QStringLiteral("WebPage")}}},
          {QStringLiteral("Address"),
           {{QStringLiteral("PersonalAddress1"), QStringLiteral("Address ")},
            {QStringLiteral("PersonalAddress2"), QStringLiteral(" "), Line, 0, false, kSecondLine},
            {QStringLiteral("PersonalCity"), QStringLiteral("City")},
            {QStringLiteral("PersonalState"), QStringLiteral("State/Province"), Left},
            {QStringLiteral("PersonalZip"), QStringLiteral("Zip/Postal CODE"), Right},
            {QStringLiteral("PersonalCountry"), QStringLiteral("Country")}}}}},
        {QStringLiteral("Business"),
         true,
         {{QStringLiteral("Phones"),
           {{QStringLiteral("BusinessPhone1"), QStringLiteral("Phone 1"), Left, 0, true},
            {QStringLiteral("BusinessExt"), QStringLiteral("Ext_"), Right, kNarrow},
            {QStringLiteral("BusinessPhone2"), QStringLiteral("Phone 2"), Line, 0, true},
            {QStringLiteral("BusinessMobile"), QStringLiteral("Mobile"), Line, 0, true},
            {QStringLiteral("BusinessFax"), QStringLiteral("Fax")}}},
          {QStringLiteral("Internet"),
           {{QStringLiteral("BusinessEmail"), QStringLiteral("Email")},
            {QStringLiteral("BusinessWebPage"), QStringLiteral("WebPage")}}},
          {QStringLiteral("Address"),
           {{QStringLiteral("BusinessTitle"), QStringLiteral("Title")},
            {QStringLiteral("BusinessDepartment"), QStringLiteral("Department")},
            {QStringLiteral("BusinessCompany"), QStringLiteral("Company")},
            {QStringLiteral("BusinessAddress1"), QStringLiteral("Adrdress")},
            {QStringLiteral("BusinessAddress2"), QStringLiteral(" "), Line, 0, false, kSecondLine},
            {QStringLiteral("BusinessCity"), QStringLiteral("City")},
            {QStringLiteral("BusinessState"), QStringLiteral("State/Province"), Left},
            {QStringLiteral("BusinessZip"), QStringLiteral("Zip/Postal Code"), Right},
            {QStringLiteral("BusinessCountry"), QStringLiteral("Country")}}}}},
    };
    return sides;
}

QStringList ContactFieldRows::boundFields() {
    QStringList fields;
    for (const FieldRow& row : names().rows)
        fields << row.field;
    for (const ContactSide& side : sides())
        for (const FieldFrame& frame : side.frames)
            for (const FieldRow& row : frame.rows)
                fields << row.field;
    return fields;
}

} // namespace adrelo
