/*
 * Turns a contact record into the card's ordered list of styled runs. The name comes first in
 * 12-point bold, then the Personal and Business sections, where each non-empty field becomes an
 * italic label and a bold italic value, then the notes when there are any. A Composer reads every
 * field through the caller's FieldText and cuts any text beyond kShownCharacters. sample composes
 * the same card from typical texts for each field kind, and plainText joins the runs' texts.
 */
#include "ContactCard.h"

#include "contacts/LabelledFields.h"
#include "store/ContactFields.h"

namespace adrelo {

namespace {

const QString kBreak = QStringLiteral("\r\n");
// Lines the second address line up under the first, after "Address : ".
const QString kAddressIndent(17, QLatin1Char(' '));

// A text of megabytes would hang the card's layout: it shows the start.
QString shown(const QString& text) {
    if (text.size() <= ContactCard::kShownCharacters) return text;
    qsizetype keep = ContactCard::kShownCharacters;
    // A cut between the halves of a surrogate pair would leave a lone high surrogate, so the cut
    // moves back one character and the whole pair is counted as left out.
    if (text[keep - 1].isHighSurrogate()) --keep;
    // For example, a text of 10005 characters keeps 10000 and ends with "… (5 more characters)".
    return text.left(keep) + QStringLiteral("\u2026 (%1 more characters)").arg(text.size() - keep);
}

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

    // An empty FieldText reads every field as empty, so the card then holds only the name line (a
    // lone space) and the two section headings.
    QString read(Field f) const { return m_field ? shown(m_field(fieldName(f))) : QString(); }

    void addFields(const QList<LabelledField>& fields) {
        for (const LabelledField& f : fields) {
            const QString value = read(f.field);
            // Blanks count as content; only a truly empty text is left out.
            if (value.isEmpty()) continue;
            m_runs << italicRun(f.label);
            // A field with a second line writes both lines into one value run, the second indented
            // under the first; an empty second line still leaves its indent and break.
            if (f.secondLine)
                m_runs << valueRun(value + kBreak + kAddressIndent + read(*f.secondLine) + kBreak);
            else
                m_runs << valueRun(value + kBreak);
        }
    }

    QList<CardRun>& runs() { return m_runs; }

private:
    // Held by reference: the FieldText given to the constructor must outlive the Composer.
    const FieldText& m_field;
    QList<CardRun> m_runs;
};

} // namespace

QList<CardRun> ContactCard::compose(const FieldText& field) {
    Composer c(field);
    c.runs() << CardRun{c.read(Field::Firstname) + QLatin1Char(' ') + c.read(Field::Lastname) +
                            kBreak,
                        12, true, false, CardColour::Heading};
    c.runs() << headingRun(QStringLiteral("(Personal)") + kBreak);
    c.addFields(personalLabelledFields());
    c.runs() << headingRun(QStringLiteral("(Business)") + kBreak);
    c.addFields(businessLabelledFields());

    const QString notes = c.read(Field::Notes);
    if (!notes.isEmpty()) {
        // Notes get a blank line before their heading, and unlike the other values they are italic
        // but not bold.
        c.runs() << headingRun(kBreak + QStringLiteral("(Notes)") + kBreak);
        c.runs() << italicRun(notes + kBreak);
    }
    return c.runs();
}

QList<CardRun> ContactCard::sample() {
    const FieldText typical = [](const QString& name) {
        const std::optional<Field> field = ContactFields::byName(name);
        // A name ContactFields does not know reads as empty, so its field drops out of the sample.
        if (!field) return QString();
        switch (ContactFields::info(*field).kind) {
        case FieldKind::Name:
            return *field == Field::Firstname ? QStringLiteral("Maximiliana")
                                              : QStringLiteral("Nuñez-Fernández");
        case FieldKind::Phone:
            return QStringLiteral("020 7946 0000");
        case FieldKind::Email:
            return QStringLiteral("maxi.nunez@example.org");
        case FieldKind::Web:
            return QStringLiteral("https://www.example.org");
        case FieldKind::Date:
            return QStringLiteral("12/05/1980");
        case FieldKind::Memo:
            return QStringLiteral("Met at the conference");
        case FieldKind::CallingCode:
            return QStringLiteral("UK (+44)");
        // Every other kind gets a street-like text.
        default:
            return QStringLiteral("Hauptstraße 123");
        }
    };
    return compose(typical);
}

QString ContactCard::plainText(const QList<CardRun>& runs) {
    QString text;
    for (const CardRun& run : runs)
        text += run.text;
    return text;
}

} // namespace adrelo
