// The card sent back for a contact changed here: the server's card with only
// the properties of the changed fields replaced, line for line.

#include "sync/CardMerge.h"
#include "interchange/CardMapper.h"
#include "interchange/VCardReader.h"

#include <QTest>

using namespace adrelo;

namespace {

// Wraps a body in the BEGIN, VERSION and UID lines and the END line, so each row's server and
// expected cards share one frame; the body must end its own last line with \r\n.
QByteArray card(const char* body) {
    return QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nUID:x-1\r\n") + body + "END:VCARD\r\n";
}

// Maps the text as a sync would: each card the reader hands over is mapped with default field
// widths and the given known groups, and overwrites `out`, so the last card is kept; with no card
// an empty record comes back.
ContactRecord mapped(const QByteArray& text, const QStringList& groups = {}) {
    ContactRecord out;
    VCardReader::read(QString::fromUtf8(text), QString(), [&](RawCard&& raw) {
        CardMapper mapper(FieldWidths{});
        mapper.setKnownGroups(groups);
        const CardMapper::Result r = mapper.map(raw);
        out = r.record;
        // The mapper's chosen group replaces whatever the record held for CategorieName, so the
        // group tests see exactly that choice.
        out[Field::CategorieName] = r.group;
    });
    return out;
}

} // namespace

// Each test maps the server card to a base record, copies it, changes one field in the copy and
// compares CardMerge::apply(server, base, local) byte for byte with the expected card, CRLF
// included.
class CardMergeTest : public QObject {
    Q_OBJECT
private slots:
    void replacesOnlyWhatChanged_data() {
        QTest::addColumn<QByteArray>("server");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("expected");
        // An unknown X- property and a binary PHOTO that no field covers; the rows carry them to
        // show they come back untouched and in place.
        const QByteArray rest = "X-OTHER:kept\r\nPHOTO;ENCODING=b;TYPE=JPEG:AAAA\r\n";
        QTest::newRow("mobile in place")
            << card("FN:Ann Lee\r\nN:Lee;Ann;;;\r\nTEL;TYPE=CELL:0777 1\r\n" + rest)
            << "PersonalMobilePhone"
            << "0777 2" << card("FN:Ann Lee\r\nN:Lee;Ann;;;\r\nTEL;TYPE=CELL:0777 2\r\n" + rest);
        QTest::newRow("emptied e-mail goes")
            << card("FN:Ann Lee\r\nN:Lee;Ann;;;\r\nEMAIL;TYPE=HOME:a@b.c\r\n" + rest)
            << "PersonalEmail1"
            << "" << card("FN:Ann Lee\r\nN:Lee;Ann;;;\r\n" + rest);
        // With no EMAIL;TYPE=WORK line to rewrite, the new property goes after every existing
        // line, the carried `rest` included.
        QTest::newRow("new e-mail added at the end")
            << card("FN:Ann Lee\r\nN:Lee;Ann;;;\r\n" + rest) << "BusinessEmail"
            << "ann@work.example"
            << card("FN:Ann Lee\r\nN:Lee;Ann;;;\r\n" + rest +
                    "EMAIL;TYPE=WORK:ann@work.example\r\n");
        // Only the last name changes in N, so the prefix Dr. and the middle name M. stay; the
        // rebuilt FN, however, becomes "Ann M. Lee-Smith", without the prefix.
        QTest::newRow("name keeps prefix and middle name")
            << card("FN:Dr. Ann M. Lee\r\nN:Lee;Ann;M.;Dr.;\r\n" + rest) << "Lastname"
            << "Lee-Smith" << card("FN:Ann M. Lee-Smith\r\nN:Lee-Smith;Ann;M.;Dr.;\r\n" + rest);
        QTest::newRow("first category replaced, others kept")
            << card("FN:Ann Lee\r\nN:Lee;Ann;;;\r\nCATEGORIES:Work,Golf\r\n") << "CategorieName"
            << "Family" << card("FN:Ann Lee\r\nN:Lee;Ann;;;\r\nCATEGORIES:Family,Golf\r\n");
        // Of two CELL numbers only the first, 0777 1, becomes 0777 2; the second, 0777 9, goes
        // back as it was.
        QTest::newRow("the other mobile untouched")
            << card(
                   "FN:Ann Lee\r\nN:Lee;Ann;;;\r\nTEL;TYPE=CELL:0777 1\r\nTEL;TYPE=CELL:0777 9\r\n")
            << "PersonalMobilePhone"
            << "0777 2"
            << card("FN:Ann Lee\r\nN:Lee;Ann;;;\r\nTEL;TYPE=CELL:0777 2\r\nTEL;TYPE=CELL:0777 "
                    "9\r\n");
        // The continuation line starting with a space belongs to X-LONG and must stay folded, not
        // be joined or refolded.
        QTest::newRow("folded line of another property kept as folded")
            << card("FN:Ann Lee\r\nN:Lee;Ann;;;\r\nX-LONG:aaaaaaaaaa\r\n "
                    "bbbbbbbbbb\r\nTITLE:Boss\r\n")
            << "BusinessTitle"
            << "Chief"
            << card("FN:Ann Lee\r\nN:Lee;Ann;;;\r\nX-LONG:aaaaaaaaaa\r\n "
                    "bbbbbbbbbb\r\nTITLE:Chief\r\n");
    }
    void replacesOnlyWhatChanged() {
        QFETCH(QByteArray, server);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QByteArray, expected);
        const ContactRecord base = mapped(server);
        ContactRecord local = base;
        // The name is dereferenced unchecked, so every row's field column must name a text field.
        local[*ContactFields::textFieldByName(field)] = value;
        QCOMPARE(CardMerge::apply(server, base, local), expected);
    }

    // Of several categories the group is the first the book knows; moved to
    // another group, only that category changes and the others go back as
    // they came.
    void groupAmongSeveralCategories_data() {
        QTest::addColumn<QByteArray>("server");
        QTest::addColumn<QStringList>("groups"); // the book's groups
        QTest::addColumn<QString>("group");      // as read from the card
        QTest::addColumn<QString>("movedTo");
        QTest::addColumn<QByteArray>("expected");
        const QByteArray name = "FN:Ann Lee\r\nN:Lee;Ann;;;\r\n";
        // With no known groups the first category, Golf, is the group.
        QTest::newRow("none known: the first")
            << card(name + "CATEGORIES:Golf,Work\r\n") << QStringList{} << "Golf"
            << "Family" << card(name + "CATEGORIES:Family,Work\r\n");
        // The book knows "work" and the card says "Work", yet Work is still picked over the first
        // category, Golf.
        QTest::newRow("the known one, not the first")
            << card(name + "CATEGORIES:Golf,Work,Chess\r\n") << QStringList{"work"} << "Work"
            << "Family" << card(name + "CATEGORIES:Golf,Family,Chess\r\n");
        // A leading myContacts is not taken as the group, even with no known groups; Work is
        // picked instead.
        QTest::newRow("label first stays")
            << card(name + "CATEGORIES:myContacts,Work\r\n") << QStringList{} << "Work"
            << "Family" << card(name + "CATEGORIES:myContacts,Family\r\n");
        QTest::newRow("in a second property")
            << card(name + "CATEGORIES:Golf\r\nCATEGORIES:Work\r\n") << QStringList{"Work"}
            << "Work"
            << "Family" << card(name + "CATEGORIES:Golf\r\nCATEGORIES:Family\r\n");
        // Moving to a category the card already has drops Work instead of listing Golf twice.
        QTest::newRow("moved to one it already had")
            << card(name + "CATEGORIES:Work,Golf\r\n") << QStringList{"Work", "Golf"} << "Work"
            << "Golf" << card(name + "CATEGORIES:Golf\r\n");
        QTest::newRow("out of every group")
            << card(name + "CATEGORIES:Golf,Work\r\n") << QStringList{"Work"} << "Work"
            << "" << card(name + "CATEGORIES:Golf\r\n");
        // With no group before, the new one goes in front of the existing categories.
        QTest::newRow("into a group, none before")
            << card(name + "CATEGORIES:myContacts\r\n") << QStringList{} << ""
            << "Family" << card(name + "CATEGORIES:Family,myContacts\r\n");
    }
    void groupAmongSeveralCategories() {
        QFETCH(QByteArray, server);
        QFETCH(QStringList, groups);
        QFETCH(QString, group);
        QFETCH(QString, movedTo);
        QFETCH(QByteArray, expected);
        const ContactRecord base = mapped(server, groups);
        // The mapper's pick is checked first, so a row whose group column is wrong fails here and
        // not at the merge.
        QCOMPARE(base[Field::CategorieName], group);
        ContactRecord local = base;
        local[Field::CategorieName] = movedTo;
        QCOMPARE(CardMerge::apply(server, base, local), expected);
    }

    void unchangedContactGivesTheSameCard() {
        const QByteArray server = card("FN:Ann\r\nN:;Ann;;;\r\nNICKNAME:Annie\r\nNOTE:hello\r\n");
        const ContactRecord base = mapped(server);
        // Base passed as local: with nothing changed the server's bytes come back exactly.
        QCOMPARE(CardMerge::apply(server, base, base), server);
    }

    // Notes holds lines the mapper made of properties without a field; they
    // stay in their own properties and do not come back inside NOTE.
    void notesLeaveOutWhatTheMapperAdded() {
        const QByteArray server = card("FN:Ann\r\nN:;Ann;;;\r\nNICKNAME:Annie\r\nNOTE:hello\r\n");
        const ContactRecord base = mapped(server);
        // On failure the Notes text is printed, to show what the mapper put there.
        QVERIFY2(base[Field::Notes].contains(u"Annie"), qPrintable(base[Field::Notes]));
        ContactRecord local = base;
        // Only "hello" is edited, so the NICKNAME line the mapper added stays in Notes yet must
        // not reach NOTE.
        local[Field::Notes].replace(QStringLiteral("hello"), QStringLiteral("hello there"));
        QCOMPARE(CardMerge::apply(server, base, local),
                 card("FN:Ann\r\nN:;Ann;;;\r\nNICKNAME:Annie\r\nNOTE:hello there\r\n"));
    }

    void freshCardKeepsItsUid() {
        ContactRecord r;
        r[Field::Firstname] = QStringLiteral("Ann");
        const QByteArray c = CardMerge::fresh(r, QStringLiteral("abc-123"));
        // The UID must sit on a line of its own, framed by CRLF on both sides.
        QVERIFY2(c.contains("\r\nUID:abc-123\r\n"), c.constData());
        // Reading the fresh card back must give the same first name.
        QCOMPARE(mapped(c)[Field::Firstname], QStringLiteral("Ann"));
    }
};

// Runs the slots without a GUI; the .moc include is needed because the Q_OBJECT class lives in
// this .cpp.
QTEST_GUILESS_MAIN(CardMergeTest)
#include "CardMergeTest.moc"
