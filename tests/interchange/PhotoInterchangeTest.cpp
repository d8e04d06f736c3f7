/*
 * Checks how contact photos pass through vCard import and export. Each test builds a card as CRLF
 * text, writes it into a fresh book's temporary folder, plans and writes the import, then reads
 * back the stored contacts and every stored photo. The data-driven cases cover the base64 layouts
 * of versions 2.1, 3.0 and 4.0, a round trip through both exported formats into a second book, a
 * photo given only as a link, and photos whose problems the preview must name. The helpers in the
 * anonymous namespace keep no state between calls.
 */
#include "InterchangeTestSupport.h"

#include "interchange/ContactExport.h"
#include "store/PhotoStore.h"

#include "TestImages.h"

#include <QFile>

using namespace adrelo;
using namespace adrelo::test;

namespace {

// Base64 in lines of `width` characters, each line begun with `indent`.
QByteArray wrapped(const QByteArray& base64, int width, const QByteArray& indent) {
    // For a 10-character input and width 4 this gives lines of 4, 4 and 2 characters, since mid
    // clips the last chunk; an empty input gives an empty result with no CRLF at all.
    QByteArray out;
    for (qsizetype i = 0; i < base64.size(); i += width)
        out += indent + base64.mid(i, width) + "\r\n";
    return out;
}

// Every card gets the same name, photo.vcf, so a second call on the same directory overwrites the
// first; if the file cannot be opened, qFatal ends the run before any import is attempted.
QString writeCard(const QTemporaryDir& dir, const QByteArray& card) {
    const QString path = dir.filePath(QStringLiteral("photo.vcf"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write the card");
    file.write(card);
    return path;
}

// What one import produced: the plan that was written, the contacts afterwards, and the stored
// photos keyed by contact id, which the tests look up with each contact's id.
struct Imported {
    ImportPlan plan;
    QList<StoredContact> contacts;
    QHash<qint64, ContactPhoto> photos;
};

// The plan is made first because write takes it; contacts and photos are read only after the
// write, so they show the book as the import left it.
Imported importInto(FreshBook& book, const QString& path) {
    Imported out;
    out.plan = ContactImport::plan(book.db, {path});
    ContactImport::write(book.db, out.plan);
    out.contacts = book.contacts();
    out.photos = PhotoStore(book.db).all();
    return out;
}

// photoLines goes in verbatim between FN and TEL, so it must carry its own CRLF endings; the home
// phone after it lets a test confirm the photo lines did not swallow the next property.
QByteArray cardWith(const QByteArray& version, const QByteArray& photoLines) {
    return "BEGIN:VCARD\r\nVERSION:" + version + "\r\nN:Lee;Ann;;;\r\nFN:Ann Lee\r\n" + photoLines +
           "TEL;TYPE=HOME:020 7946 0000\r\nEND:VCARD\r\n";
}

} // namespace

class PhotoInterchangeTest : public QObject {
    Q_OBJECT
private slots:
    // Each row pairs the exact image bytes with a card that encodes them in a different layout, so
    // the test can require byte-equal storage for every layout.
    void eachVersionReadsItsPhoto_data() {
        QTest::addColumn<QByteArray>("image");
        QTest::addColumn<QByteArray>("card");
        const QByteArray jpeg = encodedImage(96, 64, "jpeg");
        const QByteArray b64 = jpeg.toBase64();
        // Here the base64 starts on unindented lines after an empty value; the extra CRLF after
        // the wrapped block adds the blank line that ends it.
        QTest::newRow("2.1, lines after the header, ended by a blank line")
            << jpeg
            << cardWith("2.1",
                        "PHOTO;ENCODING=BASE64;TYPE=JPEG:\r\n" + wrapped(b64, 76, "") + "\r\n");
        // The first 60 characters sit on the header line and the rest continue on lines indented
        // by two blanks.
        QTest::newRow("2.1, folded with blanks")
            << jpeg
            << cardWith("2.1", "PHOTO;ENCODING=BASE64;TYPE=JPEG:" + b64.left(60) + "\r\n" +
                                   wrapped(b64.mid(60), 72, "  ") + "\r\n");
        // No blank line follows here: the continuation lines are marked only by a single-blank
        // indent, and the TEL line after them ends the value.
        QTest::newRow("3.0, ENCODING=b")
            << jpeg
            << cardWith("3.0", "PHOTO;ENCODING=b;TYPE=JPEG:" + b64.left(40) + "\r\n" +
                                   wrapped(b64.mid(40), 74, " "));
        const QByteArray png = encodedImage(50, 70, "png");
        QTest::newRow("4.0, data URI")
            << png
            << cardWith("4.0", "PHOTO:data:image/png;base64," + png.toBase64().left(30) + "\r\n" +
                                   wrapped(png.toBase64().mid(30), 74, " "));
        // The LOGO carries a different, 10 by 10 PNG, so requiring exactly one stored photo equal
        // to png shows the LOGO is not taken as the photo.
        QTest::newRow("4.0, a logo beside the photo")
            << png
            << cardWith("4.0", "LOGO:data:image/png;base64," +
                                   encodedImage(10, 10, "png").toBase64() + "\r\n" +
                                   "PHOTO:data:image/png;base64," + png.toBase64() + "\r\n");
    }
    // Besides the photo bytes, the test checks that the phone after the photo survived, that no
    // photo text leaked into Notes, and that the plan's summary counts the photo.
    void eachVersionReadsItsPhoto() {
        QFETCH(QByteArray, image);
        QFETCH(QByteArray, card);
        FreshBook book;
        const Imported in = importInto(book, writeCard(book.dir, card));
        QCOMPARE(in.contacts.size(), 1);
        QCOMPARE(in.contacts[0].record[Field::PersonalHomePhone], QStringLiteral("020 7946 0000"));
        QVERIFY2(!in.contacts[0].record[Field::Notes].contains(QStringLiteral("Photo")),
                 qPrintable(in.contacts[0].record[Field::Notes]));
        QCOMPARE(in.photos.size(), 1);
        QCOMPARE(in.photos.value(in.contacts[0].id).bytes, image);
        QVERIFY(in.plan.summary().contains(QStringLiteral("1 of them has a photo.")));
    }

    // Read, exported and read again: the same bytes, in both versions we write.
    void photoRoundTripsByteForByte_data() {
        // The format is kept as int in the data table and cast back to ContactExport::Format in
        // the test; photoLine is the header each format is expected to write for a JPEG.
        QTest::addColumn<int>("format");
        QTest::addColumn<QByteArray>("photoLine");
        QTest::newRow("4.0") << int(ContactExport::Format::VCard40)
                             << QByteArray("PHOTO:data:image/jpeg;base64,");
        QTest::newRow("3.0") << int(ContactExport::Format::VCard30)
                             << QByteArray("PHOTO;ENCODING=b;TYPE=JPEG:");
    }
    // A 3.0 card is imported, exported in the row's format, and that document is imported into a
    // second fresh book, so the photo must survive both directions.
    void photoRoundTripsByteForByte() {
        QFETCH(int, format);
        QFETCH(QByteArray, photoLine);
        const QByteArray jpeg = encodedImage(120, 90, "jpeg", QColor(200, 80, 40));
        FreshBook first;
        const Imported in =
            importInto(first, writeCard(first.dir, cardWith("3.0", "PHOTO;ENCODING=b;TYPE=JPEG:" +
                                                                       jpeg.toBase64() + "\r\n")));
        // Each contact's stored photo is attached to its record before export; QHash::value yields
        // a default-constructed ContactPhoto for a contact without one.
        QList<StoredContact> contacts = in.contacts;
        for (StoredContact& c : contacts)
            c.record.photo = in.photos.value(c.id);
        const QByteArray document =
            ContactExport::document(contacts, ContactExport::Format(format));
        QVERIFY(document.contains(photoLine));

        FreshBook second;
        const Imported back = importInto(second, writeCard(second.dir, document));
        QCOMPARE(back.contacts.size(), 1);
        QCOMPARE(back.photos.value(back.contacts[0].id).bytes, jpeg);
        // Beyond the raw bytes, the whole ContactPhoto from the second import must compare equal
        // to the one from the first.
        QCOMPARE(back.photos.value(back.contacts[0].id), in.photos.value(in.contacts[0].id));
    }

    // A URI value is not fetched into the photo store: the test expects no stored photo and the
    // link kept in Notes after "Photo: ".
    void photoLinkGoesToNotes() {
        FreshBook book;
        const Imported in = importInto(
            book, writeCard(book.dir, cardWith("3.0", "PHOTO;VALUE=uri:http://example.org/ann."
                                                      "jpg\r\n")));
        QCOMPARE(in.contacts.size(), 1);
        QVERIFY(in.photos.isEmpty());
        QVERIFY2(in.contacts[0].record[Field::Notes].contains(
                     QStringLiteral("Photo: http://example.org/ann.jpg")),
                 qPrintable(in.contacts[0].record[Field::Notes]));
    }

    // Each row's notice is the exact expected text; in the first three rows the photo is dropped,
    // in the last it is kept but scaled.
    void unusablePhotoIsNamedInThePreview_data() {
        QTest::addColumn<QByteArray>("image");
        QTest::addColumn<QString>("notice");
        const QByteArray jpeg = encodedImage(200, 100, "jpeg");
        // Half of a valid JPEG gives data that ends early.
        QTest::newRow("cut off")
            << jpeg.left(jpeg.size() / 2)
            << QStringLiteral("the photo is not imported: The picture is damaged: the JPEG file "
                              "is cut off.");
        QTest::newRow("not a picture")
            << QByteArray("hello")
            << QStringLiteral("the photo is not imported: This is not a picture Adrelo can "
                              "read (JPEG, PNG, GIF or WebP).");
        QTest::newRow("huge header")
            << pngClaiming(100000, 100000)
            << QStringLiteral("the photo is not imported: The picture is too large (100000 "
                              "\u00D7 100000 pixels); pictures of up to 50 megapixels are kept.");
        // The expected notice reports 1024 × 1024 reduced to 512 × 512, half on each side.
        QTest::newRow("large, scaled")
            << encodedImage(1024, 1024, "jpeg")
            << QStringLiteral("The picture was scaled down from 1024 \u00D7 1024 to 512 "
                              "\u00D7 512 pixels.");
    }
    void unusablePhotoIsNamedInThePreview() {
        QFETCH(QByteArray, image);
        QFETCH(QString, notice);
        FreshBook book;
        const Imported in =
            importInto(book, writeCard(book.dir, cardWith("3.0", "PHOTO;ENCODING=b;TYPE=JPEG:" +
                                                                     image.toBase64() + "\r\n")));
        QCOMPARE(in.contacts.size(), 1);
        QStringList notices;
        // Only problems flagged as notices are gathered, and the list must equal the one expected
        // message, so an extra or missing notice fails the row.
        for (const ImportProblem& p : in.plan.problems)
            if (p.notice) notices << p.message;
        QCOMPARE(notices, QStringList{notice});
        // The summary must not also report the picture as not imported.
        QVERIFY(!in.plan.summary().contains(QStringLiteral("picture is not imported.")));
    }
};

QTEST_GUILESS_MAIN(PhotoInterchangeTest)
#include "PhotoInterchangeTest.moc"
