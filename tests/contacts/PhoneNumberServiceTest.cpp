/*
 * Checks PhoneNumberService's readings of a number paired with a code entry such as "UK (+44)",
 * largely against libphonenumber. It covers the code taken from the entry, the E.164, display and
 * dial forms with validity and region, and tel: targets with extensions. It also covers splitting
 * a number that carries its own code into an entry and national digits, the mayBeCanonical shape
 * check, RFC 3966 URIs and the forms used to search. Two tests spell libphonenumber's example
 * number of every supported region several ways. They check that mayBeCanonical never turns away a
 * spelling libphonenumber calls canonical and that separators never change a parse; the rest are
 * tables of chosen inputs and outputs.
 */
#include "contacts/PhoneNumberService.h"
#include "contacts/PhoneCodeList.h"

#include <QTest>
#include <phonenumbers/phonenumberutil.h>
#include <set>
#include <utility>
#include <vector>

using namespace adrelo;

namespace {

using i18n::phonenumbers::PhoneNumber;
using i18n::phonenumbers::PhoneNumberUtil;

// libphonenumber's example number of each of these kinds, for every
// region that has one.
std::vector<std::pair<std::string, PhoneNumber>>
exampleNumbers(std::initializer_list<PhoneNumberUtil::PhoneNumberType> types) {
    // GetInstance returns libphonenumber's one shared instance with its metadata.
    const PhoneNumberUtil& util = *PhoneNumberUtil::GetInstance();
    std::set<std::string> regions;
    // Two-letter region codes in the sorted order a std::set keeps, so the examples come in a
    // fixed order.
    util.GetSupportedRegions(&regions);
    std::vector<std::pair<std::string, PhoneNumber>> out;
    for (const std::string& region : regions)
        for (const auto type : types) {
            PhoneNumber n;
            // A region without an example of a type is skipped, so a region appears up to once per
            // type and the result can be shorter than regions times types.
            if (util.GetExampleNumberForType(region, type, &n)) out.emplace_back(region, n);
        }
    return out;
}

} // namespace

class PhoneNumberServiceTest : public QObject {
    Q_OBJECT

private slots:
    void callingCode_data() {
        QTest::addColumn<QString>("codeText");
        QTest::addColumn<QString>("code");
        // The code is the digits after "+" up to the closing bracket: "UK (+44)" gives "44".
        QTest::newRow("UK") << "UK (+44)"
                            << "44";
        QTest::newRow("bracket in the name") << "Antilles (Dutch) (+599)"
                                             << "599";
        QTest::newRow("no blank before the code") << "Yemen (North)(+969)"
                                                  << "969";
        // The blank inside "+1 809" is dropped, giving the one code "1809".
        QTest::newRow("blank inside the code") << "Dominican Republic (+1 809)"
                                               << "1809";
        QTest::newRow("area after the code") << "Antigua & Barbuda (+1268)"
                                             << "1268";
        // The country part is not needed: a bare "+49)" still gives 49.
        QTest::newRow("typed by hand") << "+49)"
                                       << "49";
        QTest::newRow("empty") << ""
                               << "";
        // Without a "+" there is no code, and the result is empty.
        QTest::newRow("no code") << "Somewhere"
                                 << "";
    }
    void callingCode() {
        QFETCH(QString, codeText);
        QFETCH(QString, code);
        QCOMPARE(PhoneNumberService::callingCode(codeText), code);
    }

    // Every entry must give a code, and that code must stand last before its closing bracket, e.g.
    // "Yemen (North)(+969)" ends in "969)".
    void everyEntryOfTheListHasACode() {
        for (const QString& entry : PhoneCodeList::entries()) {
            const QString code = PhoneNumberService::callingCode(entry);
            QVERIFY2(!code.isEmpty(), qPrintable(entry));
            QVERIFY2(entry.endsWith(code + u')'), qPrintable(entry));
        }
    }

    // An empty e164 or region in a row means there is none for that input.
    void facts_data() {
        QTest::addColumn<QString>("codeText");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("e164");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("dial");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("region");
        // Under +44 the trunk 0 of "020 7946 0000" goes, giving +442079460000.
        QTest::newRow("UK drops its trunk 0") << "UK (+44)"
                                              << "020 7946 0000"
                                              << "+442079460000"
                                              << "+44 20 7946 0000"
                                              << "+442079460000" << true << "GB";
        QTest::newRow("France") << "France (+33)"
                                << "01 23 45 67 89"
                                << "+33123456789"
                                << "+33 1 23 45 67 89"
                                << "+33123456789" << true << "FR";
        QTest::newRow("Germany") << "Germany (+49)"
                                 << "030 1234567"
                                 << "+49301234567"
                                 << "+49 30 1234567"
                                 << "+49301234567" << true << "DE";
        // Italy's leading 0 belongs to the number itself, so +39 keeps it: +390612345678.
        QTest::newRow("Italy keeps its leading 0") << "Italy (+39)"
                                                   << "06 1234 5678"
                                                   << "+390612345678"
                                                   << "+39 06 1234 5678"
                                                   << "+390612345678" << true << "IT";
        QTest::newRow("USA") << "USA (+1)"
                             << "(201) 555-0123"
                             << "+12015550123"
                             << "+1 201-555-0123"
                             << "+12015550123" << true << "US";
        // Russia's trunk prefix is 8, dropped the same way as a 0.
        QTest::newRow("Russia drops its trunk 8") << "Russia (+7)"
                                                  << "8 (495) 123-45-67"
                                                  << "+74951234567"
                                                  << "+7 495 123-45-67"
                                                  << "+74951234567" << true << "RU";
        // The code is read past the bracketed "(Dutch)", and the region comes out as CW.
        QTest::newRow("Dutch Antilles, bracket in the name") << "Antilles (Dutch) (+599)"
                                                             << "9 435 1234"
                                                             << "+59994351234"
                                                             << "+599 9 435 1234"
                                                             << "+59994351234" << true << "CW";
        // libphonenumber knows no +969, so e164 and region stay empty and valid is false, while
        // display and dial are just "+", the code and the typed digits.
        QTest::newRow("North Yemen: no such code any more, dialled as typed")
            << "Yemen (North)(+969)"
            << "77 123"
            << ""
            << "+96977123"
            << "+96977123" << false << "";
        // The area 809 from the entry goes in front of "234 5678", making +1 809 234 5678.
        QTest::newRow("(+1 809): area from the code box") << "Dominican Republic (+1 809)"
                                                          << "234 5678"
                                                          << "+18092345678"
                                                          << "+1 809-234-5678"
                                                          << "+18092345678" << true << "DO";
        // Here the number repeats the entry's area, and the area is not doubled: still
        // +18092345678, not +1809809 followed by the rest.
        QTest::newRow("(+1809): area written in the number too") << "Dominican Republic (+1809)"
                                                                 << "809 234 5678"
                                                                 << "+18092345678"
                                                                 << "+1 809-234-5678"
                                                                 << "+18092345678" << true << "DO";
        // A number that starts with its own "+" is read on its own code, and the UK box is
        // ignored.
        QTest::newRow("own + wins over the code box") << "UK (+44)"
                                                      << "+33 1 23 45 67 89"
                                                      << "+33123456789"
                                                      << "+33 1 23 45 67 89"
                                                      << "+33123456789" << true << "FR";
        // A leading 00 counts as "+" the same way.
        QTest::newRow("own 00 wins over the code box") << "UK (+44)"
                                                       << "0049 30 1234567"
                                                       << "+49301234567"
                                                       << "+49 30 1234567"
                                                       << "+49301234567" << true << "DE";
        QTest::newRow("own + without a code box") << ""
                                                  << "+44 20 7946 0000"
                                                  << "+442079460000"
                                                  << "+44 20 7946 0000"
                                                  << "+442079460000" << true << "GB";
        // An empty number, blanks alone or letters alone give empty forms and valid false, even
        // with a code box.
        QTest::newRow("empty number: nothing to dial") << "UK (+44)"
                                                       << ""
                                                       << ""
                                                       << ""
                                                       << "" << false << "";
        QTest::newRow("blanks only: nothing to dial") << "UK (+44)"
                                                      << "   "
                                                      << ""
                                                      << ""
                                                      << "" << false << "";
        QTest::newRow("letters only: nothing to dial") << "UK (+44)"
                                                       << "n/a"
                                                       << ""
                                                       << ""
                                                       << "" << false << "";
        // Letters are read as their keypad digits, so FLOWERS becomes 3569377.
        QTest::newRow("letters of a word number") << "UK (+44)"
                                                  << "0800 FLOWERS"
                                                  << "+448003569377"
                                                  << "+44 800 356 9377"
                                                  << "+448003569377" << true << "GB";
        // "1" cannot be parsed at all, yet display and dial still give "+", the code and the
        // digits.
        QTest::newRow("too short to read: dialled as typed") << "UK (+44)"
                                                             << "1"
                                                             << ""
                                                             << "+441"
                                                             << "+441" << false << "";
        // Too short to be a UK number: the trunk 0 is not taken off.
        QTest::newRow("readable but not valid") << "UK (+44)"
                                                << "020 7946"
                                                << "+440207946"
                                                << "+44 0207946"
                                                << "+440207946" << false << "";
        // Without a code box nothing supplies a code, so only the typed digits remain, with no
        // E.164 and no region.
        QTest::newRow("no code box: the digits as typed") << ""
                                                          << "020 7946 0000"
                                                          << ""
                                                          << "02079460000"
                                                          << "02079460000" << false << "";
        // The extension shows in display as " x12" but is left out of e164 and dial.
        QTest::newRow("extension") << "UK (+44)"
                                   << "020 7946 0000 ext. 12"
                                   << "+442079460000"
                                   << "+44 20 7946 0000 x12"
                                   << "+442079460000" << true << "GB";
    }
    void facts() {
        QFETCH(QString, codeText);
        QFETCH(QString, number);
        QFETCH(QString, e164);
        QFETCH(QString, display);
        QFETCH(QString, dial);
        QFETCH(bool, valid);
        QFETCH(QString, region);
        const PhoneFacts f = PhoneNumberService::facts(codeText, number);
        QCOMPARE(f.e164, e164);
        // The lone E.164 reading gives the same, also where there is none.
        QCOMPARE(PhoneNumberService::e164(codeText, number), e164);
        QCOMPARE(f.display, display);
        QCOMPARE(f.dial, dial);
        QCOMPARE(f.valid, valid);
        QCOMPARE(f.region, region);
    }

    // The target is the E.164 form, or the dial form where there is none, followed by ";ext=" and
    // the extension when one is given.
    void telTarget_data() {
        QTest::addColumn<QString>("codeText");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("target");
        QTest::newRow("E.164") << "UK (+44)"
                               << "020 7946 0000"
                               << ""
                               << "+442079460000";
        QTest::newRow("extension field") << "UK (+44)"
                                         << "020 7946 0000"
                                         << "12"
                                         << "+442079460000;ext=12";
        // The field's blanks and "x" are stripped before it is used.
        QTest::newRow("extension field, written loosely") << "UK (+44)"
                                                          << "020 7946 0000"
                                                          << " x 12 "
                                                          << "+442079460000;ext=12";
        // Without a field, an extension written in the number is used.
        QTest::newRow("extension in the number") << "UK (+44)"
                                                 << "020 7946 0000 ext. 34"
                                                 << ""
                                                 << "+442079460000;ext=34";
        // When both are given, the field's 12 wins over the number's 34.
        QTest::newRow("the field wins over the number") << "UK (+44)"
                                                        << "020 7946 0000 ext. 34"
                                                        << "12"
                                                        << "+442079460000;ext=12";
        // No number, no target, whatever the extension.
        QTest::newRow("empty number") << "UK (+44)"
                                      << ""
                                      << "12"
                                      << "";
        // +969 is unreadable, yet the dial form +96977123 is still the target.
        QTest::newRow("unreadable, still dialled") << "Yemen (North)(+969)"
                                                   << "77 123"
                                                   << ""
                                                   << "+96977123";
    }
    void telTarget() {
        QFETCH(QString, codeText);
        QFETCH(QString, number);
        QFETCH(QString, extension);
        QFETCH(QString, target);
        QCOMPARE(PhoneNumberService::telTarget(codeText, number, extension), target);
    }

    // current is the entry now in the code box. A split gives the entry for the number's own code
    // and the digits as dialled inside that country, trunk prefix included.
    void splitOwnCountry_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("current");
        QTest::addColumn<bool>("split");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("national");
        // "+33 1 23 45 67 89" under a UK box moves to France (+33) with the national 0 back in
        // front: 0123456789.
        QTest::newRow("France under a UK box") << "+33 1 23 45 67 89"
                                               << "UK (+44)" << true << "France (+33)"
                                               << "0123456789";
        QTest::newRow("UK into an empty box") << "+44 20 7946 0000"
                                              << "" << true << "UK (+44)"
                                              << "02079460000";
        QTest::newRow("00 instead of +") << "0044 20 7946 0000"
                                         << "" << true << "UK (+44)"
                                         << "02079460000";
        QTest::newRow("Italy keeps its 0") << "+39 06 1234 5678"
                                           << "" << true << "Italy (+39)"
                                           << "0612345678";
        // Russia's national form starts with its trunk 8.
        QTest::newRow("Russia gets its 8") << "+7 495 123 45 67"
                                           << "" << true << "Russia (+7)"
                                           << "84951234567";
        // +1 is shared, so the area picks the entry: 506 gives Canada and 201 the USA.
        QTest::newRow("+1 of Canada") << "+1 506 234 5678"
                                      << "" << true << "Canada (+1)"
                                      << "5062345678";
        QTest::newRow("+1 of the USA") << "+1 201 555 0123"
                                       << "" << true << "USA (+1)"
                                       << "2015550123";
        // A box already on +1 stays, although 201 is a US area.
        QTest::newRow("a box with the same code is kept") << "+1 201 555 0123"
                                                          << "Canada (+1)" << true << "Canada (+1)"
                                                          << "2015550123";
        // Antigua's entry holds its area in the code, +1268, and the national digits still begin
        // with 268.
        QTest::newRow("+1 with an area entry") << "+1 268 464 1234"
                                               << "" << true << "Antigua & Barbuda (+1268)"
                                               << "2684641234";
        // Dashes as in a tel: URI are read as well.
        QTest::newRow("URI form") << "+44-20-7946-0000"
                                  << "" << true << "UK (+44)"
                                  << "02079460000";
        // With no "+" or 00 of its own there is no split, whatever the box holds.
        QTest::newRow("no code of its own") << "020 7946 0000"
                                            << "UK (+44)" << false << ""
                                            << "";
        // libphonenumber reads +383, but no entry of the list carries it.
        QTest::newRow("no entry has the code") << "+383 44 123 456"
                                               << "" << false << ""
                                               << "";
        QTest::newRow("empty") << ""
                               << "" << false << ""
                               << "";
    }
    void splitOwnCountry() {
        QFETCH(QString, number);
        QFETCH(QString, current);
        QFETCH(bool, split);
        QFETCH(QString, entry);
        QFETCH(QString, national);
        const auto s = PhoneNumberService::splitOwnCountry(number, current);
        QCOMPARE(s.has_value(), split);
        // The entry and the digits are compared only when a split was both expected and made.
        if (!s) return;
        QCOMPARE(s->codeEntry, entry);
        QCOMPARE(s->nationalDigits, national);
    }

    // The shape check must never turn away a form libphonenumber calls its
    // own: every country's example numbers, written in many shapes.
    void mayBeCanonicalNeverMissesOne_data() {
        // shape picks one spelling of each example number; the values match the cases of the
        // switch below.
        QTest::addColumn<int>("shape");
        QTest::newRow("international") << 0;
        QTest::newRow("E.164") << 1;
        QTest::newRow("URI") << 2;
        QTest::newRow("code and the national form") << 3;
        QTest::newRow("code and the national digits") << 4;
        QTest::newRow("international with an extension") << 5;
        QTest::newRow("international with dashes") << 6;
        QTest::newRow("code and the digits of the international form") << 7;
    }
    void mayBeCanonicalNeverMissesOne() {
        QFETCH(int, shape);
        const PhoneNumberUtil& util = *PhoneNumberUtil::GetInstance();
        int checked = 0;
        int turnedAway = 0;
        // Bound by value, so shape 5's extension goes on a copy only.
        for (auto [region, n] :
             exampleNumbers({PhoneNumberUtil::FIXED_LINE, PhoneNumberUtil::MOBILE,
                             PhoneNumberUtil::TOLL_FREE})) {
            if (shape == 5) n.set_extension("12");
            std::string intl, e164, uri, national;
            util.Format(n, PhoneNumberUtil::INTERNATIONAL, &intl);
            util.Format(n, PhoneNumberUtil::E164, &e164);
            util.Format(n, PhoneNumberUtil::RFC3966, &uri);
            util.Format(n, PhoneNumberUtil::NATIONAL, &national);
            // "+" and the country calling code, e.g. "+44".
            const QString code = u'+' + QString::number(n.country_code());
            const QString nat = QString::fromStdString(national);
            QString nationalDigits;
            // The digits of the national format, trunk prefix included, as they would be typed
            // inside the country.
            for (const QChar c : nat)
                if (c.isDigit()) nationalDigits += c;
            QString number;
            switch (shape) {
            case 0:
            case 5:
                number = QString::fromStdString(intl);
                break;
            case 1:
                number = QString::fromStdString(e164);
                break;
            case 2:
                // mid(4) drops "tel:", leaving the dashed form such as "+44-20-7946-0000".
                number = QString::fromStdString(uri).mid(4);
                break;
            case 3:
                number = code + u' ' + nat;
                break;
            case 4:
                number = code + u' ' + nationalDigits;
                break;
            case 6:
                // Every blank becomes a dash, then the code and its dash become code and blank
                // again: "+44 20 7946 0000" turns into "+44 20-7946-0000".
                number = QString::fromStdString(intl)
                             .replace(u' ', u'-')
                             .replace(0, code.size() + 1, code + u' ');
                break;
            default:
                // Shape 7 is the code, a blank, then the E.164 digits after the code, e.g. "+44
                // 2079460000".
                number = code + u' ' + QString::fromStdString(e164).mid(code.size());
                break;
            }
            // splitOwnCountry's canonical flag stands for libphonenumber's side. Any spelling it
            // marks canonical that mayBeCanonical rejects stops the test at once, naming the
            // number and region.
            const auto split = PhoneNumberService::splitOwnCountry(number, QString());
            const bool canonical = split && split->canonical;
            if (canonical && !PhoneNumberService::mayBeCanonical(number))
                QFAIL(qPrintable(QStringLiteral("%1 (%2) is canonical")
                                     .arg(number, QString::fromStdString(region))));
            // Counted over all examples, whatever libphonenumber said, for the shape 3 check
            // below.
            turnedAway += !PhoneNumberService::mayBeCanonical(number);
            ++checked;
        }
        // More than 500 examples, so an empty or shrunken example set cannot pass unnoticed.
        QVERIFY(checked > 500);
        // The typed forms are the ones it is for.
        if (shape == 3) QVERIFY(turnedAway > checked / 3);
    }

    // A number of a "+", digits and blanks, dashes, dots or slashes is read
    // from its digits alone, which libphonenumber must read the same: every
    // country's example numbers, spelled with each separator and a few odd
    // runs of them.
    void separatorsAreReadAsTheDigitsAlone_data() {
        QTest::addColumn<QString>("separators");
        QTest::newRow("blanks") << " ";
        QTest::newRow("dashes") << "-";
        QTest::newRow("dots") << ".";
        QTest::newRow("slashes") << "/";
        QTest::newRow("mixed") << " -./";
        QTest::newRow("doubled") << "  ";
        QTest::newRow("blank and dash") << " - ";
    }
    void separatorsAreReadAsTheDigitsAlone() {
        QFETCH(QString, separators);
        const PhoneNumberUtil& util = *PhoneNumberUtil::GetInstance();
        // The separators as one std::string, taken a character at a time in the loop below.
        const std::string between = separators.toStdString();
        int checked = 0;
        for (const auto& [region, n] :
             exampleNumbers({PhoneNumberUtil::FIXED_LINE, PhoneNumberUtil::MOBILE,
                             PhoneNumberUtil::TOLL_FREE, PhoneNumberUtil::PREMIUM_RATE})) {
            std::string e164, national;
            util.Format(n, PhoneNumberUtil::E164, &e164);
            util.Format(n, PhoneNumberUtil::NATIONAL, &national);
            // "+", the code, then every digit of the national form (its
            // trunk prefix too) with separators between and around them.
            const std::string code = '+' + std::to_string(n.country_code());
            std::string digits;
            for (const char c : national)
                if (c >= '0' && c <= '9') digits += c;
            // Two digit runs per example: the national digits with any trunk prefix, and the E.164
            // digits after the code, so each number is spelled twice.
            for (const std::string& rest : {digits, e164.substr(code.size())}) {
                std::string spelled = code;
                // A separator goes before each digit, cycling through between, then all of between
                // goes at the end: with "-", "+44" and "207" the result is "+44-2-0-7-".
                for (size_t i = 0; i < rest.size(); ++i) {
                    spelled += between[i % between.size()];
                    spelled += rest[i];
                }
                spelled += between;
                std::string plain = code;
                plain += rest;
                PhoneNumber whole, alone;
                // "ZZ" is libphonenumber's unknown region, so only the leading "+" and code can
                // place either spelling.
                const auto wholeError = util.Parse(spelled, "ZZ", &whole);
                const auto aloneError = util.Parse(plain, "ZZ", &alone);
                const QString where = QStringLiteral("%1 (%2)").arg(QString::fromStdString(spelled),
                                                                    QString::fromStdString(region));
                // Same error and, serialized, the same PhoneNumber, so the separators change
                // nothing libphonenumber reads.
                QVERIFY2(wholeError == aloneError &&
                             whole.SerializeAsString() == alone.SerializeAsString(),
                         qPrintable(where));
                ++checked;
            }
        }
        QVERIFY(checked > 1000);
    }

    void mayBeCanonical_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("maybe");
        // true means libphonenumber may find the spelling canonical, false that it surely does
        // not; the false rows are checked against libphonenumber below.
        QTest::newRow("international form") << "+44 20 7946 0000" << true;
        QTest::newRow("with an extension") << "+44 20 7946 0000 ext. 12" << true;
        QTest::newRow("E.164") << "+442079460000" << true;
        QTest::newRow("URI form") << "+44-20-7946-0000" << true;
        QTest::newRow("00 form") << "0044 20 7946 0000" << true;
        QTest::newRow("Italy keeps its 0") << "+39 06 1234 5678" << true;
        QTest::newRow("Rwanda's numbers may begin with 0") << "+250 06 87 27 33" << true;
        // A trunk 0 after the code is turned away, unlike Italy's or Rwanda's 0 above.
        QTest::newRow("trunk 0 after the code") << "+44 020 7946 0000" << false;
        QTest::newRow("German trunk 0") << "+49 030 1234567" << false;
        // Brackets, a doubled blank, a repeated code and a blank before a dash are all turned
        // away.
        QTest::newRow("brackets") << "+1 (201) 555-0123" << false;
        QTest::newRow("Russian 8 in brackets") << "+7 8 (495) 123-45-67" << false;
        QTest::newRow("two blanks") << "+49  30 1234567" << false;
        QTest::newRow("code twice") << "+49  +49 30 1234567" << false;
        QTest::newRow("slash") << "+421 2/212 345 67" << true;
        QTest::newRow("dots") << "+687 20.12.34" << true;
        QTest::newRow("another country's extension") << "+44 121 234 5678 x12" << true;
        QTest::newRow("blank before a dash") << "+49 30 -1234567" << false;
        // +999 is no country's code.
        QTest::newRow("no country has the code") << "+999 123 456" << false;
        // A dash straight after the code, with blanks later, is turned away.
        QTest::newRow("no blank after the code") << "+44-20 7946 0000" << false;
        // A number without its own code is not judged here and passes.
        QTest::newRow("no code of its own") << "020 7946 0000" << true;
    }
    void mayBeCanonical() {
        QFETCH(QString, number);
        QFETCH(bool, maybe);
        QCOMPARE(PhoneNumberService::mayBeCanonical(number), maybe);
        // Where it says no, libphonenumber agrees.
        if (!maybe) {
            const auto split = PhoneNumberService::splitOwnCountry(number, QString());
            // Either no split at all or one that is not canonical.
            QVERIFY(!split || !split->canonical);
        }
    }

    void rfc3966_data() {
        QTest::addColumn<QString>("codeText");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("uri");
        // tel: followed by the international form with dashes between its groups.
        QTest::newRow("UK") << "UK (+44)"
                            << "02079460000"
                            << "tel:+44-20-7946-0000";
        QTest::newRow("Italy") << "Italy (+39)"
                               << "0612345678"
                               << "tel:+39-06-1234-5678";
        // An unreadable number gives no URI, unlike the dial form.
        QTest::newRow("unreadable") << "Yemen (North)(+969)"
                                    << "77 123"
                                    << "";
        QTest::newRow("empty") << "UK (+44)"
                               << ""
                               << "";
    }
    void rfc3966() {
        QFETCH(QString, codeText);
        QFETCH(QString, number);
        QFETCH(QString, uri);
        QCOMPARE(PhoneNumberService::rfc3966(codeText, number), uri);
    }

    void searchForm_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("codeText");
        QTest::addColumn<QString>("form");
        // The typed digits, a blank, then E.164, so a search can meet either: 02079460000
        // +442079460000.
        QTest::newRow("UK") << "020 7946 0000"
                            << "UK (+44)"
                            << "02079460000 +442079460000";
        QTest::newRow("Italy") << "06 1234 5678"
                               << "Italy (+39)"
                               << "0612345678 +390612345678";
        QTest::newRow("USA") << "(555) 010-9999"
                             << "USA (+1)"
                             << "5550109999 +15550109999";
        // With the area in the entry, the typed digits are "2345678" while E.164 carries the area.
        QTest::newRow("area in the code box") << "234 5678"
                                              << "Dominican Republic (+1809)"
                                              << "2345678 +18092345678";
        QTest::newRow("area in the number too") << "809 234 5678"
                                                << "Dominican Republic (+1809)"
                                                << "8092345678 +18092345678";
        // A number with its own "+" gives only its E.164 form, whatever the box says.
        QTest::newRow("own +") << "+44 20 7946 0000"
                               << "France (+33)"
                               << "+442079460000";
        // A leading 00 keeps the typed digits and adds the E.164 form on the number's own code.
        QTest::newRow("own 00") << "0044 20 7946 0000"
                                << "France (+33)"
                                << "00442079460000 +442079460000";
        // Without a code box there are only the typed digits.
        QTest::newRow("no code box") << "020 7946 0000"
                                     << ""
                                     << "02079460000";
        // Where libphonenumber cannot read the number, "+", the code and the digits still form the
        // second part.
        QTest::newRow("unknown code") << "77 123"
                                      << "Yemen (North)(+969)"
                                      << "77123 +96977123";
        QTest::newRow("empty") << ""
                               << "UK (+44)"
                               << "";
        // "n/a" has no digits; its letters are kept and only the slash goes.
        QTest::newRow("no digits") << "n/a"
                                   << "UK (+44)"
                                   << "na";
    }
    void searchForm() {
        QFETCH(QString, number);
        QFETCH(QString, codeText);
        QFETCH(QString, form);
        std::string out;
        // searchForm takes and fills std::string, writing its result into out.
        PhoneNumberService::searchForm(number.toStdString(), codeText.toStdString(), out);
        QCOMPARE(QString::fromStdString(out), form);
    }

    void searchNeedle_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("needle");
        // The needle keeps the digits and a leading "+", dropping blanks.
        QTest::newRow("national, with a blank") << "020 7946"
                                                << "0207946";
        QTest::newRow("international") << "+44 20 7946"
                                       << "+44207946";
        QTest::newRow("digits run together") << "2079460000"
                                             << "2079460000";
        // Brackets, dash and dot are dropped like blanks.
        QTest::newRow("brackets, dash and dot") << "(555) 010-99.9"
                                                << "555010999";
        // Any letter means the text is no number, so the needle is empty.
        QTest::newRow("a name") << "ann"
                                << "";
        QTest::newRow("digits and a letter") << "12b"
                                             << "";
        // Separators alone leave nothing to search for.
        QTest::newRow("separators alone") << " - "
                                          << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void searchNeedle() {
        QFETCH(QString, typed);
        QFETCH(QString, needle);
        QCOMPARE(QString::fromStdString(PhoneNumberService::searchNeedle(typed.toStdString())),
                 needle);
    }
};

QTEST_GUILESS_MAIN(PhoneNumberServiceTest)
#include "PhoneNumberServiceTest.moc"
