/*
 * Parses vCard 2.1, 3.0 and 4.0 text into RawCard values handed to a sink, and returns the
 * problems it met. Lines yields physical lines with a one-line look-ahead. Reader::run joins
 * folded and quoted-printable continuations into logical lines. handle() splits each line at its
 * first unquoted colon into name, parameters and value, tracking BEGIN/END, VERSION, nested 2.1
 * agent cards and base64 bodies that run over the following lines. Values go into
 * CardProperty::raw still escaped, after base64, quoted-printable and charset decoding. A card's
 * first photo is kept as base64, and other pictures are only counted. Problems past
 * VCardReader::kMaxProblems are counted into one closing message.
 */
#include "VCardReader.h"

#include "TextDecoder.h"

#include <algorithm>

namespace adrelo {

// Names compared with a known length: a u"" literal is measured at each use.
using namespace Qt::StringLiterals;

namespace {

// Physical lines of the text, with their numbers, one look-ahead.
class Lines {
public:
    explicit Lines(QStringView text) : m_text(text) {}

    bool atEnd() const { return m_pos >= m_text.size(); }
    int number() const { return m_number; } // of the line last taken
    // The look-ahead is kept: a folded card peeks at every line it takes.
    QStringView peek() {
        // The cached line is valid only while m_pos has not moved; take() moves it, so the next
        // peek reads afresh.
        if (m_peekedAt != m_pos) {
            const auto [line, next] = lineAt(m_pos);
            m_peeked = line;
            m_peekedNext = next;
            m_peekedAt = m_pos;
        }
        return m_peeked;
    }
    // Returns the line and moves past its line end; number() then gives this line's number,
    // counted from 1.
    QStringView take() {
        const QStringView line = peek();
        m_pos = m_peekedNext;
        ++m_number;
        return line;
    }

private:
    // A line ends at CR, LF or CR LF, and a CR LF pair counts as one break; the line is returned
    // without its end, together with the position after it. "A\r\nB" at 0 gives "A" and 3.
    std::pair<QStringView, qsizetype> lineAt(qsizetype pos) const {
        qsizetype end = pos;
        while (end < m_text.size() && m_text[end] != u'\n' && m_text[end] != u'\r')
            ++end;
        qsizetype next = end;
        if (next < m_text.size()) {
            if (m_text[next] == u'\r' && next + 1 < m_text.size() && m_text[next + 1] == u'\n')
                next += 2;
            else
                ++next;
        }
        return {m_text.mid(pos, end - pos), next};
    }

    QStringView m_text;
    qsizetype m_pos = 0;
    int m_number = 0;
    qsizetype m_peekedAt = -1;
    QStringView m_peeked;
    qsizetype m_peekedNext = 0;
};

// Properties whose base64 values are binary data, not text.
bool isBinaryProperty(const QString& name) {
    return name == "PHOTO"_L1 || name == "LOGO"_L1 || name == "SOUND"_L1 || name == "KEY"_L1;
}

// Any character that is not hex gives -1, which the quoted-printable decoder treats as a broken
// sequence.
int hexValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    return -1;
}

// Index of the first ':' outside a quoted parameter value, or -1.
qsizetype valueColon(QStringView line) {
    // Each quote toggles quoting, so a colon inside a quoted parameter value is passed over and
    // the value starts at the colon after it.
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == u'"')
            quoted = !quoted;
        else if (line[i] == u':' && !quoted)
            return i;
    }
    return -1;
}

// Splits at a separator outside double quotes, as a property's header is.
class QuotedSplitter {
public:
    QuotedSplitter(QStringView s, QChar sep) : m_s(s), m_sep(sep) {}

    // Yields every part, including empty ones and the last. After the final part m_pos is one past
    // the end and the next call returns false, so "TEL;TYPE=cell" yields "TEL" and then
    // "TYPE=cell".
    bool next(QStringView* part) {
        if (m_pos > m_s.size()) return false;
        bool quoted = false;
        qsizetype i = m_pos;
        for (; i < m_s.size(); ++i) {
            if (m_s[i] == u'"')
                quoted = !quoted;
            else if (m_s[i] == m_sep && !quoted)
                break;
        }
        *part = m_s.mid(m_pos, i - m_pos);
        m_pos = i + 1;
        return true;
    }

private:
    QStringView m_s;
    QChar m_sep;
    qsizetype m_pos = 0;
};

// Strips one pair of surrounding quotes after trimming; a single quote stays.
QStringView unquote(QStringView v) {
    v = v.trimmed();
    if (v.size() >= 2 && v.front() == u'"' && v.back() == u'"') v = v.mid(1, v.size() - 2);
    return v;
}

// Only ASCII letters, digits, '-' and '_' are allowed: "X-ABLABEL" passes, while an empty name or
// one with a space does not.
bool validName(QStringView name) {
    if (name.isEmpty()) return false;
    for (QChar c : name)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'-' && c != u'_') return false;
    return true;
}

bool isAscii(QStringView s) {
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// ASCII-only case changes, so matching against the known names never depends on locale or Unicode
// case rules.
char16_t asciiUpper(char16_t c) {
    return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c;
}

char16_t asciiLower(char16_t c) {
    return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
}

// True when `s`, its ASCII letters cased by `fold`, is `known`.
template <char16_t (*fold)(char16_t)> bool sameFolded(QStringView s, QStringView known) {
    // known must already be in the target case, which is upper case for the name table and lower
    // case for the word table.
    if (s.size() != known.size()) return false;
    for (qsizetype i = 0; i < s.size(); ++i)
        if (fold(s[i].unicode()) != known[i].unicode()) return false;
    return true;
}

// The words nearly every card repeats are shared strings, not one allocation
// per property. Anything else is cased as before, Unicode rules and all.
QString upperName(QStringView name) {
    // A static table, so a name that matches returns an implicitly shared copy of one string
    // instead of a new allocation.
    static const QString known[] = {QStringLiteral("BEGIN"),
                                    QStringLiteral("END"),
                                    QStringLiteral("VERSION"),
                                    QStringLiteral("FN"),
                                    QStringLiteral("N"),
                                    QStringLiteral("TEL"),
                                    QStringLiteral("EMAIL"),
                                    QStringLiteral("ADR"),
                                    QStringLiteral("ORG"),
                                    QStringLiteral("TITLE"),
                                    QStringLiteral("URL"),
                                    QStringLiteral("BDAY"),
                                    QStringLiteral("NOTE"),
                                    QStringLiteral("CATEGORIES"),
                                    QStringLiteral("UID"),
                                    QStringLiteral("PRODID"),
                                    QStringLiteral("REV"),
                                    QStringLiteral("PHOTO"),
                                    QStringLiteral("NICKNAME"),
                                    QStringLiteral("LABEL"),
                                    QStringLiteral("KIND"),
                                    QStringLiteral("X-ABLABEL"),
                                    QStringLiteral("IMPP"),
                                    QStringLiteral("X-ADRELO-BIRTHDAY"),
                                    QStringLiteral("X-ADRELO-PERSONALPHONECODE"),
                                    QStringLiteral("X-ADRELO-BUSINESSPHONECODE"),
                                    QStringLiteral("X-ADRELO-BUSINESSEXT"),
                                    QStringLiteral("X-ADRELO-GROUP-KIND")};
    // A linear search over the table; a miss builds a new upper-cased string.
    for (const QString& k : known)
        if (sameFolded<asciiUpper>(name, k)) return k;
    return name.toString().toUpper();
}

// The same sharing as upperName(), for parameter words and types.
QString lowerWord(QStringView word) {
    static const QString known[] = {QStringLiteral("cell"),
                                    QStringLiteral("work"),
                                    QStringLiteral("home"),
                                    QStringLiteral("voice"),
                                    QStringLiteral("fax"),
                                    QStringLiteral("internet"),
                                    QStringLiteral("pref"),
                                    QStringLiteral("mobile"),
                                    QStringLiteral("iphone"),
                                    QStringLiteral("main"),
                                    QStringLiteral("pager"),
                                    QStringLiteral("text"),
                                    QStringLiteral("other"),
                                    QStringLiteral("postal"),
                                    QStringLiteral("parcel"),
                                    QStringLiteral("dom"),
                                    QStringLiteral("intl"),
                                    QStringLiteral("x400"),
                                    QStringLiteral("uri"),
                                    QStringLiteral("date"),
                                    QStringLiteral("b"),
                                    QStringLiteral("base64"),
                                    QStringLiteral("quoted-printable")};
    for (const QString& k : known)
        if (sameFolded<asciiLower>(word, k)) return k;
    return word.toString().toLower();
}

class Reader {
public:
    // The sink is held by reference and must outlive run().
    Reader(QStringView text, const QString& file, const VCardReader::Sink& sink)
        : m_lines(text), m_file(file), m_sink(sink) {}

    // Each pass takes a physical line and either passes it over as part of a 2.1 base64 body, or
    // joins its continuations and handles it.
    QList<ImportProblem> run() {
        while (!m_lines.atEnd()) {
            const QStringView first = m_lines.take();
            const int lineNo = m_lines.number();
            // A 2.1 base64 body goes on over lines without a colon and ends at a blank line. Those
            // lines are appended to the photo only when it is the card's kept photo, and a line
            // with a colon ends the body and is read as a property.
            if (m_swallowBase64) {
                if (first.trimmed().isEmpty() || valueColon(first) < 0) {
                    if (first.trimmed().isEmpty()) m_swallowBase64 = false;
                    if (m_photoContinues) m_card.photoBase64 += first.trimmed().toLatin1();
                    continue;
                }
                m_swallowBase64 = false;
            }
            // Cleared on every handled line, so only the lines straight after a kept PHOTO can
            // feed it.
            m_photoContinues = false;
            if (first.trimmed().isEmpty()) continue;
            handle(logicalLine(first), lineNo);
        }
        // A card still open at the end of the text never reaches the sink; the problem points to
        // its BEGIN line.
        if (m_inCard)
            problem(m_card.line, QStringLiteral("the card that begins here has no END:VCARD; it is "
                                                "not imported"));
        if (!m_sawBegin) {
            // Not one card: a single message says more than one per line.
            m_problems = {ImportProblem{m_file, 1,
                                        QStringLiteral("no BEGIN:VCARD found: this is "
                                                       "not a vCard file")}};
            // The dropped count is cleared as well, so the single message is the whole list.
            m_dropped = 0;
        }
        // With the limit reached and 30 more problems, one last entry says "30 more lines could
        // not be read", at the line of the last of them.
        if (m_dropped > 0)
            m_problems << ImportProblem{
                m_file, m_lastLine,
                QStringLiteral("%1 more lines could not be read").arg(m_dropped)};
        return m_problems;
    }

private:
    // Only a card in progress can be 2.1; the version is "3.0" until a VERSION line says
    // otherwise.
    bool isVersion21() const { return m_inCard && m_version == "2.1"_L1; }

    // The card's first photo is kept; logos, sounds and further photos are not.
    bool keepPhoto(const QString& name, const QByteArray& base64) {
        // Pictures in agent cards and any picture after the first are refused; the caller counts
        // those as skipped.
        if (name != "PHOTO"_L1 || m_agentDepth > 0 || !m_card.photoBase64.isEmpty()) return false;
        m_card.photoBase64 = base64.trimmed();
        // 2.1 may begin the data on the next line.
        return !m_card.photoBase64.isEmpty() || isVersion21();
    }

    // The line with its continuations: a view of the text itself when it
    // was not folded, else of a buffer kept for the next folded line.
    QStringView logicalLine(QStringView first) {
        QStringView line = first;
        bool owned = false;
        // The first continuation copies the line into m_folded, which is reused between calls; the
        // view returned then points into it and is valid only until the next folded line.
        const auto own = [&] {
            if (owned) return;
            m_folded.resize(0);
            m_folded += line;
            owned = true;
        };
        while (!m_lines.atEnd()) {
            const QStringView next = m_lines.peek();
            if (!next.isEmpty() && (next[0] == u' ' || next[0] == u'\t')) {
                // 2.1 folds at a blank and keeps it; later versions drop one.
                own();
                // "NOTE:ab" followed by " cd" gives "NOTE:abcd" in 3.0 and "NOTE:ab cd" in 2.1.
                m_folded += isVersion21() ? next : next.mid(1);
                m_lines.take();
            } else if (line.endsWith(u'=') && isQuotedPrintable(line)) {
                own();
                m_folded.chop(1); // soft line break
                m_folded += next;
                m_lines.take();
            } else {
                break;
            }
            line = m_folded;
        }
        return line;
    }

    static bool isQuotedPrintable(QStringView line) {
        const qsizetype colon = valueColon(line);
        // colon > 0 because a line starting with ':' has no header. The header test is a plain
        // substring match, so it finds both ENCODING=QUOTED-PRINTABLE and the bare 2.1 form.
        return colon > 0 && line.left(colon).contains(u"QUOTED-PRINTABLE", Qt::CaseInsensitive);
    }

    void problem(int line, const QString& message) {
        // Past the limit, problems are only counted, and the line of the last one is kept for the
        // closing message.
        if (m_problems.size() >= VCardReader::kMaxProblems) {
            ++m_dropped;
            m_lastLine = line;
            return;
        }
        m_problems << ImportProblem{m_file, line, message};
    }

    void handle(QStringView line, int lineNo) {
        const qsizetype colon = valueColon(line);
        if (colon < 0) {
            problem(lineNo, m_inCard ? QStringLiteral("not a property (no \":\")")
                                     : QStringLiteral("text outside a card"));
            return;
        }
        const QStringView value = line.mid(colon + 1);
        QuotedSplitter parts(line.left(colon), u';');
        QStringView fullName;
        parts.next(&fullName);
        fullName = fullName.trimmed();
        QString group;
        // The group is everything before the last dot, in lower case: "item1.TEL" gives group
        // "item1" and name "TEL".
        if (const qsizetype dot = fullName.lastIndexOf(u'.'); dot >= 0) {
            group = fullName.left(dot).toString().toLower();
            fullName = fullName.mid(dot + 1);
        }
        if (!validName(fullName)) {
            problem(
                lineNo,
                QStringLiteral("\"%1\" is not a property name").arg(fullName.left(40).toString()));
            return;
        }
        const QString name = upperName(fullName);

        if (name == "BEGIN"_L1) {
            if (value.trimmed().compare(u"VCARD", Qt::CaseInsensitive) != 0) {
                problem(lineNo, QStringLiteral("BEGIN:%1 is not a card").arg(value.toString()));
                return;
            }
            // vCard 2.1 nests the agent's card inside the contact's.
            if (m_agentDepth > 0 || (m_inCard && m_lastName == "AGENT"_L1)) {
                if (m_agentDepth++ == 0) m_agent = RawCard{};
                return;
            }
            // A BEGIN inside an unfinished card drops that card with a problem and starts the new
            // one.
            if (m_inCard)
                problem(m_card.line, QStringLiteral("the card that begins here has no END:VCARD; "
                                                    "it is not imported"));
            m_sawBegin = true;
            m_inCard = true;
            m_lastName.clear();
            m_badVersion = false;
            // The default when the card has no VERSION line.
            m_version = QStringLiteral("3.0");
            m_card = RawCard{};
            m_card.file = m_file;
            m_card.line = lineNo;
            m_card.properties.reserve(24);
            return;
        }
        if (!m_inCard) {
            problem(lineNo, QStringLiteral("text outside a card"));
            return;
        }
        if (name == "END"_L1 && m_agentDepth > 0) {
            // The END that closes the outermost agent turns the agent into one Notes line on the
            // contact.
            if (--m_agentDepth == 0) {
                m_card.notes << agentNote(m_agent);
                m_lastName.clear();
            }
            return;
        }
        if (name == "END"_L1) {
            m_inCard = false;
            // A card with an unknown VERSION is dropped at its END; any other is moved out to the
            // sink, and m_card is then reset.
            if (!m_badVersion) m_sink(std::move(m_card));
            m_card = RawCard{};
            return;
        }
        if (name == "VERSION"_L1 && m_agentDepth > 0) return;
        if (name == "VERSION"_L1) {
            m_version = value.trimmed().toString();
            if (m_version != "2.1"_L1 && m_version != "3.0"_L1 && m_version != "4.0"_L1) {
                problem(lineNo, QStringLiteral("unknown vCard version \"%1\"; the card is not "
                                               "imported")
                                    .arg(m_version.left(20)));
                m_badVersion = true;
            }
            return;
        }

        // Remembered so that a following BEGIN:VCARD can tell whether it comes right after AGENT.
        m_lastName = name;
        CardProperty p;
        p.group = std::move(group);
        p.name = name;
        p.line = lineNo;
        QString encoding, charset;
        // Bare words are the 2.1 form and key=value pairs the later one; keys not listed below are
        // ignored.
        for (QStringView part; parts.next(&part);) {
            const QStringView param = part.trimmed();
            if (param.isEmpty()) continue;
            const qsizetype eq = param.indexOf(u'=');
            if (eq < 0) {
                const QString bare = lowerWord(param);
                if (bare == "quoted-printable"_L1 || bare == "base64"_L1 || bare == "b"_L1)
                    encoding = bare;
                else if (bare == "pref"_L1)
                    p.pref = 1;
                else
                    p.types << bare;
                continue;
            }
            QStringView key = param.left(eq).trimmed();
            QString upperKey; // only for a key that is not ASCII
            // Only a key that is not ASCII needs a Unicode upper case; ASCII keys are compared
            // folded in place, with no copy.
            if (!isAscii(key)) {
                upperKey = key.toString().toUpper();
                key = upperKey;
            }
            const auto keyIs = [&](QStringView known) {
                return sameFolded<asciiUpper>(key, known);
            };
            const QStringView val = unquote(param.mid(eq + 1));
            if (keyIs(u"TYPE")) {
                for (const QStringView t : val.tokenize(u',', Qt::SkipEmptyParts)) {
                    QString type = lowerWord(t.trimmed());
                    if (type == "pref"_L1)
                        p.pref = p.pref ? p.pref : 1;
                    else
                        p.types << std::move(type);
                }
            } else if (keyIs(u"PREF")) {
                // Clamped to 1 to 100: a value that is not a number reads as 0 and becomes 1.
                p.pref = qBound(1, val.toInt(), 100);
            } else if (keyIs(u"ENCODING")) {
                encoding = lowerWord(val);
            } else if (keyIs(u"CHARSET")) {
                charset = val.toString();
            } else if (keyIs(u"VALUE")) {
                p.valueType = lowerWord(val);
            } else if (keyIs(u"X-ADRELO-FIELD")) {
                p.slot = val.toString();
            } else if (keyIs(u"X-APPLE-OMIT-YEAR")) {
                p.omitYear = val.toInt();
            } else if (keyIs(u"X-ADRELO-LINE-END")) {
                p.crlf = val.compare(u"CRLF", Qt::CaseInsensitive) == 0;
            }
        }

        // A KEY with base64 data becomes only a note with its kind and its decoded byte count,
        // such as "Key: (key, 512 bytes)". For a data: URI without ENCODING, the data is whatever
        // follows the first comma.
        if (name == "KEY"_L1 && (encoding == "base64"_L1 || encoding == "b"_L1 ||
                                 value.startsWith(u"data:", Qt::CaseInsensitive))) {
            // A key is no picture: what it was is said in Notes.
            const QStringView data =
                encoding.isEmpty() ? value.mid(value.indexOf(u',') + 1) : value;
            const QString kind = p.types.isEmpty() ? QStringLiteral("key") : p.types.join(u", ");
            m_card.notes << QStringLiteral("Key: (%1, %2 bytes)")
                                .arg(kind)
                                .arg(QByteArray::fromBase64(data.toLatin1()).size());
            // A 2.1 base64 key goes on over the next lines, which are passed over.
            if (isVersion21() && !encoding.isEmpty()) m_swallowBase64 = true;
            return;
        }
        if (encoding == "base64"_L1 || encoding == "b"_L1) {
            if (isBinaryProperty(name)) {
                // In 2.1 the rest of the base64 body follows on the next lines; they are passed
                // over, and appended to photoBase64 only when this picture was kept.
                const bool kept = keepPhoto(name, value.toLatin1());
                if (!kept) ++m_card.skippedPictures;
                if (isVersion21()) {
                    m_swallowBase64 = true;
                    m_photoContinues = kept;
                }
                return;
            }
            // Base64 text is decoded in the named charset and escaped again, so raw stays escaped
            // like every other value.
            const QByteArray bytes = QByteArray::fromBase64(value.toLatin1());
            p.raw = CardProperty::escape(TextDecoder::decodeCharset(bytes, charset));
        } else if (encoding == "quoted-printable"_L1 || encoding == "qp"_L1) {
            p.raw = decodeQuotedPrintable(value, charset, lineNo);
        } else {
            // A plain value is read again in its CHARSET when one other than UTF-8 is named.
            p.raw = withCharset(value, charset);
        }
        if (isBinaryProperty(name) && p.raw.startsWith(u"data:", Qt::CaseInsensitive)) {
            // data:image/jpeg;base64,... : only base64 data is a photo we keep.
            const QString uri = p.text();
            const qsizetype comma = uri.indexOf(u',');
            // "data:image/jpeg;base64,..." keeps what follows the comma as the photo; a data URI
            // that is not base64, or a picture after the first, is counted as skipped.
            const bool base64 =
                comma > 0 && QStringView(uri).left(comma).endsWith(u";base64", Qt::CaseInsensitive);
            if (!base64 || !keepPhoto(name, QStringView(uri).mid(comma + 1).toLatin1()))
                ++m_card.skippedPictures;
            return;
        }
        // Properties inside a 2.1 agent card go to m_agent, not to the contact.
        if (m_agentDepth > 0) {
            m_agent.properties << std::move(p);
            return;
        }
        if (name == "AGENT"_L1) {
            // 3.0 gives the agent's card as an escaped value; 2.1 nests it next.
            const QString inner = p.text();
            // An empty AGENT value adds nothing; a value with no card in it is kept as an ordinary
            // property.
            if (inner.trimmed().isEmpty()) return;
            if (inner.contains(QLatin1String("BEGIN:VCARD"), Qt::CaseInsensitive)) {
                // A 3.0 agent card is read by a nested reader with the same file name. Its
                // problems are discarded, and each card it finds becomes a Notes line.
                VCardReader::read(inner, m_file,
                                  [&](RawCard&& agent) { m_card.notes << agentNote(agent); });
                return;
            }
        }
        m_card.properties << std::move(p);
    }

    // The agent's name and numbers, one line for the contact's Notes.
    static QString agentNote(const RawCard& agent) {
        QString name;
        QStringList numbers;
        for (const CardProperty& p : agent.properties) {
            // An FN name replaces any N name, and N is used only while no name is set. For N the
            // first two parts swap, so "Family;Given" becomes "Given Family".
            if (p.name == "FN"_L1 || (p.name == "N"_L1 && name.isEmpty())) {
                QStringList parts = p.name == "FN"_L1 ? QStringList{p.text()} : p.components();
                if (p.name == "N"_L1 && parts.size() > 1) parts.swapItemsAt(0, 1);
                parts.removeAll(QString());
                if (!parts.isEmpty()) name = parts.join(u' ').simplified();
            } else if (p.name == "TEL"_L1 && !p.text().trimmed().isEmpty()) {
                numbers << p.text().trimmed();
            }
        }
        // An empty name is dropped, so an agent with only numbers gives "Agent: " followed by the
        // numbers.
        QStringList all{name};
        all << numbers;
        all.removeAll(QString());
        return QStringLiteral("Agent: ") + all.join(QStringLiteral(", "));
    }

    // An 8-bit value in the character set it names (Shift_JIS from phones,
    // ISO-8859-x): the text was read as Windows-1252 where it was not UTF-8,
    // which gives back its bytes.
    static QString withCharset(QStringView value, const QString& charset) {
        const QString cs = charset.trimmed().toLower();
        if (cs.isEmpty() || cs == "utf-8"_L1 || cs == "utf8"_L1) return value.toString();
        // The text was read as Windows-1252 where it was not UTF-8, so encoding it to 1252 again
        // gives back the file's bytes. If the value is pure ASCII, or holds a character 1252
        // cannot encode, it was not read that way, and it is kept as is.
        const bool ascii =
            std::all_of(value.begin(), value.end(), [](QChar c) { return c.unicode() < 0x80; });
        QByteArray bytes;
        if (ascii || !TextDecoder::toWindows1252(value, &bytes)) return value.toString();
        return TextDecoder::decodeCharset(bytes, charset);
    }

    // Runs of =XX bytes are decoded in the property's character set; other
    // characters stand for themselves. A broken sequence is kept as written.
    QString decodeQuotedPrintable(QStringView value, const QString& charset, int lineNo) {
        QString out;
        QByteArray run;
        // Consecutive =XX bytes are collected and decoded together, so UTF-8 "=C3=A9" becomes one
        // "é" instead of two separate characters.
        auto flush = [&] {
            if (!run.isEmpty()) out += TextDecoder::decodeCharset(run, charset);
            run.clear();
        };
        for (qsizetype i = 0; i < value.size(); ++i) {
            if (value[i] != u'=') {
                flush();
                out += value[i];
                continue;
            }
            const int hi = i + 1 < value.size() ? hexValue(value[i + 1]) : -1;
            const int lo = i + 2 < value.size() ? hexValue(value[i + 2]) : -1;
            if (hi < 0 || lo < 0) {
                flush();
                problem(lineNo, QStringLiteral("broken quoted-printable sequence \"%1\"; kept as "
                                               "written")
                                    .arg(value.mid(i, 3).toString()));
                // Only the '=' is kept here; the characters after it pass through as ordinary text
                // on the next iterations.
                out += u'=';
                continue;
            }
            run += char(hi * 16 + lo);
            i += 2;
        }
        flush();
        // Escapes are ASCII and pass through the encoding untouched: the
        // decoded text is still the escaped value.
        return out;
    }

    Lines m_lines;
    QString m_folded; // the last folded line, unfolded
    QString m_file;
    const VCardReader::Sink& m_sink;
    QList<ImportProblem> m_problems;
    RawCard m_card;
    QString m_version;
    bool m_inCard = false;
    bool m_badVersion = false;
    bool m_sawBegin = false;
    // True while the lines after a 2.1 base64 property are that property's body.
    bool m_swallowBase64 = false;
    // The lines swallowed belong to the card's photo.
    bool m_photoContinues = false;
    RawCard m_agent;
    // Nesting depth of 2.1 agent cards; 0 outside one.
    int m_agentDepth = 0;
    QString m_lastName; // of the last property of the card
    // Problems counted past the limit, and the line of the last of them.
    int m_dropped = 0;
    int m_lastLine = 0;
};

} // namespace

QList<ImportProblem> VCardReader::read(QStringView text, const QString& fileName,
                                       const Sink& sink) {
    return Reader(text, fileName, sink).run();
}

} // namespace adrelo
