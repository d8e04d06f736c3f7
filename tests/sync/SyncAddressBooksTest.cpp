// One account, two address books on a real Radicale: one holding a group of
// the book, one holding the whole book with groups as categories; and an
// account stored before there was a choice, which keeps syncing as it did.

#include "SyncTestSupport.h"
#include "store/GroupStore.h"
#include "sync/SyncAll.h"
#include "sync/SyncStore.h"

#include <QTest>

using namespace adrelo;
using namespace adrelo::test;

namespace {

// The fixture's account with /alice/contacts/ and a second address book,
// /alice/work/, as the user chose them.
struct TwoBooks : SyncFixture {
    QUrl work;
    SyncAccount account{server.root().toString(), QString::fromLatin1(RadicaleServer::kUser)};

    explicit TwoBooks(bool withWork = true) {
        SyncStore(db).saveAccount(account);
        if (withWork) addWork();
    }
    void addWork() { work = server.addBook(QStringLiteral("work"), QStringLiteral("Work")); }

    void choose(const QString& workGroup) {
        SyncStore(db).saveBooks(account.url,
                                {{work.toString(), QStringLiteral("Work"), true, workGroup},
                                 {server.book().toString(), QStringLiteral("Contacts"), true, {}}});
    }

    bool syncAll() {
        const SyncReport report = SyncAll::run(
            db, {SyncJob{account, QString::fromLatin1(RadicaleServer::kPassword), {}}}, {}, false);
        if (!report.ok) qWarning() << report.lines;
        return report.ok;
    }

    // The given names of the cards in an address book, sorted.
    QStringList namesOn(const QUrl& book) {
        QStringList hrefs;
        for (const auto& [href, etag] : other.etags(book))
            hrefs << href;
        QStringList out;
        if (!hrefs.isEmpty())
            for (const ServerCard& c : other.multiget(book, hrefs))
                out << QString::fromUtf8(c.card)
                           .section(QStringLiteral("\nN:"), 1)
                           .section(u';', 1, 1);
        out.sort();
        return out;
    }

    QUrl bookNamed(const QString& name) { return name == u"work" ? work : server.book(); }
};

} // namespace

class SyncAddressBooksTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (!RadicaleServer::available()) QSKIP("Radicale is not installed (setup.sh installs it)");
    }

    // Bob (Family) is in every row: a contact of another group never goes to
    // the address book that holds Work.
    void groupAndWholeBook_data() {
        QTest::addColumn<QString>("annGroup"); // Ann's group here at the start
        QTest::addColumn<QString>("cardIn");   // the address book Cy's card is put in, if any
        QTest::addColumn<QString>("categories");
        QTest::addColumn<QString>("moveAnnTo"); // after the first sync, if anything
        QTest::addColumn<QStringList>("onWork");
        QTest::addColumn<QStringList>("onContacts");
        QTest::addColumn<QString>("cyGroup");
        QTest::newRow("group's contact to its address book only")
            << "Work"
            << ""
            << ""
            << "" << QStringList{"Ann"} << QStringList{"Bob"} << "";
        QTest::newRow("contact without a group to the whole book")
            << ""
            << ""
            << ""
            << "" << QStringList{} << QStringList{"Ann", "Bob"} << "";
        QTest::newRow("card in the group's address book lands in the group")
            << ""
            << "work"
            << "Golf,Family"
            << "" << QStringList{"Cy"} << QStringList{"Ann", "Bob"} << "Work";
        QTest::newRow("whole book: the first category that is a group")
            << ""
            << "contacts"
            << "Golf,Family"
            << "" << QStringList{} << QStringList{"Ann", "Bob", "Cy"} << "Family";
        QTest::newRow("whole book: no category a group, the first")
            << ""
            << "contacts"
            << "Golf,Chess"
            << "" << QStringList{} << QStringList{"Ann", "Bob", "Cy"} << "Golf";
        QTest::newRow("whole book: the held group's card moves to its address book")
            << ""
            << "contacts"
            << "Work"
            << "" << QStringList{"Cy"} << QStringList{"Ann", "Bob"} << "Work";
        QTest::newRow("moved out of the group: off its address book, kept here")
            << "Work"
            << ""
            << ""
            << "Family" << QStringList{} << QStringList{"Ann", "Bob"} << "";
        QTest::newRow("moved into the group")
            << "Family"
            << ""
            << ""
            << "Work" << QStringList{"Ann"} << QStringList{"Bob"} << "";
    }
    void groupAndWholeBook() {
        QFETCH(QString, annGroup);
        QFETCH(QString, cardIn);
        QFETCH(QString, categories);
        QFETCH(QString, moveAnnTo);
        QFETCH(QStringList, onWork);
        QFETCH(QStringList, onContacts);
        QFETCH(QString, cyGroup);
        TwoBooks f;
        f.add(person(QStringLiteral("Bob"), QStringLiteral("Roe"), {}, QStringLiteral("Family")));
        f.add(person(QStringLiteral("Dee"), QStringLiteral("Work"), {}, QStringLiteral("Work")));
        f.remove(f.idOf(QStringLiteral("Dee"))); // leaves the group Work in the book
        const qint64 ann =
            f.add(person(QStringLiteral("Ann"), QStringLiteral("Lee"), {}, annGroup));
        if (!cardIn.isEmpty())
            f.other.put(f.bookNamed(cardIn).resolved(QUrl(QStringLiteral("cy.vcf"))),
                        vcard(QStringLiteral("cy-1"), QStringLiteral("FN:Cy Ray\r\nN:Ray;Cy;;;\r\n"
                                                                     "CATEGORIES:%1\r\n")
                                                          .arg(categories)),
                        {});
        f.choose(QStringLiteral("Work"));

        QVERIFY(f.syncAll());
        if (!moveAnnTo.isEmpty()) f.change(ann, Field::CategorieName, moveAnnTo);
        QVERIFY(f.syncAll());

        QCOMPARE(f.namesOn(f.work), onWork);
        QCOMPARE(f.namesOn(f.server.book()), onContacts);
        QVERIFY(f.contacts().contains(ann));
        if (!cyGroup.isEmpty())
            QCOMPARE(f.contacts().value(f.idOf(QStringLiteral("Cy")))[Field::CategorieName],
                     cyGroup);
        // Cy's categories go back to the server as they came.
        if (!cardIn.isEmpty()) {
            const QUrl holder = onWork.contains(u"Cy") ? f.work : f.server.book();
            QStringList hrefs;
            for (const auto& [href, etag] : f.other.etags(holder))
                hrefs << href;
            bool kept = false;
            for (const ServerCard& c : f.other.multiget(holder, hrefs))
                kept = kept || c.card.contains(("CATEGORIES:" + categories).toUtf8());
            QVERIFY(kept);
        }
        QCOMPARE(f.contacts().size(), cardIn.isEmpty() ? 2 : 3);
    }

    // A group renamed here (and the rename undone) keeps its address book:
    // its contacts stay there and are not sent to the whole book.
    void renamedGroupKeepsItsAddressBook() {
        TwoBooks f;
        f.add(person(QStringLiteral("Ann"), QStringLiteral("Lee"), {}, QStringLiteral("Work")));
        f.choose(QStringLiteral("Work"));
        QVERIFY(f.syncAll());
        const auto renameWork = [&](const QString& from, const QString& to) {
            Query q(f.db);
            GroupStore(q).rename(from, to);
        };
        for (const auto& [from, to] : {std::pair{"Work", "Job"}, std::pair{"Job", "Work"}}) {
            renameWork(QString::fromLatin1(from), QString::fromLatin1(to));
            QCOMPARE(SyncStore(f.db).books(f.account.url).front().group, QString::fromLatin1(to));
            QVERIFY(f.syncAll());
            QCOMPARE(f.namesOn(f.work), QStringList{"Ann"});
            QCOMPARE(f.namesOn(f.server.book()), QStringList{});
        }
    }

    // Linked before the choice existed: choosing the same address book later
    // keeps the links, so nothing is sent or received twice.
    void choiceMadeLaterKeepsTheLinks() {
        TwoBooks f(false); // one address book only, so the first found is known
        f.add(person(QStringLiteral("Ann"), QStringLiteral("Lee"), {}, QStringLiteral("Work")));
        f.putCard(QStringLiteral("bob"),
                  vcard(QStringLiteral("bob-1"), QStringLiteral("FN:Bob Roe\r\nN:Roe;Bob;;;\r\n")));
        QVERIFY(f.syncAll()); // no choice: the first address book, whole
        QCOMPARE(f.namesOn(f.server.book()), (QStringList{"Ann", "Bob"}));
        QCOMPARE(f.contacts().size(), 2);

        f.addWork();
        SyncStore(f.db).saveBooks(
            f.account.url, {{f.work.toString(), QStringLiteral("Work"), false, {}},
                            {f.server.book().toString(), QStringLiteral("Contacts"), true, {}}});
        QVERIFY(f.syncAll());
        QCOMPARE(f.namesOn(f.server.book()), (QStringList{"Ann", "Bob"}));
        QCOMPARE(f.namesOn(f.work), QStringList{});
        QCOMPARE(f.contacts().size(), 2);

        SyncStore(f.db).removeAccount(f.account.url);
        Query q(f.db);
        q.setText(QStringLiteral("select (select count(*) from _synccards) + (select count(*) "
                                 "from _syncbooks) as N"));
        q.open();
        q.first();
        QCOMPARE(q.value(QStringLiteral("N")).toInt(), 0);
    }
};

QTEST_GUILESS_MAIN(SyncAddressBooksTest)
#include "SyncAddressBooksTest.moc"
