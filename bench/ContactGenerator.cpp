/*
 * Generates a reproducible address book of synthetic contacts and stores it through the program's
 * own start-up set-up. write chooses where the file is built. fill runs the set-up, adds the
 * sample groups, reorders the grid columns, and then has insertContacts stream the contacts
 * through one prepared INSERT inside a single transaction. Builder draws every choice from one
 * Random with a fixed seed, so the data of contact n depends on every draw made before it. Adding,
 * removing or reordering a draw therefore changes all later contacts, and such a change calls for
 * a new kVersion.
 */
#include "ContactGenerator.h"

#include "SamplePools.h"

#include "store/ColumnLayout.h"
#include "store/ContactSchema.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "store/Query.h"
#include "store/TableCursor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <cstdint>
#include <sqlite3.h>
#include <vector>

namespace adrelo::bench {

namespace {

// SplitMix64: small, fast and the same on every platform, unlike the
// standard distributions.
class Random {
public:
    explicit Random(std::uint64_t seed) : m_state(seed) {}
    // Each call advances the state by a fixed increment and mixes the result, so the sequence
    // depends only on the seed and the number of calls so far.
    std::uint64_t next() {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Returns a value in 0..n-1; n must be positive. below(10) gives one digit.
    int below(int n) { return int(next() % std::uint64_t(n)); }
    // Both ends are included: between(1, 250) is 1 + below(250), which gives 1..250.
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    // Takes whole percents, compared on a scale of 1000. chance(55) is true when the draw falls in
    // 0..549, which is 55 of every 100 draws.
    bool chance(int percent) { return below(1000) < percent * 10; }
    // Uniform choice; the vector must not be empty.
    template <class T> const T& pick(const std::vector<T>& v) {
        return v[size_t(below(int(v.size())))];
    }
    // Walks the cumulative weights. With weights 3 and 1, total is 4: r values 0..2 return the
    // first entry and r value 3 returns the second.
    template <class T> const T& weighted(const std::vector<T>& v) {
        int total = 0;
        for (const T& x : v)
            total += x.weight;
        int r = below(total);
        for (const T& x : v) {
            if (r < x.weight) return x;
            r -= x.weight;
        }
        return v.back();
    }

private:
    std::uint64_t m_state;
};

// The order must match kColumnNames and the INSERT's placeholders. Each Address1..Country block
// must stay contiguous because address() reaches its fields as offsets from Address1. ColumnCount
// (33) sizes the arrays, and Birthday is bound after the last text column.
enum Col {
    Firstname,
    Lastname,
    PersonalPhoneCode,
    PersonalHomePhone,
    PersonalMobilePhone,
    PersonalEmail1,
    PersonalEmail2,
    PersonalWebpage,
    PersonalAddress1,
    PersonalAddress2,
    PersonalCity,
    PersonalState,
    PersonalZip,
    PersonalCountry,
    Notes,
    CategorieName,
    BusinessPhoneCode,
    BusinessPhone1,
    BusinessPhone2,
    BusinessExt,
    BusinessMobile,
    BusinessFax,
    BusinessEmail,
    BusinessWebPage,
    BusinessTitle,
    BusinessDepartment,
    BusinessCompany,
    BusinessAddress1,
    BusinessAddress2,
    BusinessCity,
    BusinessState,
    BusinessZip,
    BusinessCountry,
    ColumnCount
};

// Index i is the Col value and is bound to SQL parameter i + 1.
const std::array<const char*, ColumnCount> kColumnNames{"Firstname",
                                                        "Lastname",
                                                        "PersonalPhoneCode",
                                                        "PersonalHomePhone",
                                                        "PersonalMobilePhone",
                                                        "PersonalEmail1",
                                                        "PersonalEmail2",
                                                        "PersonalWebpage",
                                                        "PersonalAddress1",
                                                        "PersonalAddress2",
                                                        "PersonalCity",
                                                        "PersonalState",
                                                        "PersonalZip",
                                                        "PersonalCountry",
                                                        "Notes",
                                                        "CategorieName",
                                                        "BusinessPhoneCode",
                                                        "BusinessPhone1",
                                                        "BusinessPhone2",
                                                        "BusinessExt",
                                                        "BusinessMobile",
                                                        "BusinessFax",
                                                        "BusinessEmail",
                                                        "BusinessWebPage",
                                                        "BusinessTitle",
                                                        "BusinessDepartment",
                                                        "BusinessCompany",
                                                        "BusinessAddress1",
                                                        "BusinessAddress2",
                                                        "BusinessCity",
                                                        "BusinessState",
                                                        "BusinessZip",
                                                        "BusinessCountry"};

// An empty text is stored as null. birthday is bound only when hasBirthday is set; otherwise the
// column is null.
struct Contact {
    std::array<QString, ColumnCount> text;
    bool hasBirthday = false;
    double birthday = 0;
};

QString utf8(const char* s) {
    return QString::fromUtf8(s);
}

// The name as its owner would type it in an address: Latin letters and
// digits only, lower case, accents dropped.
QString latinised(const QString& s) {
    QString out;
    // Decomposition NFD splits accented letters into a base letter and combining marks, which are
    // then dropped, so "Muñoz" becomes "munoz". Letters that do not decompose this way are mapped
    // by hand below.
    for (QChar c : s.normalized(QString::NormalizationForm_D).toLower()) {
        if (c.category() == QChar::Mark_NonSpacing) continue;
        switch (c.unicode()) {
        case u'ł':
            out += u'l';
            continue;
        case u'ø':
            out += u'o';
            continue;
        case u'đ':
            out += u'd';
            continue;
        case u'ß':
            out += QStringLiteral("ss");
            continue;
        case u'æ':
            out += QStringLiteral("ae");
            continue;
        case u'œ':
            out += QStringLiteral("oe");
            continue;
        default:
            break;
        }
        // Everything else is dropped: spaces, hyphens, apostrophes and letters of other scripts. A
        // name written only in a non-Latin script therefore yields an empty string.
        if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')) out += c;
    }
    return out;
}

// Uses the sample's own Latin spelling when it has one, and derives one from the native form
// otherwise.
QString latinOf(const SampleName& n) {
    return n.latin ? utf8(n.latin) : latinised(utf8(n.native));
}

// '#' becomes a digit and 'A' a capital letter; everything else stays.
QString fillPattern(Random& rnd, const char* pattern) {
    // A literal capital A in a pattern is replaced as well. For example, "##-AA" may become
    // "47-QK".
    QString out = utf8(pattern);
    for (QChar& c : out) {
        if (c == u'#')
            c = QChar(u'0' + rnd.below(10));
        else if (c == u'A')
            c = QChar(u'A' + rnd.below(26));
    }
    return out;
}

class Builder {
public:
    // The seed is fixed, so every Builder produces the same sequence of contacts.
    explicit Builder(const std::array<int, ColumnCount>& widths)
        : m_rnd(0xAD2E1000u), m_widths(widths) {}

    // number only feeds the numeric suffixes of handles, which makes addresses of contacts sharing
    // a name likely to differ. All other fields come from m_rnd.
    Contact next(int number) {
        Contact c;
        const SampleGroup& group = m_rnd.weighted(SamplePools::groups());
        const SampleCountry& home = m_rnd.weighted(SamplePools::countries());
        const SampleName& first = m_rnd.pick(home.firstNames);
        const SampleName& last = m_rnd.pick(home.lastNames);
        // Values 0..1 drop the first name and 98..99 drop the last name. The dropped part's Latin
        // form is left empty so the mail handles do not use it.
        const int nameShape = m_rnd.below(100); // a few contacts carry one name only
        const QString firstLatin = nameShape < 2 ? QString() : latinOf(first);
        const QString lastLatin = nameShape >= 98 ? QString() : latinOf(last);
        if (nameShape >= 2) set(c, Firstname, utf8(first.native));
        if (nameShape < 98) set(c, Lastname, utf8(last.native));
        set(c, CategorieName, utf8(group.name));

        if (m_rnd.chance(55)) set(c, PersonalHomePhone, fillPattern(m_rnd, home.phoneFormat));
        if (m_rnd.chance(78)) set(c, PersonalMobilePhone, fillPattern(m_rnd, home.mobileFormat));
        // The dialling code is set only when at least one personal phone was filled in.
        if (!c.text[PersonalHomePhone].isEmpty() || !c.text[PersonalMobilePhone].isEmpty())
            set(c, PersonalPhoneCode, utf8(home.phoneCode));
        if (m_rnd.chance(85))
            set(c, PersonalEmail1, personalMail(home, firstLatin, lastLatin, number));
        if (m_rnd.chance(22))
            set(c, PersonalEmail2, personalMail(home, firstLatin, lastLatin, number + 7));
        if (m_rnd.chance(9))
            set(c, PersonalWebpage,
                QStringLiteral("www.") + handle(firstLatin, lastLatin, number, 1) +
                    QStringLiteral(".net"));
        // In 62 percent of contacts a full address is built, which may set the country. Only among
        // the rest does a bare country appear, in 15 percent of them.
        if (m_rnd.chance(62)) {
            address(c, home, PersonalAddress1, 15);
            // Replaces the English country name written by address() with the local name, when the
            // country has one.
            if (m_rnd.chance(20) && home.localName) set(c, PersonalCountry, utf8(home.localName));
        } else if (m_rnd.chance(15)) {
            set(c, PersonalCountry, utf8(home.name));
        }
        if (m_rnd.chance(14)) set(c, Notes, utf8(m_rnd.pick(SamplePools::notes())));
        if (m_rnd.chance(38)) {
            c.hasBirthday = true;
            c.birthday = m_rnd.between(14611, 38717); // 1940-01-01 .. 2005-12-31
            if (m_rnd.chance(12))
                c.birthday += m_rnd.below(86400) / 86400.0; // the editor's time of day
        }
        // Contacts in business groups get business fields in 92 percent of cases, all others in 25
        // percent.
        if (m_rnd.chance(group.business ? 92 : 25)) business(c, home, firstLatin, lastLatin);
        return c;
    }

private:
    // Truncates to the column's width counted in code points rather than UTF-16 units, so a
    // surrogate pair is never split. A width of 0 or less means no limit. With width 20, a
    // 25-point value keeps its first 20 points.
    void set(Contact& c, Col col, const QString& value) {
        QString v = value;
        const int width = m_widths[size_t(col)];
        if (width > 0) {
            const QList<uint> points = v.toUcs4();
            if (points.size() > width)
                v = QString::fromUcs4(reinterpret_cast<const char32_t*>(points.constData()), width);
        }
        c.text[size_t(col)] = v;
    }

    // Both names can be empty even when native names exist, because a name without Latin letters
    // latinises to nothing. For "anna", "berg" and number 1234: shape 4 gives "anna_berg34" and
    // shape 5 gives "anna1986" (1940 + 1234 % 66). With both names empty, number 12 gives
    // "contact12".
    QString handle(const QString& first, const QString& last, int number, int shape) {
        if (first.isEmpty() && last.isEmpty()) return QStringLiteral("contact%1").arg(number);
        if (first.isEmpty()) return last + QString::number(number % 100);
        if (last.isEmpty()) return first + QString::number(number % 1000);
        switch (shape) {
        case 0:
            return first + u'.' + last;
        case 1:
            return first + last;
        case 2:
            return first.left(1) + u'.' + last;
        case 3:
            return last + u'.' + first;
        case 4:
            return first + u'_' + last + QString::number(number % 100);
        default:
            return first + QString::number(1940 + number % 66);
        }
    }

    QString personalMail(const SampleCountry& home, const QString& first, const QString& last,
                         int number) {
        // Half of the addresses use a domain of the contact's country, the other half a common
        // one.
        const char* domain = m_rnd.chance(50) ? m_rnd.pick(home.mailDomains)
                                              : m_rnd.pick(SamplePools::commonMailDomains());
        return handle(first, last, number, m_rnd.below(6)) + u'@' + utf8(domain);
    }

    // The same routine fills the personal and the business block because both list their six
    // fields in the same order. secondLineShare is 15 for home addresses and 20 for offices.
    void address(Contact& c, const SampleCountry& country, Col first, int secondLineShare) {
        // Address1, Address2, City, State, Zip, Country follow each other in Col.
        const auto at = [first](int k) { return Col(first + k); };
        QString line = utf8(country.addressFormat);
        // {n} becomes a house number from 1 to 250 and {s} a street of the country.
        line.replace(QStringLiteral("{n}"), QString::number(m_rnd.between(1, 250)));
        line.replace(QStringLiteral("{s}"), utf8(m_rnd.pick(country.streets)));
        set(c, at(0), line);
        if (m_rnd.chance(secondLineShare))
            set(c, at(1), utf8(m_rnd.pick(SamplePools::addressSecondLines())));
        const SamplePlace& place = m_rnd.pick(country.places);
        if (m_rnd.chance(96)) set(c, at(2), utf8(place.city));
        if (m_rnd.chance(70)) set(c, at(3), utf8(place.state));
        if (m_rnd.chance(88)) set(c, at(4), fillPattern(m_rnd, country.zipFormat));
        if (m_rnd.chance(90)) set(c, at(5), utf8(country.name));
    }

    // A company name from a format, and the same name in Latin letters for its
    // web address.
    std::pair<QString, QString> company(const SampleCountry& country) {
        // Two surnames and both words are drawn even when the format uses fewer placeholders. This
        // keeps the number of draws per company fixed, whatever the format.
        const SampleName& l = m_rnd.pick(country.lastNames);
        const SampleName& m = m_rnd.pick(country.lastNames);
        const QString word = utf8(m_rnd.pick(SamplePools::companyWords()));
        const QString trade = utf8(m_rnd.pick(SamplePools::trades()));
        QString name = utf8(m_rnd.pick(country.companyFormats));
        QString latin = name;
        name.replace(QStringLiteral("{L}"), utf8(l.native))
            .replace(QStringLiteral("{M}"), utf8(m.native));
        latin.replace(QStringLiteral("{L}"), latinOf(l)).replace(QStringLiteral("{M}"), latinOf(m));
        // {P} and {K} are filled the same way in the display name and the Latin name.
        for (QString* s : {&name, &latin})
            s->replace(QStringLiteral("{P}"), word).replace(QStringLiteral("{K}"), trade);
        // The Latin name is latinised once more to drop spaces and punctuation for the domain. If
        // nothing is left, a surname plus "group" is used. The result is capped at 40 characters.
        QString slug = latinised(latin);
        if (slug.isEmpty()) slug = latinOf(l) + QStringLiteral("group");
        return {name, slug.left(40)};
    }

    void business(Contact& c, const SampleCountry& home, const QString& first,
                  const QString& last) {
        // In 80 percent of cases the office is in the contact's own country; otherwise any
        // weighted country. The office decides phone formats, dialling code, web suffix and
        // address.
        const SampleCountry& office =
            m_rnd.chance(80) ? home : m_rnd.weighted(SamplePools::countries());
        const auto [companyName, slug] = company(office);
        if (m_rnd.chance(95)) set(c, BusinessCompany, companyName);
        if (m_rnd.chance(80)) {
            // The 30 percent chance is drawn only when the country has local titles, so countries
            // without them use one draw fewer here.
            const bool local = !office.localTitles.empty() && m_rnd.chance(30);
            set(c, BusinessTitle,
                utf8(local ? m_rnd.pick(office.localTitles) : m_rnd.pick(SamplePools::titles())));
        }
        if (m_rnd.chance(55))
            set(c, BusinessDepartment, utf8(m_rnd.pick(SamplePools::departments())));
        if (m_rnd.chance(88)) set(c, BusinessPhone1, fillPattern(m_rnd, office.phoneFormat));
        if (m_rnd.chance(20)) set(c, BusinessPhone2, fillPattern(m_rnd, office.phoneFormat));
        if (m_rnd.chance(30)) set(c, BusinessExt, QString::number(m_rnd.between(10, 9999)));
        if (m_rnd.chance(45)) set(c, BusinessMobile, fillPattern(m_rnd, office.mobileFormat));
        if (m_rnd.chance(25)) set(c, BusinessFax, fillPattern(m_rnd, office.phoneFormat));
        // A fax alone does not set the business dialling code.
        if (!c.text[BusinessPhone1].isEmpty() || !c.text[BusinessMobile].isEmpty() ||
            !c.text[BusinessPhone2].isEmpty())
            set(c, BusinessPhoneCode, utf8(office.phoneCode));
        // The domain is built even when neither mail nor web page is set. Example: slug "bergbau"
        // with suffix ".de" gives "bergbau.de".
        const QString domain = slug + utf8(office.webSuffix);
        if (m_rnd.chance(85)) {
            // With one name missing, the other is used alone. Otherwise "anna" and "berg" give
            // "anna.berg" in 60 percent of cases and "aberg" in the rest. When both are empty,
            // "info" is used.
            const QString who = first.isEmpty() || last.isEmpty() ? first + last
                                : m_rnd.chance(60)                ? first + u'.' + last
                                                                  : first.left(1) + last;
            set(c, BusinessEmail, (who.isEmpty() ? QStringLiteral("info") : who) + u'@' + domain);
        }
        if (m_rnd.chance(60))
            set(c, BusinessWebPage,
                (m_rnd.chance(70) ? QStringLiteral("https://www.") : QStringLiteral("www.")) +
                    domain);
        if (m_rnd.chance(70)) address(c, office, BusinessAddress1, 20);
    }

    Random m_rnd;
    std::array<int, ColumnCount> m_widths;
};

// Finalises the prepared statement when it goes out of scope. A failed prepare throws DbError with
// the connection's message.
struct Statement {
    sqlite3* db;
    sqlite3_stmt* s = nullptr;
    Statement(sqlite3* handle, const QString& sql) : db(handle) {
        const QByteArray u = sql.toUtf8();
        if (sqlite3_prepare_v2(db, u.constData(), int(u.size()), &s, nullptr) != SQLITE_OK)
            throw DbError(QString::fromUtf8(sqlite3_errmsg(db)));
    }
    ~Statement() { sqlite3_finalize(s); }
};

// Runs SQL that returns no rows and turns any failure into DbError.
void exec(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw DbError(QString::fromUtf8(sqlite3_errmsg(db)));
}

// Text limits are read from the table per column, so set() cuts values to what the schema
// declares. Birthday is appended last, which makes it parameter 34 after the 33 text columns.
void insertContacts(Database& db, int count) {
    std::array<int, ColumnCount> widths{};
    QStringList names;
    for (int i = 0; i < ColumnCount; ++i) {
        names << utf8(kColumnNames[size_t(i)]);
        widths[size_t(i)] = db.fieldWidth(QStringLiteral("_contacts"), names.back());
    }
    names << QStringLiteral("Birthday");
    const QString sql =
        QStringLiteral("INSERT INTO _contacts (%1) VALUES (%2)")
            .arg(names.join(u','), QStringList(names.size(), QStringLiteral("?")).join(u','));
    sqlite3* h = db.handle();
    Builder builder(widths);
    // IMMEDIATE takes the write lock at once. All rows go into one transaction, so any failure
    // leaves no contacts behind.
    exec(h, "BEGIN IMMEDIATE");
    try {
        Statement insert(h, sql);
        for (int n = 0; n < count; ++n) {
            const Contact c = builder.next(n);
            // Resetting lets the statement run again. Every parameter is rebound on each row, so
            // no value from the previous contact is carried over.
            sqlite3_reset(insert.s);
            for (int i = 0; i < ColumnCount; ++i) {
                const QString& t = c.text[size_t(i)];
                if (t.isEmpty()) { // the engine stores an empty text as null
                    sqlite3_bind_null(insert.s, i + 1);
                    continue;
                }
                const QByteArray u = t.toUtf8();
                // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because u is
                // destroyed at the end of each loop pass.
                sqlite3_bind_text(insert.s, i + 1, u.constData(), int(u.size()), SQLITE_TRANSIENT);
            }
            if (c.hasBirthday)
                sqlite3_bind_double(insert.s, ColumnCount + 1, c.birthday);
            else
                sqlite3_bind_null(insert.s, ColumnCount + 1);
            if (sqlite3_step(insert.s) != SQLITE_DONE)
                throw DbError(QString::fromUtf8(sqlite3_errmsg(h)));
        }
        exec(h, "COMMIT");
    } catch (...) {
        // The rollback's own result is ignored so that the original error is the one rethrown.
        sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

// One row per sample group, with Business stored as 1 or 0.
void insertGroups(Database& db) {
    for (const SampleGroup& g : SamplePools::groups())
        db.execute(
            QStringLiteral("insert into _categories (Name, Business) values (:Name, :Business)"),
            {{QStringLiteral("Name"), utf8(g.name)},
             {QStringLiteral("Business"), g.business ? 1 : 0}});
}

// Seven visible columns first, then every other default row as available:
// the order the Set Columns dialog writes.
void setGridColumns(Database& db, Query& query) {
    const QStringList visible{QStringLiteral("Firstname"),
                              QStringLiteral("Lastname"),
                              QStringLiteral("PersonalMobilePhone"),
                              QStringLiteral("PersonalEmail1"),
                              QStringLiteral("PersonalCity"),
                              QStringLiteral("BusinessCompany"),
                              QStringLiteral("Birthday")};
    TableCursor layout(db);
    QList<ColumnRow> rows = ColumnLayout::read(layout);
    layout.close();
    // The rank is the position in visible, or 7 for any other field. Birthday sorts sixth, and
    // stable_sort keeps all remaining rows in their original relative order.
    std::stable_sort(rows.begin(), rows.end(), [&](const ColumnRow& a, const ColumnRow& b) {
        const auto rank = [&](const QString& field) {
            const qsizetype i = visible.indexOf(field);
            return i < 0 ? visible.size() : i;
        };
        return rank(a.fieldName) < rank(b.fieldName);
    });
    // The seven listed fields become the shown columns; every other row is marked available.
    for (ColumnRow& row : rows)
        row.available = !visible.contains(row.fieldName);
    ColumnLayout::write(query, rows);
}

// The set-up must run first because it creates the tables that the groups, the column layout and
// the contacts are written to.
void fill(const QString& folder, int count) {
    Database db;
    Query query(db);
    TableCursor table(db);
    ContactSchema::startupSetup(db, query, table, folder);
    insertGroups(db);
    setGridColumns(db, query);
    insertContacts(db, count);
    query.close();
    db.close();
}

} // namespace

// The target must not exist, and its folder is created if needed. When the target already carries
// the set-up's file name, the book is built in place. Otherwise it is built in a temporary folder
// inside the target's folder and renamed into place. That work folder is removed when work goes
// out of scope.
void ContactGenerator::write(int count, const QString& file) {
    const QFileInfo target(file);
    if (target.exists())
        throw DbError(QStringLiteral("\"%1\" already exists; not overwritten").arg(file));
    const QString dir = target.absolutePath();
    if (!QDir().mkpath(dir))
        throw DbError(QStringLiteral("Cannot create the folder \"%1\"").arg(dir));
    if (target.fileName() == ContactSchema::databaseFileName()) {
        fill(dir + u'/', count);
        return;
    }
    // The set-up always names its file contacts.abs: build it beside the target.
    QTemporaryDir work(dir + QStringLiteral("/.adrelo-generate-XXXXXX"));
    if (!work.isValid())
        throw DbError(QStringLiteral("Cannot create a work folder in \"%1\"").arg(dir));
    fill(work.path() + u'/', count);
    if (!QFile::rename(work.filePath(ContactSchema::databaseFileName()), target.absoluteFilePath()))
        throw DbError(QStringLiteral("Cannot move the new address book to \"%1\"").arg(file));
}

} // namespace adrelo::bench
