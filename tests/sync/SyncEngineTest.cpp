// Two-way sync of a real address book file with a real Radicale: discovery,
// first sync both ways, changes and deletes on either side, conflicts, cards
// with what we do not show, refused writes and a server gone mid-sync.

#include "SyncTestSupport.h"
#include "TestImages.h"
#include "interchange/VCardReader.h"
#include "store/PhotoStore.h"
#include "sync/SyncBook.h"

#include "sync/CardDavDiscovery.h"
#include "sync/DavError.h"

#include <QSet>
#include <QTest>

using namespace adrelo;
using namespace adrelo::test;

namespace {

// The mobile number inside annCard's TEL;TYPE=CELL line. The scenarios compare the book against
// it, and editServerCard swaps it as raw text, so it must match the card's bytes exactly.
const QString kAnnMobile = QStringLiteral("07700 900001");

// One plain card with UID ann-1, a name, a cell phone and a home email. The email is never edited,
// so scenarios uses it to check that the rest of the card survives every change.
QByteArray annCard() {
    return vcard(QStringLiteral("ann-1"), QStringLiteral("FN:Ann Lee\r\nN:Lee;Ann;;;\r\n"
                                                         "TEL;TYPE=CELL:07700 900001\r\n"
                                                         "EMAIL;TYPE=HOME:ann@example.org\r\n"));
}

// Cards in the shapes other programs write.
QByteArray otherShape(int i) {
    // The same number goes into the UID (s-n) and the name (Server n), so every i gives a distinct
    // card and a distinct first name.
    const QString n = QString::number(i);
    // Cycles through three shapes by i % 3. For example, i = 3 takes case 0 with CATEGORIES:Work,
    // and i = 2 takes the default case with X-OTHER-APP-ID:2; firstSyncBothWays checks both of
    // these.
    switch (i % 3) {
    case 0:
        return vcard(QStringLiteral("s-") + n,
                     QStringLiteral("FN:Server %1 Person\r\nN:Person;Server %1;;;\r\n"
                                    "TEL;TYPE=WORK,VOICE:020 7946 %1\r\nCATEGORIES:Work\r\n")
                         .arg(n));
    case 1:
        // Built by hand instead of through vcard(): version 4.0, a urn:uuid UID and a lower-case
        // type value, so the import meets a form that vcard() does not produce.
        return QStringLiteral("BEGIN:VCARD\r\nVERSION:4.0\r\nUID:urn:uuid:s-%1\r\n"
                              "FN:Server %1 Person\r\nN:Person;Server %1;;;\r\n"
                              "EMAIL;TYPE=home:s%1@example.org\r\nEND:VCARD\r\n")
            .arg(n)
            .toUtf8();
    default:
        // A grouped item1 TEL with its own label, plus a private X- property, which must still be
        // on the server after the first sync.
        return vcard(QStringLiteral("s-") + n,
                     QStringLiteral("FN:Server %1 Person\r\nN:Person;Server %1;;;\r\n"
                                    "item1.TEL:+1 555 0100 %1\r\nitem1.X-ABLABEL:_$!<Mobile>!$_\r\n"
                                    "X-OTHER-APP-ID:%1\r\n")
                         .arg(n));
    }
}

// The photo of a card as the server holds it (it may fold and spell it its own way).
QByteArray photoOf(const QByteArray& card) {
    // Stays empty if the reader delivers no card or the card has no photo. If several cards are
    // delivered, the last one wins.
    QByteArray out;
    // Going through the reader turns the server's folding and spelling back into the plain photo
    // bytes, so the result can be compared byte for byte with the image that was sent.
    VCardReader::read(QString::fromUtf8(card), QString(),
                      [&](RawCard&& raw) { out = QByteArray::fromBase64(raw.photoBase64); });
    return out;
}

// Runs one more sync and requires it to move nothing. After a sync that left both sides in step,
// any card received, sent or removed here means the previous sync repeated or missed work. A
// failed QCOMPARE returns only from this helper, but QtTest still marks the test failed.
void expectNothingMore(SyncFixture& f) {
    const SyncResult again = f.sync();
    QCOMPARE(again.received, 0);
    QCOMPARE(again.sent, 0);
    QCOMPARE(again.removedHere + again.removedThere, 0);
}

} // namespace

class SyncEngineTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // Skips the whole class, so no later slot tries to start its own server without Radicale.
        if (!RadicaleServer::available()) QSKIP("Radicale is not installed (setup.sh installs it)");
    }

    // Four ways into the same server. From any of them, discovery must land on the one book
    // /alice/contacts/ named Contacts.
    void discovery_data() {
        QTest::addColumn<QString>("start");
        QTest::newRow("server root") << QStringLiteral("/");
        QTest::newRow("principal") << QStringLiteral("/alice/");
        QTest::newRow("address book") << QStringLiteral("/alice/contacts/");
        // Without the trailing slash, discovery must still report the collection's path with the
        // slash.
        QTest::newRow("address book, no slash") << QStringLiteral("/alice/contacts");
    }
    void discovery() {
        QFETCH(QString, start);
        RadicaleServer server;
        QVERIFY(server.running());
        DavClient client(QString::fromLatin1(RadicaleServer::kUser),
                         QString::fromLatin1(RadicaleServer::kPassword));
        // Resolving against the server root keeps each start path on the test server's host and
        // port.
        const auto books = CardDavDiscovery::find(client, server.root().resolved(QUrl(start)));
        QCOMPARE(books.size(), 1);
        QCOMPARE(books[0].url.path(), QStringLiteral("/alice/contacts/"));
        QCOMPARE(books[0].name, QStringLiteral("Contacts"));
    }

    void resultText_data() {
        QTest::addColumn<QList<int>>("counts"); // received, sent, removed, conflicts, refused
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing") << QList<int>{0, 0, 0, 0, 0} << "Synchronised: 0 received, 0 sent";
        QTest::newRow("both ways")
            << QList<int>{3, 1, 0, 0, 0} << "Synchronised: 3 received, 1 sent";
        // The third count goes into removedHere only, giving "4 removed". The nothing row shows
        // that received and sent always appear even at zero, while the other parts appear only
        // when non-zero.
        QTest::newRow("all of it")
            << QList<int>{2, 1, 4, 1, 1}
            << "Synchronised: 2 received, 1 sent, 4 removed, 1 in conflict (see their notes), 1 "
               "to send again";
    }
    void resultText() {
        QFETCH(QList<int>, counts);
        QFETCH(QString, text);
        // removedThere keeps its default, so the "removed" text here comes from removedHere alone.
        SyncResult r;
        r.received = counts[0];
        r.sent = counts[1];
        r.removedHere = counts[2];
        r.conflicts = counts[3];
        r.refused = counts[4];
        QCOMPARE(r.text(), text);
    }

    // https is allowed for any host. Plain http is allowed only for loopback names, and any other
    // scheme is refused even on loopback.
    void plainHttpOnlyForThisMachine_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("https") << "https://dav.example.org/" << true;
        QTest::newRow("http loopback") << "http://127.0.0.1:5232/" << true;
        QTest::newRow("http localhost") << "http://localhost/" << true;
        QTest::newRow("http elsewhere") << "http://dav.example.org/" << false;
        QTest::newRow("ftp") << "ftp://127.0.0.1/" << false;
    }
    void plainHttpOnlyForThisMachine() {
        QFETCH(QString, url);
        QFETCH(bool, allowed);
        QCOMPARE(DavClient::isAllowed(QUrl(url)), allowed);
    }

    void firstSyncBothWays() {
        SyncFixture f;
        // Sixty server cards in all three shapes, twenty each, plus twenty local people. Odd i
        // gets Family, so ten local cards must carry CATEGORIES:Family once sent.
        for (int i = 0; i < 60; ++i)
            f.putCard(QStringLiteral("s-%1").arg(i), otherShape(i));
        for (int i = 0; i < 20; ++i)
            f.add(person(QStringLiteral("Local %1").arg(i), QStringLiteral("Here"), QString(),
                         i % 2 ? QStringLiteral("Family") : QString()));

        const SyncResult first = f.sync();
        QCOMPARE(first.received, 60);
        QCOMPARE(first.sent, 20);
        // 80 = 60 received + 20 sent, with no overlap, because every UID and name differs.
        QCOMPARE(f.contacts().size(), 80);
        const QHash<QString, QByteArray> cards = f.serverCards();
        QCOMPARE(cards.size(), 80);
        int family = 0;
        for (const QByteArray& c : cards)
            family += c.contains("CATEGORIES:Family");
        QCOMPARE(family, 10);
        // Server cards keep what they had: their own UIDs and X- properties.
        QVERIFY(f.serverCard(QStringLiteral("s-2")).contains("X-OTHER-APP-ID:2"));
        // Server 3 has the case 0 shape, so its CATEGORIES:Work must arrive in the book's category
        // field.
        QCOMPARE(f.contacts().value(f.idOf(QStringLiteral("Server 3")))[Field::CategorieName],
                 QStringLiteral("Work"));
        expectNothingMore(f);
    }

    void scenarios_data() {
        QTest::addColumn<QString>("here");       // "mobile X", "last X", "delete" or ""
        QTest::addColumn<QString>("there");      // the same, done by another client
        QTest::addColumn<QString>("bookMobile"); // "": the contact is gone
        QTest::addColumn<QString>("bookLast");
        QTest::addColumn<QString>("noteHas");
        QTest::addColumn<bool>("onServer");
        QTest::addColumn<int>("conflicts");
        // The unchanged number, used only by the "nothing changed" row.
        const QString m = kAnnMobile;
        QTest::newRow("changed here") << "mobile 07700 900777"
                                      << ""
                                      << "07700 900777"
                                      << "Lee"
                                      << "" << true << 0;
        QTest::newRow("changed there") << ""
                                       << "mobile 07700 900888"
                                       << "07700 900888"
                                       << "Lee"
                                       << "" << true << 0;
        QTest::newRow("both, different fields") << "last Lee-Smith"
                                                << "mobile 07700 900888"
                                                << "07700 900888"
                                                << "Lee-Smith"
                                                << "" << true << 0;
        // Both sides change the mobile. The server's value wins in the book and on the server, the
        // local value is kept in the Notes line, and one conflict is counted.
        QTest::newRow("both, same field")
            << "mobile 07700 900777"
            << "mobile 07700 900888"
            << "07700 900888"
            << "Lee"
            << "Conflict on 2026-12-13: Mobile was 07700 900777 here" << true << 1;
        QTest::newRow("deleted here") << "delete"
                                      << ""
                                      << ""
                                      << ""
                                      << "" << false << 0;
        QTest::newRow("deleted there") << ""
                                       << "delete"
                                       << ""
                                       << ""
                                       << "" << false << 0;
        // A delete on one side and a change on the other: the change wins in both directions, and
        // the contact survives with the changed number.
        QTest::newRow("deleted here, changed there") << "delete"
                                                     << "mobile 07700 900888"
                                                     << "07700 900888"
                                                     << "Lee"
                                                     << "" << true << 0;
        QTest::newRow("changed here, deleted there") << "mobile 07700 900777"
                                                     << "delete"
                                                     << "07700 900777"
                                                     << "Lee"
                                                     << "" << true << 0;
        QTest::newRow("nothing changed") << ""
                                         << "" << m << "Lee"
                                         << "" << true << 0;
    }
    void scenarios() {
        QFETCH(QString, here);
        QFETCH(QString, there);
        QFETCH(QString, bookMobile);
        QFETCH(QString, bookLast);
        QFETCH(QString, noteHas);
        QFETCH(bool, onServer);
        QFETCH(int, conflicts);
        SyncFixture f;
        // The first sync imports Ann, so both sides share a baseline before either is edited.
        f.putCard(QStringLiteral("ann"), annCard());
        f.sync();
        const qint64 ann = f.idOf(QStringLiteral("Ann"));
        QVERIFY(ann != 0);
        QCOMPARE(f.contacts().value(ann)[Field::PersonalMobilePhone], kAnnMobile);

        // mid(7) drops the "mobile " prefix and mid(5) drops "last ", leaving the new value.
        if (here == u"delete")
            f.remove(ann);
        else if (here.startsWith(u"mobile "))
            f.change(ann, Field::PersonalMobilePhone, here.mid(7));
        else if (here.startsWith(u"last "))
            f.change(ann, Field::Lastname, here.mid(5));
        if (there == u"delete")
            f.other.remove(f.cardUrl(QStringLiteral("ann")), {});
        else if (there.startsWith(u"mobile "))
            f.editServerCard(QStringLiteral("ann"), kAnnMobile.toUtf8(), there.mid(7).toUtf8());

        const SyncResult result = f.sync();
        QCOMPARE(result.conflicts, conflicts);
        const qint64 now = f.idOf(QStringLiteral("Ann"));
        // An empty expected mobile means the contact must be gone from the book, so idOf finds
        // nothing and gives 0.
        if (bookMobile.isEmpty()) {
            QCOMPARE(now, 0);
        } else {
            QVERIFY(now != 0);
            const ContactRecord r = f.contacts().value(now);
            QCOMPARE(r[Field::PersonalMobilePhone], bookMobile);
            QCOMPARE(r[Field::Lastname], bookLast);
            // Most rows give an empty noteHas, and contains("") is always true, so only the
            // conflict row really tests the note.
            QVERIFY2(r[Field::Notes].contains(noteHas), qPrintable(r[Field::Notes]));
        }
        const QHash<QString, QByteArray> cards = f.serverCards();
        QCOMPARE(cards.size(), onServer ? 1 : 0);
        if (onServer) {
            // With exactly one card left, the first entry is Ann's.
            const QByteArray card = cards.constBegin().value();
            QVERIFY2(card.contains(bookMobile.toUtf8()), card.constData());
            // The N line is rebuilt from the expected last name. For example, "both, different
            // fields" expects "N:Lee-Smith;Ann".
            QVERIFY2(card.contains(("N:" + bookLast + ";Ann").toUtf8()), card.constData());
            QVERIFY2(card.contains("ann@example.org"), card.constData());
        }
        expectNothingMore(f);
        // The book must end with Ann once, or with no one if she was deleted.
        QCOMPARE(f.contacts().size(), bookMobile.isEmpty() ? 0 : 1);
    }

    // Properties we do not show come back from a change here untouched.
    void unknownPropertiesSurvive() {
        // The card holds two CELL numbers, a labelled grouped TEL, a photo, private X- properties
        // and REV. Only the first CELL maps to the mobile field.
        SyncFixture f;
        const QByteArray original = vcard(
            QStringLiteral("rich-1"),
            QStringLiteral(
                "FN:Dr. Rich Card\r\nN:Card;Rich;;Dr.;\r\nNICKNAME:Richie\r\n"
                "TEL;TYPE=CELL:07700 900123\r\nTEL;TYPE=CELL:07700 900124\r\n"
                "item1.TEL:+44 20 7946 0999\r\nitem1.X-ABLABEL:Boat\r\n"
                "PHOTO;ENCODING=b;TYPE=JPEG:/9j/4AAQSkZJRgABAQAAAQABAAD/2wBDAAgGBgcGBQgHBwcJ\r\n"
                "X-SOCIALPROFILE;TYPE=mastodon:https://social.example/@rich\r\n"
                "X-OTHER-APP:keep me\\, please\r\nREV:2025-01-01T10:00:00Z\r\n"));
        f.putCard(QStringLiteral("rich"), original);
        f.sync();
        // The baseline is the card as the server stored it after the first sync, not the text that
        // was put, so the server's own re-spelling does not count as a change.
        const QByteArray before = f.serverCard(QStringLiteral("rich"));
        const qint64 id = f.idOf(QStringLiteral("Rich"));
        QVERIFY(id != 0);
        f.change(id, Field::PersonalMobilePhone, QStringLiteral("07700 900999"));
        QCOMPARE(f.sync().sent, 1);

        // The expected card is the stored one with only the first cell number replaced. Comparing
        // whole cards proves that the second CELL, the photo, REV and the X- lines came back byte
        // for byte.
        QByteArray expected = before;
        expected.replace("TEL;TYPE=CELL:07700 900123", "TEL;TYPE=CELL:07700 900999");
        QCOMPARE(f.serverCard(QStringLiteral("rich")), expected);
        expectNothingMore(f);
    }

    // Received into the photo table, changed here and sent back in place of
    // the server's, a local photo sent with a new card, and removed.
    void photoTravelsBothWays() {
        SyncFixture f;
        // The photo bytes exactly as sent. After the first sync, PhotoStore must hold these same
        // bytes for Pia, not a re-encoded copy.
        const QByteArray theirs = adrelo::test::encodedImage(64, 48, "jpeg");
        f.putCard(
            QStringLiteral("pic"),
            vcard(QStringLiteral("pic-1"),
                  QStringLiteral("FN:Pia Pic\r\nN:Pic;Pia;;;\r\nPHOTO;ENCODING=b;TYPE=JPEG:") +
                      QString::fromLatin1(theirs.toBase64()) +
                      QStringLiteral("\r\nX-OTHER:kept\r\n")));
        ContactRecord local = person(QStringLiteral("Lou"), QStringLiteral("Local"));
        const QByteArray mine = adrelo::test::encodedImage(40, 40, "png");
        // The local contact gets a decoded PNG, and one server card must then carry exactly these
        // bytes.
        local.photo = PhotoDecoder::decode(mine).photo;
        f.add(local);
        const SyncResult first = f.sync();
        QCOMPARE(first.received, 1);
        QCOMPARE(first.sent, 1);
        const qint64 pia = f.idOf(QStringLiteral("Pia"));
        QCOMPARE(PhotoStore(f.db).photo(pia).bytes, theirs);
        QList<QByteArray> photos;
        // Every server card is searched because the resource name of the card sent from here is
        // not known to the test.
        for (const QByteArray& card : f.serverCards())
            photos << photoOf(card);
        QVERIFY(photos.contains(mine));
        expectNothingMore(f);

        // A new photo here replaces the server's; the rest of its card stays.
        const QByteArray replaced = adrelo::test::encodedImage(50, 50, "jpeg", Qt::red);
        ContactRecord r = f.contacts().value(pia);
        r.photo = PhotoDecoder::decode(replaced).photo;
        // The write goes through SyncBook, so the following sync sees exactly one card to send.
        SyncBook(f.db).write(pia, r, false);
        QCOMPARE(f.sync().sent, 1);
        const QByteArray card = f.serverCard(QStringLiteral("pic"));
        // A single PHOTO line shows that the new photo replaced the server's photo instead of
        // being added beside it.
        QCOMPARE(card.count("PHOTO"), 1);
        QCOMPARE(photoOf(card), replaced);
        QVERIFY(card.contains("X-OTHER:kept"));
        expectNothingMore(f);

        // Removed on the server: removed here.
        f.editServerCard(QStringLiteral("pic"), f.serverCard(QStringLiteral("pic")),
                         vcard(QStringLiteral("pic-1"),
                               QStringLiteral("FN:Pia Pic\r\nN:Pic;Pia;;;\r\nX-OTHER:kept\r\n")));
        QCOMPARE(f.sync().received, 1);
        // A photo removed on the server must also leave PhotoStore empty for Pia.
        QVERIFY(PhotoStore(f.db).photo(pia).isNull());
    }

    void wrongPasswordLeavesTheBookAlone() {
        SyncFixture f;
        f.putCard(QStringLiteral("ann"), annCard());
        f.add(person(QStringLiteral("Bob"), QStringLiteral("Here")));
        try {
            // With a wrong password the sync must fail with 401 and a message that mentions the
            // password, before either side changes: the book keeps only Bob and the server keeps
            // only Ann.
            f.sync(QStringLiteral("wrong"));
            QFAIL("a wrong password synchronised");
        } catch (const DavError& e) {
            QCOMPARE(e.status(), 401);
            QVERIFY2(e.message().contains(u"password"), qPrintable(e.message()));
        }
        QCOMPARE(f.contacts().size(), 1);
        QCOMPARE(f.serverCards().size(), 1);
        // With the right password the same fixture then receives Ann, so the failed attempt left
        // nothing behind that blocks a later sync.
        QCOMPARE(f.sync().received, 1);
        QCOMPARE(f.contacts().size(), 2);
    }

    // The server's card changes between our listing and our write: the
    // write is refused (412), nothing is lost, and the next sync merges.
    void changedOnTheServerDuringTheSync() {
        SyncFixture f;
        f.putCard(QStringLiteral("ann"), annCard());
        f.sync();
        const qint64 ann = f.idOf(QStringLiteral("Ann"));
        f.change(ann, Field::Lastname, QStringLiteral("Lee-Smith"));
        f.putCard(QStringLiteral("bob"),
                  vcard(QStringLiteral("bob-1"), QStringLiteral("FN:Bob\r\nN:;Bob;;;\r\n")));

        DavClient client(QString::fromLatin1(RadicaleServer::kUser),
                         QString::fromLatin1(RadicaleServer::kPassword));
        SyncEngine engine(f.db, client, f.server.book());
        bool edited = false;
        // The callback edits Ann's server card once, at the first progress report, so the card has
        // changed by the time the run writes Lee-Smith back. The edited flag stops further edits
        // on later reports.
        engine.setProgress([&](int, int) {
            if (edited) return;
            edited = true;
            f.editServerCard(QStringLiteral("ann"), kAnnMobile.toUtf8(), "07700 900888");
        });
        const SyncResult first = engine.run();
        QCOMPARE(first.refused, 1);
        // The refused write leaves the local last name in place, ready for the next sync.
        QCOMPARE(f.contacts().value(ann)[Field::Lastname], QStringLiteral("Lee-Smith"));

        const SyncResult second = f.sync();
        // The next sync receives the new mobile and sends the last name. The two edits touch
        // different fields, so they merge without a conflict.
        QCOMPARE(second.received, 1);
        QCOMPARE(second.sent, 1);
        QCOMPARE(second.conflicts, 0);
        const ContactRecord r = f.contacts().value(f.idOf(QStringLiteral("Ann")));
        QCOMPARE(r[Field::Lastname], QStringLiteral("Lee-Smith"));
        QCOMPARE(r[Field::PersonalMobilePhone], QStringLiteral("07700 900888"));
        const QByteArray card = f.serverCard(QStringLiteral("ann"));
        QVERIFY2(card.contains("N:Lee-Smith;Ann") && card.contains("07700 900888"),
                 card.constData());
        expectNothingMore(f);
    }

    // A contact recorded for sending when the server went away, then changed:
    // the next sync sends it as it is now.
    void changeAfterAStoppedSendIsSent() {
        SyncFixture f;
        const qint64 ann = f.add(
            person(QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("07700 900001")));
        const qint64 bob = f.add(
            person(QStringLiteral("Bob"), QStringLiteral("Ray"), QStringLiteral("07700 900002")));
        {
            DavClient client(QString::fromLatin1(RadicaleServer::kUser),
                             QString::fromLatin1(RadicaleServer::kPassword));
            SyncEngine engine(f.db, client, f.server.book());
            // Stops the server at each progress report, so the run throws while Ann and Bob may
            // already be recorded for sending.
            engine.setProgress([&](int, int) { f.server.stop(); });
            QVERIFY_THROWS_EXCEPTION(DavError, engine.run());
        }
        // Both contacts change after the failed run, so the next sync must send their current
        // numbers and not the ones that were pending.
        f.change(ann, Field::PersonalMobilePhone, QStringLiteral("07700 900011"));
        f.change(bob, Field::PersonalMobilePhone, QStringLiteral("07700 900022"));
        QVERIFY(f.server.start());
        f.sync();
        QByteArray all;
        for (const QByteArray& c : f.serverCards())
            all += c;
        // Two cards, not four, and none with the old numbers, so no half-finished send was
        // repeated alongside the new one.
        QCOMPARE(f.serverCards().size(), 2);
        QVERIFY2(all.contains("07700 900011") && all.contains("07700 900022"), all.constData());
        QVERIFY2(!all.contains("07700 900001") && !all.contains("07700 900002"), all.constData());
        expectNothingMore(f);
    }

    // The server goes away at some step of a sync (a fetch batch or a write);
    // the next sync finishes the work without duplicates or losses.
    void serverGoneMidSync_data() {
        QTest::addColumn<int>("stopAt");
        // Each row stops the server at a different progress report. The existing note says these
        // fall on a fetch batch or a write.
        for (int step : {1, 2, 3, 4, 7, 11})
            QTest::newRow(qPrintable(QStringLiteral("after step %1").arg(step))) << step;
    }
    void serverGoneMidSync() {
        QFETCH(int, stopAt);
        SyncFixture f;
        for (int i = 0; i < 150; ++i)
            f.putCard(QStringLiteral("s-%1").arg(i), otherShape(i));
        for (int i = 0; i < 10; ++i)
            f.add(person(QStringLiteral("Local %1").arg(i), QStringLiteral("Here")));
        {
            DavClient client(QString::fromLatin1(RadicaleServer::kUser),
                             QString::fromLatin1(RadicaleServer::kPassword));
            SyncEngine engine(f.db, client, f.server.book());
            int step = 0;
            engine.setProgress([&](int, int) {
                // Counting before the check makes stopAt 1 stop on the first report.
                if (++step == stopAt) f.server.stop();
            });
            QVERIFY_THROWS_EXCEPTION(DavError, engine.run());
        }
        QVERIFY(f.server.start());
        f.sync();
        const QStringList names = firstNames(f.contacts());
        QCOMPARE(names.size(), 160);
        // All 160 first names are distinct by construction (Server i, Local i), so a set of 160
        // proves that nothing was imported twice.
        QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), 160);
        QCOMPARE(f.serverCards().size(), 160);
        expectNothingMore(f);
    }
};

// QtTest's entry point without a GUI application, which is enough for network and file work.
QTEST_GUILESS_MAIN(SyncEngineTest)
#include "SyncEngineTest.moc"
