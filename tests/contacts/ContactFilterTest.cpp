/*
 * Checks the SQL filter text that ContactFilter composes for the contact table. A group filter
 * compares CategorieName with the group in single quotes, with every apostrophe doubled and blanks
 * kept. A search filter is a parenthesised chain of Like '%text%' conditions over 26 columns
 * joined by or, placed after the group filter and And when a group is given. The helper spells the
 * expected condition out by hand, so a wrong column or column order in the composer shows up as a
 * mismatch.
 */
#include "contacts/ContactFilter.h"

#include <QTest>

using namespace adrelo;

namespace {

// The condition written out in full, so the test does not share the composer's loop.
QString condition(const QString& quotedText) {
    // Every column gets the same suffix; the caller passes text already quoted, as in
    // condition("O''Brien").
    const QString p = QStringLiteral(" Like '%") + quotedText + QStringLiteral("%'");
    return "(Firstname" + p + " or Lastname" + p + " or PersonalEmail1" + p + " or PersonalEmail2" +
           p + " or PersonalWebPage" + p + " or BusinessEmail" + p + " or BusinessWebPage" + p +
           " or PersonalHomePhone" + p + " or PersonalMobilePhone" + p + " or PersonalAddress1" +
           p + " or PersonalCity" + p + " or PersonalState" + p + " or PersonalZip" + p +
           " or BusinessTitle" + p + " or BusinessCompany" + p + " or BusinessDepartment" + p +
           " or BusinessPhone1" + p + " or BusinessPhone2" + p + " or BusinessMobile" + p +
           " or BusinessFax" + p + " or BusinessAddress1" + p + " or BusinessCity" + p +
           " or BusinessState" + p + " or BusinessZip" + p + " or BusinessCountry" + p +
           " or PersonalCountry" + p + ")";
}

} // namespace

class ContactFilterTest : public QObject {
    Q_OBJECT

private slots:
    void groupFilter_data() {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "Friends"
                               << "CategorieName='Friends'";
        QTest::newRow("apostrophe doubled") << "O'Neil"
                                            << "CategorieName='O''Neil'";
        // Each of the two apostrophes is doubled, giving ''a'', and the outer quotes are added
        // around that.
        QTest::newRow("two apostrophes") << "'a'"
                                         << "CategorieName='''a'''";
        QTest::newRow("blanks kept") << " Work "
                                     << "CategorieName=' Work '";
        // An empty group still yields a comparison, not an omitted condition.
        QTest::newRow("empty") << ""
                               << "CategorieName=''";
    }
    void groupFilter() {
        QFETCH(QString, group);
        QFETCH(QString, expected);
        QCOMPARE(ContactFilter::groupFilter(group), expected);
    }

    void searchFilter_data() {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Without a group the search condition stands alone, with no And.
        QTest::newRow("no group") << ""
                                  << "ann" << condition("ann");
        QTest::newRow("within a group") << "Friends"
                                        << "ann"
                                        << "CategorieName='Friends' And " + condition("ann");
        QTest::newRow("apostrophe in the text") << ""
                                                << "O'Brien" << condition("O''Brien");
        QTest::newRow("apostrophes in group and text")
            << "O'Neil"
            << "d'Arc"
            << "CategorieName='O''Neil' And " + condition("d''Arc");
        // Empty text is not treated specially: every column gets Like '%%'.
        QTest::newRow("empty text gives %%") << ""
                                             << "" << condition("");
        QTest::newRow("blanks and case kept") << ""
                                              << " ANN " << condition(" ANN ");
        // A typed % is not escaped, so it stays a wildcard inside the pattern.
        QTest::newRow("percent stays a wildcard") << ""
                                                  << "%" << condition("%");
    }
    void searchFilter() {
        QFETCH(QString, group);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(ContactFilter::searchFilter(group, text), expected);
    }

    void conditionStartsAndEndsAsWritten() {
        const QString c = ContactFilter::searchCondition(QStringLiteral("ann"));
        QVERIFY(
            c.startsWith(QLatin1String("(Firstname Like '%ann%' or Lastname Like '%ann%' or ")));
        QVERIFY(c.endsWith(QLatin1String(" or PersonalCountry Like '%ann%')")));
        // 26 columns joined by or give 25 separators.
        QCOMPARE(c.count(QLatin1String(" or ")), 25);
    }

    void columnsNotSearched() {
        const QStringList& columns = ContactFilter::searchColumns();
        QCOMPARE(columns.size(), 26);
        // Checked case-insensitively, so no other spelling of these column names slips into the
        // search.
        for (const char* excluded : {"PersonalAddress2", "BusinessAddress2", "Notes", "Birthday",
                                     "BusinessExt", "PersonalPhoneCode", "BusinessPhoneCode"})
            QVERIFY2(!columns.contains(QLatin1String(excluded), Qt::CaseInsensitive), excluded);
    }
};

QTEST_GUILESS_MAIN(ContactFilterTest)
#include "ContactFilterTest.moc"
