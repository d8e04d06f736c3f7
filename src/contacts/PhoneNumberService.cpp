#include "PhoneNumberService.h"

#include "PhoneCodeList.h"
#include "store/ContactFields.h"
#include "store/SearchCompanions.h"

#include <QHash>
#include <array>
#include <bitset>
#include <list>
#include <mutex>
#include <phonenumbers/phonenumberutil.h>
#include <unordered_map>

namespace adrelo {

namespace {

using i18n::phonenumbers::PhoneNumber;
using i18n::phonenumbers::PhoneNumberUtil;

PhoneNumberUtil& util() {
    return *PhoneNumberUtil::GetInstance();
}

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

QString digitsOf(const QString& text) {
    QString digits;
    for (const QChar c : text)
        if (isDigit(c)) digits += c;
    return digits;
}

// What people put between the digits of a number.
bool isSeparator(char c) {
    return c == ' ' || c == '-' || c == '.' || c == '(' || c == ')' || c == '/';
}

std::string utf8(const QString& s) {
    return s.toStdString();
}

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

// A code-box code split into the country's calling code and the area
// prefix some entries carry ("1809": 1 and "809"); none when no country has it.
struct CountryCode {
    int code = 0;
    QString area;
    std::string region; // the country's main region
    std::string trunk;  // its national prefix, "0" for most of Europe
};

std::optional<CountryCode> countryOf(const QString& digits) {
    for (qsizetype len = 1; len <= std::min<qsizetype>(3, digits.size()); ++len) {
        const int code = digits.left(len).toInt();
        std::string region;
        util().GetRegionCodeForCountryCode(code, &region);
        if (region == "ZZ" || region == "001") continue;
        CountryCode c{code, digits.mid(len), region, {}};
        util().GetNddPrefixForRegion(region, true, &c.trunk);
        return c;
    }
    return std::nullopt;
}

bool parse(const std::string& text, const std::string& region, PhoneNumber& out) {
    return util().Parse(text, region, &out) == PhoneNumberUtil::NO_PARSING_ERROR;
}

bool parse(const QString& text, const std::string& region, PhoneNumber& out) {
    return parse(utf8(text), region, out);
}

// A number of a "+", digits and blanks, dashes, dots or slashes is read by
// libphonenumber as the "+" and its digits alone: none of those starts an
// extension or a second number, and all are dropped before the digits are
// read. The shorter text spares much of the parse's pattern matching, which
// reading a large file does for every number.
std::string parseForm(const QString& own) {
    // Past libphonenumber's longest input, the whole text is refused.
    if (own.size() > 250 || !own.startsWith(u'+')) return utf8(own);
    std::string plain(1, '+');
    for (qsizetype i = 1; i < own.size(); ++i) {
        const QChar c = own[i];
        if (isDigit(c))
            plain += char(c.unicode());
        else if (c != u' ' && c != u'-' && c != u'.' && c != u'/')
            return utf8(own);
    }
    return plain.size() > 1 ? plain : utf8(own);
}

// A number written with its own "+" code, read with no region.
bool parseOwn(const QString& own, PhoneNumber& out) {
    return parse(parseForm(own), "ZZ", out);
}

// Reads a number typed under a code box: with the entry's area prefix in
// front, or, when that makes no valid number, as it stands.
bool parseNational(const CountryCode& country, const QString& typed, PhoneNumber& out) {
    if (!country.area.isEmpty()) {
        PhoneNumber withArea;
        if (parse(country.area + u' ' + typed, country.region, withArea) &&
            util().IsValidNumber(withArea)) {
            out = withArea;
            return true;
        }
        PhoneNumber alone;
        if (parse(typed, country.region, alone) && util().IsValidNumber(alone)) {
            out = alone;
            return true;
        }
        return parse(country.area + u' ' + typed, country.region, out);
    }
    return parse(typed, country.region, out);
}

// "+44 20..." as it stands; "0044 20..." with its "00" read as "+".
std::optional<QString> ownInternational(const QString& typed) {
    if (typed.startsWith(u'+')) return typed;
    if (digitsOf(typed.left(4)).startsWith(QLatin1String("00"))) {
        const qsizetype first = typed.indexOf(u'0');
        const qsizetype second = typed.indexOf(u'0', first + 1);
        return u'+' + typed.mid(second + 1);
    }
    return std::nullopt;
}

QString format(const PhoneNumber& number, PhoneNumberUtil::PhoneNumberFormat how) {
    std::string out;
    util().Format(number, how, &out);
    return qs(out);
}

// The entries of the code list by their calling code, each text once.
const QHash<QString, QStringList>& entriesByCode() {
    static const QHash<QString, QStringList> map = [] {
        QHash<QString, QStringList> m;
        for (const QString& entry : PhoneCodeList::entries()) {
            const QString code = PhoneNumberService::callingCode(entry);
            if (!code.isEmpty() && !m[code].contains(entry)) m[code] << entry;
        }
        return m;
    }();
    return map;
}

// Where several entries share a code, the one for the number's region.
QString entryForRegion(const QStringList& entries, const std::string& region) {
    static const QHash<QString, QString> names{
        {QStringLiteral("US"), QStringLiteral("USA (+1)")},
        {QStringLiteral("CA"), QStringLiteral("Canada (+1)")},
        {QStringLiteral("RU"), QStringLiteral("Russia (+7)")},
        {QStringLiteral("KZ"), QStringLiteral("Kazakhstan (+7)")},
        {QStringLiteral("KM"), QStringLiteral("Comoros (+269)")},
        {QStringLiteral("RS"), QStringLiteral("Serbia (+381)")},
        {QStringLiteral("DO"), QStringLiteral("Dominican Republic (+1809)")},
    };
    if (entries.size() == 1) return entries.front();
    const QString named = names.value(qs(region));
    return entries.contains(named) ? named : QString();
}

// The list entry for a number read with its own code.
QString entryFor(const PhoneNumber& number) {
    const QString code = QString::number(number.country_code());
    // The region costs a validation per country of the code: only asked
    // for where several entries share it.
    std::optional<std::string> region;
    const auto entryOf = [&](const QStringList& entries) {
        if (entries.size() == 1) return entries.front();
        if (!region) util().GetRegionCodeForNumber(number, &region.emplace());
        return entryForRegion(entries, *region);
    };
    std::string nsn;
    util().GetNationalSignificantNumber(number, &nsn);
    // Entries such as "Jamaica (+1876)" carry the area after the code.
    for (qsizetype area = 3; area >= 1; --area) {
        const auto it = entriesByCode().find(code + qs(nsn).left(area));
        if (it != entriesByCode().end()) {
            QString entry = entryOf(*it);
            if (!entry.isEmpty()) return entry;
        }
    }
    const auto it = entriesByCode().find(code);
    return it == entriesByCode().end() ? QString() : entryOf(*it);
}

QString nationalDigits(const PhoneNumber& number) {
    if (!number.has_extension()) return digitsOf(format(number, PhoneNumberUtil::NATIONAL));
    PhoneNumber plain(number);
    plain.clear_extension();
    return digitsOf(format(plain, PhoneNumberUtil::NATIONAL));
}

} // namespace

QString PhoneNumberService::callingCode(const QString& codeText) {
    const qsizetype plus = codeText.lastIndexOf(u'+');
    QString digits;
    for (qsizetype i = plus + 1; i < codeText.size(); ++i) {
        const QChar c = codeText[i];
        if (isDigit(c))
            digits += c;
        else if (c != u' ')
            break;
    }
    return digits;
}

namespace {

// A number read under its code box; false when libphonenumber could not.
struct Reading {
    QString typed;
    QString digits;
    QString code;
    std::optional<QString> own;
};

bool readUnder(Reading& r, const QString& codeText, const QString& number, PhoneNumber& parsed) {
    r.typed = number.trimmed();
    r.digits = digitsOf(r.typed);
    if (r.digits.isEmpty()) return false;
    r.own = ownInternational(r.typed);
    r.code = PhoneNumberService::callingCode(codeText);
    if (r.own) return parseOwn(*r.own, parsed);
    if (const auto country = countryOf(r.code)) return parseNational(*country, r.typed, parsed);
    return false;
}

PhoneFacts factsOf(const QString& codeText, const QString& number) {
    PhoneFacts f;
    Reading r;
    PhoneNumber parsed;
    const bool read = readUnder(r, codeText, number, parsed);
    if (r.digits.isEmpty()) return f;
    f.ownCountry = r.own.has_value();
    if (!read) {
        // Dialled as typed, never dropped.
        if (r.own)
            f.dial = u'+' + digitsOf(*r.own);
        else
            f.dial = r.code.isEmpty() ? r.digits : u'+' + r.code + r.digits;
        f.display = f.dial;
        f.nationalDigits = r.digits;
        return f;
    }
    f.e164 = format(parsed, PhoneNumberUtil::E164);
    f.dial = f.e164;
    f.display = format(parsed, PhoneNumberUtil::INTERNATIONAL);
    f.extension = qs(parsed.extension());
    f.nationalDigits = nationalDigits(parsed);
    f.valid = util().IsValidNumber(parsed);
    std::string region;
    util().GetRegionCodeForNumber(parsed, &region);
    if (region != "ZZ") f.region = qs(region);
    return f;
}

// The E.164 form alone, as facts() gives it, without the other forms.
QString e164Under(const QString& codeText, const QString& number) {
    Reading r;
    PhoneNumber parsed;
    if (!readUnder(r, codeText, number, parsed)) return QString();
    return format(parsed, PhoneNumberUtil::E164);
}

// Import and export ask about the same number several times in a row (and
// a book repeats its switchboards): the last answers are kept, a few
// thousand at most.
template <typename Value> class RecentAnswers {
public:
    template <typename Make> Value get(const QString& a, const QString& b, Make make) {
        QString key;
        key.reserve(a.size() + b.size() + 1);
        key += a;
        key += QChar(0x1f);
        key += b;
        {
            const std::lock_guard<std::mutex> guard(m_lock);
            const auto it = m_known.constFind(key);
            if (it != m_known.cend()) return *it;
        }
        Value value = make();
        const std::lock_guard<std::mutex> guard(m_lock);
        if (m_known.size() >= kMost) m_known.clear();
        m_known.insert(key, value);
        return value;
    }

private:
    static constexpr qsizetype kMost = 4096;
    std::mutex m_lock;
    QHash<QString, Value> m_known;
};

} // namespace

PhoneFacts PhoneNumberService::facts(const QString& codeText, const QString& number) {
    static RecentAnswers<PhoneFacts> recent;
    return recent.get(codeText, number, [&] { return factsOf(codeText, number); });
}

QString PhoneNumberService::e164(const QString& codeText, const QString& number) {
    return e164Under(codeText, number);
}

QString PhoneNumberService::telTarget(const QString& codeText, const QString& number,
                                      const QString& extension) {
    const PhoneFacts f = facts(codeText, number);
    if (f.dial.isEmpty()) return QString();
    const QString ext = extension.trimmed().isEmpty() ? f.extension : digitsOf(extension);
    return ext.isEmpty() ? f.dial : f.dial + QStringLiteral(";ext=") + ext;
}

namespace {

std::optional<PhoneNumberService::Split> splitOf(const QString& number,
                                                 const QString& currentCodeText) {
    const std::optional<QString> own = ownInternational(number.trimmed());
    PhoneNumber parsed;
    if (!own || !parseOwn(*own, parsed)) return std::nullopt;
    const QString national = nationalDigits(parsed);
    if (national.isEmpty()) return std::nullopt;
    const QString e164 = format(parsed, PhoneNumberUtil::E164);
    // The international form always has a blank after the code, the URI a
    // dash: without one, that form is not worth writing out to compare.
    const bool canonical =
        *own == e164 ||
        (own->contains(u' ') && *own == format(parsed, PhoneNumberUtil::INTERNATIONAL)) ||
        (own->contains(u'-') &&
         QStringLiteral("tel:") + *own == format(parsed, PhoneNumberUtil::RFC3966));
    // The code box keeps its entry when that is the number's country; when
    // the list names that very entry anyway, there is nothing to read again.
    const QString entry = entryFor(parsed);
    const QString current = PhoneNumberService::callingCode(currentCodeText);
    if (entry != currentCodeText && !current.isEmpty() &&
        current == QString::number(parsed.country_code()) &&
        e164Under(currentCodeText, national) == e164)
        return PhoneNumberService::Split{currentCodeText, national, canonical};
    if (entry.isEmpty()) return std::nullopt;
    return PhoneNumberService::Split{entry, national, canonical};
}

} // namespace

std::optional<PhoneNumberService::Split>
PhoneNumberService::splitOwnCountry(const QString& number, const QString& currentCodeText) {
    static RecentAnswers<std::optional<Split>> recent;
    return recent.get(number, currentCodeText, [&] { return splitOf(number, currentCodeText); });
}

namespace {

// The lengths (digits after the code, the "0" counted) at which some number
// "+CC 0..." keeps its "0" when read: Rwanda's and Italy's numbers may begin
// with one, and a "0" stays where dropping it leaves too few digits. Tried
// once per code on each second digit and length, with two fillings.
std::bitset<18> keepsLeadingZero(int code) {
    std::bitset<18> keeps;
    const std::string prefix = '+' + std::to_string(code);
    for (const char* fill : {"234567890123456", "876543210987654"})
        for (char second = '0'; second <= '9'; ++second)
            for (size_t length = 1; length < keeps.size(); ++length) {
                const std::string rest = ('0' + (second + std::string(fill))).substr(0, length);
                PhoneNumber n;
                std::string nsn;
                if (util().Parse(prefix + rest, "ZZ", &n) == PhoneNumberUtil::NO_PARSING_ERROR)
                    util().GetNationalSignificantNumber(n, &nsn);
                if (nsn == rest) keeps.set(length);
            }
    return keeps;
}

// Whether a "0" after the code, with so many digits after the code, is
// surely dropped when read: every country of the code has the trunk "0".
bool dropsTrunkZero(int code, qsizetype digits) {
    if (code <= 0 || code >= 1000 || digits <= 0 || digits >= 18) return false;
    struct Known {
        bool done = false;
        bool trunkZero = false;
        std::bitset<18> keeps;
    };
    static std::mutex lock;
    static std::array<Known, 1000> known;
    const std::lock_guard<std::mutex> guard(lock);
    Known& k = known[size_t(code)];
    if (!k.done) {
        std::list<std::string> regions;
        util().GetRegionCodesForCountryCallingCode(code, &regions);
        k.trunkZero = !regions.empty();
        for (const std::string& region : regions) {
            std::string trunk;
            util().GetNddPrefixForRegion(region, true, &trunk);
            k.trunkZero = k.trunkZero && trunk == "0";
        }
        if (k.trunkZero) k.keeps = keepsLeadingZero(code);
        k.done = true;
    }
    return k.trunkZero && !k.keeps.test(size_t(digits));
}

bool isKnownCallingCode(int code) {
    std::string region;
    util().GetRegionCodeForCountryCode(code, &region);
    return region != "ZZ";
}

} // namespace

bool PhoneNumberService::mayBeCanonical(const QString& number) {
    const QString n = number.trimmed();
    // "00" forms and forms without a blank (E.164, RFC 3966) are left to
    // libphonenumber; only the international form has blanks.
    if (!n.startsWith(u'+') || !n.contains(u' ')) return true;
    // "+", the calling code, one blank, then groups of digits with one
    // blank, dash, dot or slash between them, until an extension's prefix
    // (" ext. ", " x", "#", a word in the country's script).
    const qsizetype end = n.size();
    qsizetype i = 1;
    while (i < end && isDigit(n[i]))
        ++i;
    if (i == 1 || i > 4 || i >= end || n[i] != u' ') return false;
    const int code = QStringView(n).mid(1, i - 1).toInt();
    if (!isKnownCallingCode(code)) return false;
    const qsizetype first = i + 1;
    if (first >= end || !isDigit(n[first])) return false;
    qsizetype digits = 1;
    for (qsizetype k = first + 1; k < end; ++k) {
        const QChar c = n[k];
        if (isDigit(c)) {
            ++digits;
            continue;
        }
        if (c.isLetter() || c == u'#') break;
        if ((c != u' ' && c != u'-' && c != u'.' && c != u'/') || !isDigit(n[k - 1])) return false;
    }
    return !(n[first] == u'0' && dropsTrunkZero(code, digits));
}

QString PhoneNumberService::rfc3966(const QString& codeText, const QString& number) {
    Reading r;
    PhoneNumber parsed;
    if (!readUnder(r, codeText, number, parsed)) return QString();
    return format(parsed, PhoneNumberUtil::RFC3966);
}

QString PhoneNumberService::internationalForm(const QString& codeText, const QString& number,
                                              bool uri) {
    Reading r;
    PhoneNumber parsed;
    if (!readUnder(r, codeText, number, parsed) || r.own) return QString();
    return format(parsed, uri ? PhoneNumberUtil::RFC3966 : PhoneNumberUtil::INTERNATIONAL);
}

namespace {

// What the search form needs of a code-box text, worked out once per text:
// the digits an E.164 form starts with and the trunk prefix they replace.
struct SearchCode {
    std::string prefix; // "+44", "+1809"; empty: no code
    std::string area;   // "809" for "+1809"
    std::string trunk;  // "0"
};

const SearchCode& searchCodeOf(std::string_view codeText) {
    static std::mutex lock;
    static std::unordered_map<std::string, SearchCode> known;
    const std::lock_guard<std::mutex> guard(lock);
    const auto it = known.find(std::string(codeText));
    if (it != known.end()) return it->second;
    SearchCode c;
    const QString code = PhoneNumberService::callingCode(
        QString::fromUtf8(codeText.data(), qsizetype(codeText.size())));
    if (!code.isEmpty()) {
        c.prefix = '+' + utf8(code);
        if (const auto country = countryOf(code)) {
            c.area = utf8(country->area);
            c.trunk = country->trunk;
        }
    }
    return known.emplace(std::string(codeText), std::move(c)).first->second;
}

} // namespace

void PhoneNumberService::searchForm(std::string_view number, std::string_view codeText,
                                    std::string& out) {
    out.clear();
    std::string digits;
    for (const char c : number) {
        if (isSeparator(c)) continue;
        out += c;
        if (c >= '0' && c <= '9') digits += c;
    }
    if (digits.empty()) return;
    if (out[0] == '+') return; // its own E.164 form already
    if (digits.starts_with("00") && out.starts_with("00")) {
        out += " +";
        out.append(digits, 2);
        return;
    }
    const SearchCode& code = searchCodeOf(codeText);
    if (code.prefix.empty()) return;
    out += ' ';
    if (!code.area.empty() && digits.starts_with(code.area)) {
        out.append(code.prefix, 0, code.prefix.size() - code.area.size());
    } else {
        out += code.prefix;
        if (!code.trunk.empty() && digits.starts_with(code.trunk))
            digits.erase(0, code.trunk.size());
    }
    out += digits;
}

std::string PhoneNumberService::searchNeedle(std::string_view typed) {
    std::string needle;
    for (const char c : typed) {
        if (isSeparator(c)) continue;
        if (!(c >= '0' && c <= '9') && c != '+') return {};
        needle += c;
    }
    return needle;
}

void PhoneNumberService::addSearchForms() {
    for (const FieldSide side : {FieldSide::Personal, FieldSide::Business})
        for (const Field phone : ContactFields::phones(side))
            SearchCompanions::add({fieldName(phone), fieldName(ContactFields::callingCode(side)),
                                   &PhoneNumberService::searchForm,
                                   &PhoneNumberService::searchNeedle});
}

} // namespace adrelo
