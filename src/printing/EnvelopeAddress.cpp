#include "EnvelopeAddress.h"

#include <QStringList>

namespace adrelo {

namespace {

// One line of the block: fields joined by single blanks.
struct Line {
    QStringList fields;
};

const QList<Line>& linesOf(EnvelopeKind kind) {
    static const QList<Line> personal{
        {{"Firstname", "Lastname"}}, {{"PersonalAddress1"}},
        {{"PersonalAddress2"}},      {{"PersonalCity", "PersonalState", "PersonalZip"}},
        {{"PersonalCountry"}},
    };
    static const QList<Line> business{
        {{"Firstname", "Lastname"}}, {{"BusinessCompany"}},
        {{"BusinessDepartment"}},    {{"BusinessAddress1"}},
        {{"BusinessAddress2"}},      {{"BusinessCity", "BusinessState", "BusinessZip"}},
        {{"BusinessCountry"}},
    };
    return kind == EnvelopeKind::Personal ? personal : business;
}

} // namespace

QString composeEnvelopeAddress(EnvelopeKind kind, const FieldText& field) {
    QStringList lines;
    for (const Line& line : linesOf(kind)) {
        QStringList parts;
        for (const QString& name : line.fields)
            parts << field(name);
        lines << parts.join(u' ');
    }
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace adrelo
