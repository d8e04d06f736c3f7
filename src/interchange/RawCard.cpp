/*
 * Escapes, unescapes and splits vCard property values, and formats import problems as text. A
 * CardProperty keeps its value escaped in raw. text(), components() and listValues() unescape it
 * whole, or split it at ';' or ',' first, so an escaped separator never splits a value. make() and
 * makeStructured() escape on the way in.
 */
#include "RawCard.h"

namespace adrelo {

QString ImportProblem::text() const {
    // A line of 0 or less means the file as a whole, so no line number is printed.
    if (line <= 0) return QStringLiteral("%1: %2").arg(file, message);
    return QStringLiteral("%1, line %2: %3").arg(file).arg(line).arg(message);
}

bool CardProperty::hasType(QStringView type) const {
    for (const QString& t : types)
        if (t == type) return true;
    return false;
}

QString CardProperty::text() const {
    // Most values hold no escape: they are shared, not copied.
    if (!raw.contains(u'\\')) return raw;
    return unescape(raw);
}

QStringList CardProperty::components() const {
    return split(raw, u';');
}

QStringList CardProperty::listValues() const {
    return split(raw, u',');
}

QString CardProperty::escape(const QString& text) {
    QString out;
    out.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        switch (c.unicode()) {
        case u'\\':
            out += QLatin1String("\\\\");
            break;
        case u',':
            out += QLatin1String("\\,");
            break;
        case u';':
            out += QLatin1String("\\;");
            break;
        // A CR LF pair and a lone CR both become a single \n, so "a\r\nb" escapes to "a\nb" with a
        // literal backslash and n.
        case u'\r':
            if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
            out += QLatin1String("\\n");
            break;
        case u'\n':
            out += QLatin1String("\\n");
            break;
        default:
            out += c;
        }
    }
    return out;
}

QString CardProperty::unescape(QStringView raw) {
    if (!raw.contains(u'\\')) return raw.toString();
    QString out;
    out.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw[i];
        // A backslash at the very end has nothing to escape and is kept as is.
        if (c != u'\\' || i + 1 == raw.size()) {
            out += c;
            continue;
        }
        const QChar n = raw[++i];
        // Both \n and \N stand for a line break; \: is also accepted when reading, though escape()
        // never writes it.
        if (n == u'n' || n == u'N')
            out += u'\n';
        else if (n == u',' || n == u';' || n == u'\\' || n == u':')
            out += n;
        else {
            // Not an escape at all: keep the backslash, as in "C:\Users".
            out += c;
            out += n;
        }
    }
    return out;
}

// A backslash skips the character after it, so "a\;b;c" splits at ';' into "a;b" and "c"; each
// part is unescaped only after the split. An empty value gives one empty part.
QStringList CardProperty::split(QStringView raw, QChar separator) {
    QStringList parts;
    qsizetype start = 0;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] == u'\\') {
            ++i;
            continue;
        }
        if (raw[i] == separator) {
            parts << unescape(raw.mid(start, i - start));
            start = i + 1;
        }
    }
    parts << unescape(raw.mid(start));
    return parts;
}

CardProperty CardProperty::make(const QString& name, const QStringList& types,
                                const QString& value) {
    CardProperty p;
    p.name = name;
    p.types = types;
    p.raw = escape(value);
    return p;
}

CardProperty CardProperty::makeStructured(const QString& name, const QStringList& types,
                                          const QStringList& parts) {
    CardProperty p;
    p.name = name;
    p.types = types;
    QStringList escaped;
    // Each part is escaped before the join, so a ';' inside a part cannot become a separator.
    for (const QString& part : parts)
        escaped << escape(part);
    p.raw = escaped.join(u';');
    return p;
}

} // namespace adrelo
