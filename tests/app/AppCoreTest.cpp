/*
 * Tests two pieces of the program without a main window. SingleInstanceLock is a named lock file
 * in a folder that only one holder can hold at a time; the holder can publish a short text that
 * others read without holding the lock. ContactTableModel is a read-only item model over a
 * TableCursor: it lists rows in the cursor's index order, follows the cursor's filter, marks its
 * current row and cuts long values. Each lock test makes its own QTemporaryDir so lock files from
 * different tests never meet. The model tests share one fixture that opens _contacts on the ParNom
 * index.
 */
#include "GuiTestMain.h"
#include "TestDatabase.h"
#include "app/ContactTableModel.h"
#include "app/SingleInstanceLock.h"
#include "store/Query.h"

#include <QAbstractItemModelTester>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace adrelo;

namespace {

// The lock file in the folder is named after this, as "<name>.lock" (see the default-path test).
const QString kLockName = QStringLiteral("MutexNameForZenoaContactApplication");

// Two objects with the same name and folder stand for two program copies: the second is refused
// while the first holds the lock and succeeds once it is released.
TEST(SingleInstanceLock, SecondHolderIsRefusedUntilTheFirstReleases) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    SingleInstanceLock first(kLockName, dir.path());
    SingleInstanceLock second(kLockName, dir.path());
    EXPECT_TRUE(first.acquire());
    EXPECT_FALSE(second.acquire());
    first.release();
    EXPECT_TRUE(second.acquire());
}

// What the holder says is read by a copy that cannot have the lock, and is
// gone once the next holder has it.
TEST(SingleInstanceLock, HolderIsToldToOthersUntilTheNextTakesIt) {
    QTemporaryDir dir;
    SingleInstanceLock first(kLockName, dir.path());
    SingleInstanceLock second(kLockName, dir.path());
    ASSERT_TRUE(first.acquire());
    // setHolder replaces the published text, and the copy that was refused reads each new text.
    // When the next holder takes the lock, the old text is gone: first.holder() reads empty.
    first.setHolder("adrelo --sync");
    EXPECT_FALSE(second.acquire());
    EXPECT_EQ(second.holder(), QByteArray("adrelo --sync"));
    first.setHolder("x");
    EXPECT_EQ(second.holder(), QByteArray("x"));
    first.release();
    ASSERT_TRUE(second.acquire());
    EXPECT_TRUE(first.holder().isEmpty());
}

// Different names give different lock files, so both can be held at once.
TEST(SingleInstanceLock, OtherNamesDoNotCollide) {
    QTemporaryDir dir;
    SingleInstanceLock first(kLockName, dir.path());
    SingleInstanceLock other(QStringLiteral("SomethingElse"), dir.path());
    EXPECT_TRUE(first.acquire());
    EXPECT_TRUE(other.acquire());
}

TEST(SingleInstanceLock, LeftoverLockFileDoesNotBlock) {
    QTemporaryDir dir;
    {
        SingleInstanceLock crashed(kLockName, dir.path());
        ASSERT_TRUE(crashed.acquire());
        // The file stays behind, as after a crash; only the flock is gone.
    }
    SingleInstanceLock next(kLockName, dir.path());
    // The file left behind must not count as held: acquire depends on the lock itself, not on
    // whether the file exists.
    ASSERT_TRUE(QFile::exists(next.filePath()));
    EXPECT_TRUE(next.acquire());
}

// With XDG_RUNTIME_DIR set, the lock file goes into that folder. With it unset, the path falls
// back to a folder under /tmp/. The previous value is put back at the end so later tests see the
// same environment.
TEST(SingleInstanceLock, DefaultPathIsInTheRuntimeFolder) {
    QTemporaryDir dir;
    const QByteArray previous = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir.path()));
    EXPECT_EQ(SingleInstanceLock::defaultFilePath(kLockName),
              dir.path() + QStringLiteral("/MutexNameForZenoaContactApplication.lock"));
    qunsetenv("XDG_RUNTIME_DIR");
    EXPECT_TRUE(SingleInstanceLock::defaultFilePath(kLockName).startsWith(QStringLiteral("/tmp/")));
    qputenv("XDG_RUNTIME_DIR", previous);
}

// Last names are in mixed case so that index order differs from plain byte order: ParNom lists
// adams, brown, Young (Dora, anna, Carl), whereas byte order would put "Young" before "adams".
class ContactTableModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_data.isValid());
        m_data.create(
            {{QStringLiteral("Friends"), false}},
            {{QStringLiteral("Carl"), QStringLiteral("Young"), QStringLiteral("Friends")},
             {QStringLiteral("anna"), QStringLiteral("brown"), QStringLiteral("Friends")},
             {QStringLiteral("Dora"), QStringLiteral("adams"), QStringLiteral("Friends")}});
        m_db.setDatabaseFileName(m_data.databasePath());
        m_db.open();
        m_table.setTableName(QStringLiteral("_contacts"));
        m_table.open();
        m_table.setIndexName(QStringLiteral("ParNom"));
    }

    test::TestDataFolder m_data;
    Database m_db;
    // Built from m_db, so it is declared after it; members are destroyed in reverse order, so the
    // cursor goes before the database.
    TableCursor m_table{m_db};
};

TEST_F(ContactTableModelTest, ReadsRowsThroughTheCursorInIndexOrder) {
    ContactTableModel model(m_table);
    // The tester checks the model's consistency on every change and aborts at the first fault.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Each pair is a field name and a header title. "firstNAME" finds Firstname, so the field
    // lookup ignores case.
    model.setColumns({{QStringLiteral("Lastname"), QStringLiteral("Last")},
                      {QStringLiteral("firstNAME"), QStringLiteral("First")}});
    ASSERT_EQ(model.rowCount(), 3);
    ASSERT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Last"));
    QStringList firstNames;
    for (int row = 0; row < 3; ++row)
        firstNames << model.index(row, 1).data().toString();
    EXPECT_EQ(firstNames, (QStringList{QStringLiteral("Dora"), QStringLiteral("anna"),
                                       QStringLiteral("Carl")}));
    EXPECT_EQ(model.index(1, 0).data().toString(), QStringLiteral("brown"));
}

TEST_F(ContactTableModelTest, ColumnWithoutFieldHasTitleButNoData) {
    ContactTableModel model(m_table);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setColumns({{QStringLiteral("NoSuchField"), QStringLiteral("Ghost")}});
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Ghost"));
    // A field that does not exist still gives a titled column, but its cells read as an empty
    // string.
    EXPECT_EQ(model.index(0, 0).data().toString(), QString());
}

// A 200000-character note comes back cut to kShownCharacters characters with a U+2026 ellipsis
// added.
TEST_F(ContactTableModelTest, HugeNotesAreHandedOnCut) {
    Query update(m_db);
    update.setText(QStringLiteral("UPDATE _contacts SET Notes = :notes"));
    update.setParam(QStringLiteral("notes"), QString(200000, u'n'));
    update.execute();
    ContactTableModel model(m_table);
    model.setColumns({{QStringLiteral("Notes"), QStringLiteral("Notes")}});
    const QString shown = model.index(0, 0).data().toString();
    EXPECT_EQ(shown, QString(ContactTableModel::kShownCharacters, u'n') + QChar(0x2026));
}

TEST_F(ContactTableModelTest, CellsAreReadOnly) {
    ContactTableModel model(m_table);
    model.setColumns({{QStringLiteral("Firstname"), QStringLiteral("Firstname")}});
    // No cell is editable, and setData refuses a write.
    EXPECT_FALSE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.setData(model.index(0, 0), QStringLiteral("x")));
}

TEST_F(ContactTableModelTest, MarksTheCursorsCurrentRow) {
    ContactTableModel model(m_table);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setColumns({{QStringLiteral("Firstname"), QStringLiteral("Firstname")}});
    // Moving the cursor alone moves the mark: row 2 gets a vertical header text, and the other
    // rows get none.
    m_table.moveTo(2);
    EXPECT_EQ(model.markedRow(), 2);
    EXPECT_FALSE(model.headerData(2, Qt::Vertical).toString().isEmpty());
    EXPECT_TRUE(model.headerData(0, Qt::Vertical).toString().isEmpty());
}

TEST_F(ContactTableModelTest, FollowsAFilterOnTheCursor) {
    ContactTableModel model(m_table);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setColumns({{QStringLiteral("Firstname"), QStringLiteral("Firstname")}});
    // A filter set on the cursor is picked up by the model without the test resetting it: three
    // rows become one.
    m_table.setFilter(QStringLiteral("Firstname='Carl'"));
    m_table.setFiltered(true);
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.index(0, 0).data().toString(), QStringLiteral("Carl"));
}

} // namespace

ADRELO_GUI_TEST_MAIN()
