#include "store/BackupFile.h"
#include "store/ContactSchema.h"
#include "store/Database.h"
#include "store/DesktopFolder.h"
#include "store/Query.h"
#include "store/TableCursor.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace adrelo;

namespace {

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A database as the program creates it on a first start.
QString makeDatabase(const QString& folder) {
    Database db;
    adrelo::Query query(db);
    TableCursor table(db);
    ContactSchema::startupSetup(db, query, table, folder + u'/');
    db.close();
    return folder + u'/' + ContactSchema::databaseFileName();
}

} // namespace

class BackupFileTest : public QObject {
    Q_OBJECT

private slots:
    void proposedName_data() {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("name");
        QTest::newRow("15 June 2013") << QDate(2013, 6, 15) << "Contacts_2013_06_15";
        QTest::newRow("two-digit day and month") << QDate(2025, 12, 31) << "Contacts_2025_12_31";
        QTest::newRow("first of January") << QDate(2026, 1, 1) << "Contacts_2026_01_01";
    }
    void proposedName() {
        QFETCH(QDate, today);
        QFETCH(QString, name);
        QCOMPARE(BackupFile::proposedName(today), name);
    }

    void filterTextBecomesQtNameFilters() {
        QCOMPARE(BackupFile::nameFilters(BackupFile::filterText()),
                 (QStringList{QStringLiteral("Database Files ( *.abs ) (*.abs)"),
                              QStringLiteral("All files ( *.*) (*)")}));
    }

    void copyKeepsTheChosenNameAsGiven() {
        QTemporaryDir dir;
        const QString source = dir.filePath(QStringLiteral("contacts.abs"));
        writeFile(source, "bytes of a database");
        QDir(dir.path()).mkdir(QStringLiteral("Backups"));
        const QString target = dir.filePath(QStringLiteral("Backups/Contacts_2013_06_15.abs"));
        QVERIFY(BackupFile::copy(source, target));
        QCOMPARE(readAll(target), QByteArray("bytes of a database"));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("backups/contacts_2013_06_15.abs"))));
    }

    void copyReplacesAnExistingFile() {
        QTemporaryDir dir;
        const QString source = dir.filePath(QStringLiteral("a"));
        const QString target = dir.filePath(QStringLiteral("b.abs"));
        writeFile(source, "new");
        writeFile(target, "old and longer");
        QVERIFY(BackupFile::copy(source, target));
        QCOMPARE(readAll(target), QByteArray("new"));
    }

    void failedCopyLeavesNoFileAndTheTargetAlone() {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("b.abs"));
        writeFile(target, "kept");
        QVERIFY(!BackupFile::copy(dir.filePath(QStringLiteral("missing")), target));
        QCOMPARE(readAll(target), QByteArray("kept"));
        QVERIFY(!BackupFile::copy(target, dir.filePath(QStringLiteral("no/such/folder/x.abs"))));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("b.abs")});
    }

    void refusal_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("text file") << QByteArray("Firstname;Lastname\nAnn;Lee\n");
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("random bytes") << QByteArray(4096, '\x5a');
    }
    void refusal() {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Not A Backup.abs"));
        writeFile(path, content);
        const auto why = BackupFile::refusal(path);
        QVERIFY(why.has_value());
        QVERIFY2(why->contains(path), qPrintable(*why));
    }

    void databaseWithoutTheContactTablesIsRefused() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("other.abs"));
        Database db;
        db.setDatabaseFileName(path);
        db.createDatabase();
        db.execute(QStringLiteral("create table _categories (Name varchar(50))"));
        db.close();
        const auto why = BackupFile::refusal(path);
        QVERIFY(why.has_value());
        QVERIFY(why->contains(QStringLiteral("_contacts")));
    }

    void programDatabaseIsAccepted() {
        QTemporaryDir dir;
        QVERIFY(!BackupFile::refusal(makeDatabase(dir.path())).has_value());
    }

    void restoreKeepsTheReplacedDatabaseBesideIt() {
        QTemporaryDir dir;
        const QString database = dir.filePath(QStringLiteral("contacts.abs"));
        const QString backup = dir.filePath(QStringLiteral("Contacts_2013_06_15.abs"));
        writeFile(database, "current");
        writeFile(backup, "backup");
        QVERIFY(BackupFile::restore(backup, database));
        QCOMPARE(readAll(database), QByteArray("backup"));
        QCOMPARE(readAll(database + QStringLiteral(".before-restore")), QByteArray("current"));
    }

    void desktopFolder_data() {
        QTest::addColumn<QString>("output");
        QTest::addColumn<bool>("withDesktop");
        QTest::addColumn<QString>("expected"); // relative to the home folder; "-" for none
        QTest::newRow("named folder") << "HOME/Bureau\n" << true << "Bureau";
        QTest::newRow("named folder missing, Desktop exists") << "HOME/Gone\n" << true << "Desktop";
        QTest::newRow("no command output, Desktop exists") << "" << true << "Desktop";
        QTest::newRow("nothing at all") << "" << false << "-";
    }
    void desktopFolder() {
        QFETCH(QString, output);
        QFETCH(bool, withDesktop);
        QFETCH(QString, expected);
        QTemporaryDir home;
        QDir(home.path()).mkdir(QStringLiteral("Bureau"));
        if (withDesktop) QDir(home.path()).mkdir(QStringLiteral("Desktop"));
        output.replace(QStringLiteral("HOME"), home.path());
        const QString want = expected == QStringLiteral("-") ? QString() : home.filePath(expected);
        QCOMPARE(DesktopFolder::choose(output, home.path()), want);
    }
};

QTEST_GUILESS_MAIN(BackupFileTest)
#include "BackupFileTest.moc"
