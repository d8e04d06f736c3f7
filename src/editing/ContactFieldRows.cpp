/*
 * Holds the contact editor's layout as constant tables: a Name frame, then a personal and a
 * business side. Each side is a list of captioned frames, and each row gives a field, its caption
 * and its place on the line, plus an optional width cap, digits flag and spoken name. Both tables
 * are function-local statics, built on the first call and shared by reference for the rest of the
 * run. boundFields walks the same tables in the same order as they are declared.
 */
#include "ContactFieldRows.h"

namespace adrelo {

namespace {
// Width cap in pixels, by FieldRow::width, given only to the business Ext edit so it stays short
// beside Phone 1.
constexpr int kNarrow = 90;
constexpr auto Left = FieldPlace::Left;
constexpr auto Right = FieldPlace::Right;
constexpr auto Line = FieldPlace::Line;
using F = Field;
const QString kSecondLine = QStringLiteral("Address, second line");
} // namespace

const FieldFrame& ContactFieldRows::names() {
    static const FieldFrame frame{QStringLiteral("Name"),
                                  {{F::Firstname, QStringLiteral("First"), Left},
                                   {F::Lastname, QStringLiteral("Last "), Right}}};
    return frame;
}

const QList<ContactSide>& ContactFieldRows::sides() {
    // Rows are aggregate-initialised in FieldRow's member order: field, caption, place, width,
    // digitsOnly, spoken. A row that stops early keeps the defaults: a full line, no cap, not
    // digits-only and no spoken name. A Left row followed by a Right row, as State and Zip, share
    // one line.
    static const QList<ContactSide> sides{
        {QStringLiteral("Personal"),
         FieldSide::Personal,
         false,
         {{QStringLiteral("Phones"),
           {{F::PersonalHomePhone, QStringLiteral("Home"), Line, 0, true},
            {F::PersonalMobilePhone, QStringLiteral("Mobile"), Line, 0, true}}},
          {QStringLiteral("Internet"),
           {{F::PersonalEmail1, QStringLiteral("EMail")},
            {F::PersonalEmail2, QStringLiteral("Add Email")},
            {F::PersonalWebpage, QStringLiteral("WebPage")}}},
          {QStringLiteral("Address"),
           {{F::PersonalAddress1, QStringLiteral("Address ")},
            {F::PersonalAddress2, QStringLiteral(" "), Line, 0, false, kSecondLine},
            {F::PersonalCity, QStringLiteral("City")},
            {F::PersonalState, QStringLiteral("State/Province"), Left},
            {F::PersonalZip, QStringLiteral("Zip/Postal CODE"), Right},
            {F::PersonalCountry, QStringLiteral("Country")}}}}},
        {QStringLiteral("Business"),
         FieldSide::Business,
         true,
         {{QStringLiteral("Phones"),
           {{F::BusinessPhone1, QStringLiteral("Phone 1"), Left, 0, true},
            {F::BusinessExt, QStringLiteral("Ext_"), Right, kNarrow},
            {F::BusinessPhone2, QStringLiteral("Phone 2"), Line, 0, true},
            {F::BusinessMobile, QStringLiteral("Mobile"), Line, 0, true},
            {F::BusinessFax, QStringLiteral("Fax")}}},
          {QStringLiteral("Internet"),
           {{F::BusinessEmail, QStringLiteral("Email")},
            {F::BusinessWebPage, QStringLiteral("WebPage")}}},
          {QStringLiteral("Address"),
           {{F::BusinessTitle, QStringLiteral("Title")},
            {F::BusinessDepartment, QStringLiteral("Department")},
            {F::BusinessCompany, QStringLiteral("Company")},
            {F::BusinessAddress1, QStringLiteral("Address")},
            {F::BusinessAddress2, QStringLiteral(" "), Line, 0, false, kSecondLine},
            {F::BusinessCity, QStringLiteral("City")},
            {F::BusinessState, QStringLiteral("State/Province"), Left},
            {F::BusinessZip, QStringLiteral("Zip/Postal Code"), Right},
            {F::BusinessCountry, QStringLiteral("Country")}}}}},
    };
    return sides;
}

QStringList ContactFieldRows::boundFields() {
    // Name rows come first, then each side's frames in turn. The calling-code boxes have no row,
    // so their fields are not in this list.
    QStringList fields;
    for (const FieldRow& row : names().rows)
        fields << fieldName(row.field);
    for (const ContactSide& side : sides())
        for (const FieldFrame& frame : side.frames)
            for (const FieldRow& row : frame.rows)
                fields << fieldName(row.field);
    return fields;
}

} // namespace adrelo
