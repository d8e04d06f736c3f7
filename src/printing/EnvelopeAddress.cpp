/*
 * Builds a contact's postal address from a fixed list of fields for each kind of envelope,
 * personal or business. Each line joins its fields' texts with single blanks, and
 * composeEnvelopeAddress joins the lines with CR LF. labelAddressLines splits that same text
 * again, then tidies it for a label.
 */
#include "EnvelopeAddress.h"

#include "store/ContactFields.h"

#include <QStringList>

namespace adrelo {

namespace {

using F = Field;

// One line of the block: fields joined by single blanks.
struct Line {
    QList<Field> fields;
};

const QList<Line>& linesOf(EnvelopeKind kind) {
    // Both lists are built once, on the first call, and are shared by every later call.
    static const QList<Line> personal{
        {{F::Firstname, F::Lastname}}, {{F::PersonalAddress1}},
        {{F::PersonalAddress2}},       {{F::PersonalCity, F::PersonalState, F::PersonalZip}},
        {{F::PersonalCountry}},
    };
    static const QList<Line> business{
        {{F::Firstname, F::Lastname}}, {{F::BusinessCompany}},
        {{F::BusinessDepartment}},     {{F::BusinessAddress1}},
        {{F::BusinessAddress2}},       {{F::BusinessCity, F::BusinessState, F::BusinessZip}},
        {{F::BusinessCountry}},
    };
    return kind == EnvelopeKind::Personal ? personal : business;
}

} // namespace

QString composeEnvelopeAddress(EnvelopeKind kind, const FieldText& field) {
    QStringList lines;
    for (const Line& line : linesOf(kind)) {
        QStringList parts;
        for (const Field f : line.fields)
            parts << field(fieldName(f));
        lines << parts.join(u' ');
    }
    return lines.join(QStringLiteral("\r\n"));
}

QStringList labelAddressLines(EnvelopeKind kind, const FieldText& field) {
    QStringList lines;
    // A personal address with an empty second street line and an empty state gives an empty line
    // and "city  zip" here; on the label the empty line is left out and the line becomes "city
    // zip".
    for (const QString& line : composeEnvelopeAddress(kind, field).split(QStringLiteral("\r\n"))) {
        const QString tidy = line.simplified();
        if (!tidy.isEmpty()) lines << tidy;
    }
    return lines;
}

} // namespace adrelo
