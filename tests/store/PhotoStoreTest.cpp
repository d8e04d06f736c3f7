/*
 * Qt Test cases for decoding and storing contact photos. PhotoDecoder::decode gets damaged,
 * oversized, empty, non-image, animated and ordinary images, and each one must be either refused
 * with a readable reason or kept with a note, a size limit and a square thumbnail. Later cases
 * build a small address book in a temporary folder with makeBook. They then store, read, delete,
 * back up and restore photos through PhotoStore on an opened Database. Stored images are measured
 * with QImageReader, not with the decoder under test.
 */
#include "store/PhotoStore.h"
#include "store/BackupFile.h"
#include "store/ContactSchema.h"
#include "store/Database.h"
#include "store/PhotoDecoder.h"
#include "store/Query.h"
#include "store/TableCursor.h"

#include "TestImages.h"

#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

using namespace adrelo;
using namespace adrelo::test;

namespace {

// Builds a book file holding contacts named "Ann 0", "Ann 1" and so on, with the last name Lee,
// and returns the path of the database file for a fresh Database to open.
QString makeBook(const QString& folder, int contacts) {
    {
        Database db;
        adrelo::Query query(db);
        TableCursor table(db);
        ContactSchema::startupSetup(db, query, table, folder + u'/');
        // Opens the connection if the start-up set-up left it closed, since the inserts below need
        // an open connection.
        if (!db.isOpen()) db.open();
        // All rows go in one transaction, so a book of 3 contacts is written in a single commit.
        db.transaction([&] {
            for (int i = 0; i < contacts; ++i)
                db.execute(QStringLiteral("insert into _contacts (Firstname, Lastname) values "
                                          "(:First, 'Lee')"),
                           {{QStringLiteral("First"), QStringLiteral("Ann %1").arg(i)}});
        });
    }
    return folder + u'/' + ContactSchema::databaseFileName();
}

// Reads only the image header to get its pixel size; bytes that no image reader accepts give an
// invalid QSize.
QSize sizeOf(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader(&buffer).size();
}

// Decodes a fixture image for the storage tests; a refusal stops the whole run with qFatal, so no
// storage case goes on with a null photo.
ContactPhoto photoOf(const QByteArray& bytes) {
    const PhotoDecoder::Outcome outcome = PhotoDecoder::decode(bytes);
    if (!outcome.ok()) qFatal("test image refused: %s", qPrintable(outcome.refusal));
    return outcome.photo;
}

} // namespace

class PhotoStoreTest : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the input bytes, whether decode keeps them, the expected note (or the start
    // of the refusal) and the stored size; the size is checked only for kept rows.
    void hostileImages_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QSize>("storedSize");

        const QByteArray jpeg = encodedImage(200, 120, "jpeg");
        // This is the first half of a valid 200 × 120 JPEG; the full image is the last row, which
        // is kept unchanged.
        QTest::newRow("truncated JPEG") << jpeg.left(jpeg.size() / 2) << false
                                        << QStringLiteral("The picture is damaged: the JPEG "
                                                          "file is cut off.")
                                        << QSize();
        // The claimed size is 10,000 megapixels, far over the 50-megapixel limit named in the
        // message.
        QTest::newRow("PNG claiming 100,000 x 100,000")
            << pngClaiming(100000, 100000) << false
            << QStringLiteral("The picture is too large (100000 \u00D7 100000 pixels); pictures "
                              "of up to 50 megapixels are kept.")
            << QSize();
        QTest::newRow("zero bytes")
            << QByteArray() << false << QStringLiteral("The image is empty (0 bytes).") << QSize();
        QTest::newRow("text named .jpg")
            << QByteArray("Dear Ann,\nthis is not a photo.\n") << false
            << QStringLiteral("This is not a picture Adrelo can read (JPEG, PNG, GIF or WebP).")
            << QSize();
        // 21 × 1024 × 1024 bytes is shown as "21.0 MB", so a megabyte here is 1024 × 1024 bytes
        // and the limit is 20 of them.
        QTest::newRow("over 20 MB") << QByteArray(21 * 1024 * 1024, 'x') << false
                                    << QStringLiteral("The image is 21.0 MB; photos of up to 20 MB "
                                                      "are kept.")
                                    << QSize();
        // Only a prefix of the refusal is given, because hostileImages compares refusals with
        // startsWith.
        QTest::newRow("PNG cut after its header")
            << encodedImage(64, 64, "png").left(60) << false
            << QStringLiteral("The picture is damaged") << QSize();
        // An animation is kept rather than refused, with a note that only its first frame
        // survives.
        QTest::newRow("animated GIF") << animatedGif(3) << true
                                      << QStringLiteral("Only the first frame of the animation "
                                                        "is kept.")
                                      << QSize(1, 1);
        // The longer side is brought to 512: scaling 2000 × 1000 by 512/2000 gives 512 × 256.
        QTest::newRow("large JPEG") << encodedImage(2000, 1000, "jpeg") << true
                                    << QStringLiteral("The picture was scaled down from 2000 "
                                                      "\u00D7 1000 to 512 \u00D7 256 pixels.")
                                    << QSize(512, 256);
        // For a tall picture the height becomes 512 and the width 300 × 512 / 900 ≈ 170.7, which
        // is expected as 170.
        QTest::newRow("tall PNG") << encodedImage(300, 900, "png") << true
                                  << QStringLiteral("The picture was scaled down from 300 \u00D7 "
                                                    "900 to 170 \u00D7 512 pixels.")
                                  << QSize(170, 512);
        // A 200 × 120 picture is under every limit, so it is kept with no note.
        QTest::newRow("small JPEG, kept as it is") << jpeg << true << QString() << QSize(200, 120);
    }
    // Kept rows must match the note exactly, have the expected stored size, and carry a decodable
    // thumbnail with kThumbnailSide on both sides. Refused rows must have a refusal that starts
    // with the expected text and a null photo.
    void hostileImages() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, kept);
        QFETCH(QString, message);
        QFETCH(QSize, storedSize);
        const PhotoDecoder::Outcome outcome = PhotoDecoder::decode(bytes);
        QCOMPARE(outcome.ok(), kept);
        if (kept) {
            QCOMPARE(outcome.note, message);
            QCOMPARE(sizeOf(outcome.photo.bytes), storedSize);
            QCOMPARE(sizeOf(outcome.photo.thumbnail),
                     QSize(PhotoDecoder::kThumbnailSide, PhotoDecoder::kThumbnailSide));
            QVERIFY(!PhotoDecoder::thumbnailImage(outcome.photo.thumbnail).isNull());
        } else {
            // On failure the full refusal is printed, which shows what follows a prefix-only
            // expectation.
            QVERIFY2(outcome.refusal.startsWith(message), qPrintable(outcome.refusal));
            QVERIFY(outcome.photo.isNull());
        }
    }

    // A small PNG that needs no scaling is stored as the very bytes given, with its type recorded
    // as "png" and no note.
    void unscaledPhotoKeepsItsBytes() {
        const QByteArray png = encodedImage(40, 30, "png");
        const PhotoDecoder::Outcome outcome = PhotoDecoder::decode(png);
        QCOMPARE(outcome.photo.bytes, png);
        QCOMPARE(outcome.photo.type, QByteArray("png"));
        QVERIFY(outcome.note.isEmpty());
    }

    // thumbnailImage gives a null image for a header that claims an oversized picture, for text,
    // and for no bytes at all.
    void thumbnailOfHostileBytesIsNull() {
        QVERIFY(PhotoDecoder::thumbnailImage(pngClaiming(100000, 100000)).isNull());
        QVERIFY(PhotoDecoder::thumbnailImage(QByteArray("text")).isNull());
        QVERIFY(PhotoDecoder::thumbnailImage({}).isNull());
    }

    // The mapping ignores case and an "image/" prefix, turns "JPG" into "jpeg", and gives an empty
    // type for a format outside the accepted ones, such as TIFF.
    void mimeTypes_data() {
        QTest::addColumn<QString>("mime");
        QTest::addColumn<QByteArray>("type");
        QTest::newRow("jpeg") << QStringLiteral("image/jpeg") << QByteArray("jpeg");
        QTest::newRow("jpg") << QStringLiteral("JPG") << QByteArray("jpeg");
        QTest::newRow("png") << QStringLiteral("PNG") << QByteArray("png");
        QTest::newRow("gif") << QStringLiteral("image/gif") << QByteArray("gif");
        QTest::newRow("tiff") << QStringLiteral("image/tiff") << QByteArray();
    }
    void mimeTypes() {
        QFETCH(QString, mime);
        QFETCH(QByteArray, type);
        QCOMPARE(PhotoDecoder::typeOfMime(mime), type);
    }

    // Reading, listing and removing photos in a book that has none must not create the photo
    // table, so such a book stays as it was.
    void bookWithoutPhotosIsLeftAsItWas() {
        QTemporaryDir dir;
        Database db;
        db.setDatabaseFileName(makeBook(dir.path(), 2));
        db.open();
        PhotoStore photos(db);
        QVERIFY(!photos.any());
        QVERIFY(photos.photo(1).isNull());
        QVERIFY(photos.thumbnail(1).isEmpty());
        QVERIFY(photos.all().isEmpty());
        photos.remove(1);
        QVERIFY(!db.tableExists(PhotoStore::tableName()));
    }

    // A stored photo reads back equal, and its thumbnail can be read on its own; other contacts
    // have no photo, and putting an empty photo clears the stored one.
    void storedPhotoReadsBack() {
        QTemporaryDir dir;
        Database db;
        db.setDatabaseFileName(makeBook(dir.path(), 2));
        db.open();
        PhotoStore photos(db);
        const ContactPhoto photo = photoOf(encodedImage(100, 80, "jpeg"));
        photos.put(2, photo);
        QVERIFY(photos.any());
        QCOMPARE(photos.photo(2), photo);
        QCOMPARE(photos.thumbnail(2), photo.thumbnail);
        QVERIFY(photos.photo(1).isNull());
        QCOMPARE(photos.all().keys(), QList<qint64>{2});
        photos.put(2, {});
        QVERIFY(photos.photo(2).isNull());
    }

    // Deleting a contact row, whether through a TableCursor or by plain SQL, also drops that
    // contact's photo.
    void deletingContactDeletesItsPhoto() {
        QTemporaryDir dir;
        Database db;
        db.setDatabaseFileName(makeBook(dir.path(), 3));
        db.open();
        PhotoStore photos(db);
        photos.put(1, photoOf(encodedImage(20, 20, "png")));
        photos.put(2, photoOf(encodedImage(30, 30, "png")));
        TableCursor table(db);
        table.setTableName(QStringLiteral("_contacts"));
        table.open();
        QVERIFY(table.locate(QStringLiteral("Id"), QStringLiteral("2"), false));
        table.remove();
        QVERIFY(photos.photo(2).isNull());
        QVERIFY(!photos.photo(1).isNull());
        // A new contact never inherits the photo of a deleted one.
        db.execute(QStringLiteral("delete from _contacts where Id = 1"));
        QVERIFY(photos.all().isEmpty());
    }

    // The photo must be part of a backup copy, and a restore must bring it back after it was
    // removed from the book.
    void backupAndRestoreCarryPhotos() {
        QTemporaryDir dir;
        const QString book = makeBook(dir.path(), 2);
        const ContactPhoto photo = photoOf(encodedImage(60, 60, "jpeg"));
        const QString backup = dir.filePath(QStringLiteral("backup.abs"));
        {
            Database db;
            db.setDatabaseFileName(book);
            db.open();
            PhotoStore(db).put(1, photo);
        }
        // The copy must be accepted as a backup: refusal reports nothing for it.
        QVERIFY(BackupFile::copy(book, backup));
        QVERIFY(!BackupFile::refusal(backup));
        {
            // The photo is removed in the book; the restore brings it back.
            Database db;
            db.setDatabaseFileName(book);
            db.open();
            PhotoStore(db).remove(1);
            QVERIFY(PhotoStore(db).photo(1).isNull());
        }
        const BackupFile::Outcome outcome = BackupFile::restore(backup, book);
        QCOMPARE(outcome.status, BackupFile::Outcome::Restored);
        Database db;
        db.setDatabaseFileName(book);
        db.open();
        QCOMPARE(PhotoStore(db).photo(1), photo);
    }
};

// Runs the cases under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(PhotoStoreTest)
#include "PhotoStoreTest.moc"
