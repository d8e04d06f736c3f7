#include "ContactCard.h"

namespace adrelo {

namespace {

const QString kBreak = QStringLiteral("\r\n");
// Lines the second address line up under the first, after "Address : ".
const QString kAddressIndent(17, QLatin1Char(' '));

struct LabelledField {
    const char* field;
    const char* label;
    // Shown indented under the value; only address lines have one.
    const char* secondLine = nullptr;
};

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

CardRun headingRun(const QString& text) {
    return {text, 8, false, true, CardColour::Heading};
}
CardRun italicRun(const QString& text) {
    return {text, 8, false, true, CardColour::Body};
}
CardRun valueRun(const QString& text) {
    return {text, 8, true, true, CardColour::Body};
}

class Composer {
public:
    explicit Composer(const FieldText& field) : m_field(field) {}

    QString read(const char* name) const {
        return m_field ? m_field(QString::fromLatin1(name)) : QString();
    }

    void addFields(const LabelledField* begin, const LabelledField* end) {
        for (auto it = begin; it != end; ++it) {
            const QString value = read(it->field);
            // Blanks count as content; only a truly empty text is left out.
            if (value.isEmpty()) continue;
            m_runs << italicRun(QString::fromLatin1(it->label));
            if (it->secondLine)
                m_runs << valueRun(value + kBreak + kAddressIndent + read(it->secondLine) + kBreak);
            else
                m_runs << valueRun(value + kBreak);
        }
    }

    QList<CardRun>& runs() { return m_runs; }

private:
    const FieldText& m_field;
    QList<CardRun> m_runs;
};

} // namespace

QList<CardRun> ContactCard::compose(const FieldText& field) {
    Composer c(field);
    c.runs() << CardRun{c.read("Firstname") + QLatin1Char(' ') + c.read("Lastname") + kBreak, 12,
                        true, false, CardColour::Heading};
    c.runs() << headingRun(QStringLiteral("(Personal)") + kBreak);
    c.addFields(std::begin(kPersonalFields), std::end(kPersonalFields));
    c.runs() << headingRun(QStringLiteral("(Business)") + kBreak);
    c.addFields(std::begin(kBusinessFields), std::end(kBusinessFields));

    const QString notes = c.read("Notes");
    if (!notes.isEmpty()) {
        c.runs() << headingRun(kBreak + QStringLiteral("(Notes)") + kBreak);
        c.runs() << italicRun(notes + kBreak);
    }
    return c.runs();
}

QString ContactCard::plainText(const QList<CardRun>& runs) {
    QString text;
    for (const CardRun& run : runs)
        text += run.text;
    return text;
}

} // namespace adrelo
