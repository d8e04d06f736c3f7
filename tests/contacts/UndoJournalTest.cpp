/*
 * Tests the contacts book's undo journal by comparing whole-table snapshots taken before and after
 * each undo and redo. Each test starts from a book filled through an UndoEngine in a fresh test
 * folder. One parametrized suite runs every step kind three ways: in a single run, with the engine
 * reopened between steps, and after a child process that made the change was killed. A second
 * suite writes through another connection between a step and its undo or redo, then checks whether
 * preview says Clear, Ask or Refuse and how apply behaves with and without a yes. Further tests
 * cover photos, the count and age limits on kept steps, and which changes become steps.
 */
#include "store/UndoJournal.h"
#include "QStringPrinter.h"
#include "TestDatabase.h"
#include "TestImages.h"
#include "UndoStepKinds.h"
#include "contacts/ContactSteps.h"
#include "store/DbError.h"
#include "store/PhotoDecoder.h"
#include "store/PhotoStore.h"

#include <QDateTime>
#include <QProcess>
#include <gtest/gtest.h>
#include <optional>

using namespace adrelo;
using namespace adrelo::test;
using Direction = UndoJournal::Direction;
using Verdict = UndoJournal::Verdict;

namespace {

// Every row of the book's tables, every column, as text; nulls marked.
QStringList snapshot(const QString& path) {
    // Opens a connection of its own on the file, so the snapshot shows what is on disk rather than
    // what the engine under test holds.
    Database db;
    db.setDatabaseFileName(path);
    db.open();
    QStringList rows;
    // Rows are ordered by id, so two snapshots of the same content compare equal as lists.
    for (const char* table : {"_categories", "_contacts"}) {
        const QStringList fields = db.fieldNames(QString::fromLatin1(table));
        adrelo::Query q(db);
        q.setText(QStringLiteral("select * from %1 order by id").arg(QLatin1String(table)));
        q.open();
        for (; !q.eof(); q.next()) {
            QStringList row{QString::fromLatin1(table)};
            for (const QString& f : fields)
                row << (q.isNull(f) ? QStringLiteral("<null>") : q.value(f).toString());
            rows << row.join(u'|');
        }
    }
    return rows;
}

// A write as the sync worker makes one: its own connection, no step.
void writeElsewhere(const QString& path, const QString& sql) {
    // The write goes around any UndoEngine, so no step is recorded for it;
    // AChangeThatFailsOrIsMadeElsewhereIsNoStep checks this.
    Database db;
    db.setDatabaseFileName(path);
    db.execute(sql);
}

// SameRun keeps one engine throughout. AfterRestart reopens the engine before the undo, the redo
// and the final undo. AfterKill makes the change in a child process that is killed, then opens the
// engine here.
enum class Mode { SameRun, AfterRestart, AfterKill };

class UndoBook : public ::testing::Test {
protected:
    // The engine is destroyed when SetUp ends, so each test opens its own on a filled book whose
    // newest step is "Add 'Bob Brown'".
    void SetUp() override {
        ASSERT_TRUE(m_data.isValid());
        UndoEngine e(m_data.folder());
        fillUndoBook(e);
    }
    QString folder() const { return m_data.folder(); }
    QString path() const { return m_data.databasePath(); }
    QStringList book() const { return snapshot(path()); }

    TestDataFolder m_data;
};

// The parameter is an index into stepKinds() paired with a Mode.
class UndoEachKind : public UndoBook,
                     public ::testing::WithParamInterface<std::tuple<int, Mode>> {};

// A child process makes the change and is killed (SIGKILL) once it is made.
void changeInKilledChild(const QString& folder, const char* kind) {
    QProcess child;
    // The child gets the folder and the step kind's name as its two arguments.
    child.start(QStringLiteral(UNDO_DRILL_CHILD), {folder, QString::fromLatin1(kind)});
    ASSERT_TRUE(child.waitForStarted());
    QByteArray said;
    // Reads output until "done" appears; each wait allows 30 seconds, and a silent child ends the
    // loop so the assert below can report its stderr.
    while (!said.contains("done") && child.waitForReadyRead(30000))
        said += child.readAllStandardOutput();
    ASSERT_TRUE(said.contains("done")) << child.readAllStandardError().toStdString();
    // The child is killed while it sleeps after the change, so its engine never shuts down
    // normally; CrashExit shows the kill ended it.
    child.kill();
    ASSERT_TRUE(child.waitForFinished());
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
}

TEST_P(UndoEachKind, UndoPutsBackEveryRowAndRedoDoesItAgain) {
    const auto [index, mode] = GetParam();
    const StepKind& kind = stepKinds()[index];
    const QStringList before = book();
    std::optional<UndoEngine> engine;
    if (mode == Mode::AfterKill) {
        changeInKilledChild(folder(), kind.name);
    } else {
        // Only the in-process modes open an engine here; for AfterKill it stays empty until the
        // change is already on disk.
        engine.emplace(folder());
        kind.change(*engine);
    }
    const QStringList after = book();
    ASSERT_NE(after, before);
    // In SameRun this does nothing; otherwise it drops the engine and opens a new one, so the
    // journal state must come back from the file.
    const auto restart = [&] {
        if (mode == Mode::SameRun) return;
        engine.reset();
        engine.emplace(folder());
    };
    // For AfterKill this is the first engine in this process; restart then reopens it once more.
    if (!engine) engine.emplace(folder());
    restart();

    UndoJournal& journal = engine->db.undoJournal();
    EXPECT_EQ(journal.next(Direction::Undo), kind.label);
    EXPECT_EQ(journal.preview(Direction::Undo).verdict, Verdict::Clear);
    // false means no yes is given; a Clear preview needs none.
    journal.apply(Direction::Undo, false);
    EXPECT_EQ(book(), before);
    // Reloads the groups from the book, so the check covers what the undo wrote and not what was
    // held in memory.
    engine->groups.reload();
    EXPECT_EQ(engine->groups.names(),
              (QStringList{QStringLiteral("Friends"), QStringLiteral("Work")}));

    restart();
    UndoJournal& again = engine->db.undoJournal();
    EXPECT_EQ(again.next(Direction::Redo), kind.label);
    again.apply(Direction::Redo, false);
    EXPECT_EQ(book(), after);
    // Redo of the only undone step leaves nothing more to redo.
    EXPECT_EQ(again.next(Direction::Redo), QString());

    restart();
    engine->db.undoJournal().apply(Direction::Undo, false);
    EXPECT_EQ(book(), before);
    // The step before it is the book's making.
    EXPECT_EQ(engine->db.undoJournal().next(Direction::Undo), QStringLiteral("Add 'Bob Brown'"));
}

// For a kind named EditContact with AfterKill the name is "EditContact_AfterKill"; the modes array
// must follow the enum's order.
std::string kindName(const ::testing::TestParamInfo<std::tuple<int, Mode>>& info) {
    const auto [index, mode] = info.param;
    static const char* const modes[] = {"SameRun", "AfterRestart", "AfterKill"};
    return std::string(stepKinds()[index].name) + "_" + modes[int(mode)];
}

INSTANTIATE_TEST_SUITE_P(Kinds, UndoEachKind,
                         ::testing::Combine(::testing::Range(0, int(stepKinds().size())),
                                            ::testing::Values(Mode::SameRun, Mode::AfterRestart,
                                                              Mode::AfterKill)),
                         kindName);

// A step, then a change made since that is not a step (sync, another
// program), then Undo (or Redo, after an Undo before that change).
struct LaterCase {
    const char* name;
    const char* kind;
    bool redo;
    const char* later; // SQL through another connection
    // What preview must answer after the later write.
    Verdict verdict;
    // With Clear or Ask answered yes: Ada's e-mail and city afterwards.
    const char* email = nullptr;
    const char* city = nullptr;
};

class UndoAfterLaterChange : public UndoBook, public ::testing::WithParamInterface<LaterCase> {};

TEST_P(UndoAfterLaterChange, AsksOrRefusesBeforeALaterChangeIsLost) {
    const LaterCase& c = GetParam();
    UndoEngine e(folder());
    stepKind(QString::fromLatin1(c.kind)).change(e);
    UndoJournal& journal = e.db.undoJournal();
    const Direction direction = c.redo ? Direction::Redo : Direction::Undo;
    // For redo cases the step is undone first, so the later write falls between the undo and the
    // redo.
    if (c.redo) journal.apply(Direction::Undo, false);
    writeElsewhere(path(), QString::fromUtf8(c.later));
    const QStringList since = book();

    const UndoJournal::Preview preview = journal.preview(direction);
    EXPECT_EQ(preview.verdict, c.verdict);
    // Preview only looks: the book must be exactly as the later write left it.
    EXPECT_EQ(book(), since); // looking changes nothing
    if (c.verdict == Verdict::Clear) {
        journal.apply(direction, false);
    } else {
        EXPECT_FALSE(preview.text.isEmpty());
        // Both Ask and Refuse throw DbError when no yes is given, and the book stays unchanged.
        EXPECT_THROW(journal.apply(direction, false), DbError);
        EXPECT_EQ(book(), since);
        if (c.verdict == Verdict::Refuse) {
            // Refused whatever the answer: nothing is asked.
            EXPECT_THROW(journal.apply(direction, true), DbError);
            EXPECT_EQ(book(), since);
            EXPECT_EQ(journal.next(direction), preview.label);
            return;
        }
        // With a yes, an Ask case goes ahead like a Clear one.
        journal.apply(direction, true);
    }
    // Taken: the next one in line is the step before (Undo) or none (Redo).
    EXPECT_EQ(journal.next(direction), c.redo ? QString() : QStringLiteral("Add 'Bob Brown'"));
    // Cases without an expected e-mail check only the journal's position, not Ada's fields.
    if (c.email) {
        adrelo::Query q(e.db);
        q.setText(QStringLiteral("select PersonalEmail1, PersonalCity from _contacts where "
                                 "Firstname = 'Ada'"));
        q.open();
        EXPECT_EQ(q.fieldText(QStringLiteral("PersonalEmail1")), QString::fromUtf8(c.email));
        EXPECT_EQ(q.fieldText(QStringLiteral("PersonalCity")), QString::fromUtf8(c.city));
    }
}

const LaterCase kLaterCases[] = {
    {"SyncChangedTheSameField", "EditContact", false,
     "update _contacts set PersonalEmail1 = 'sync@example.org' where Firstname = 'Ada'",
     Verdict::Ask, "ada@example.org", "PersonalCity of Ada"},
    // Only what the step changed is put back: the later change stays.
    {"SyncChangedAnotherField", "EditContact", false,
     "update _contacts set PersonalCity = 'Leeds' where Firstname = 'Ada'", Verdict::Clear,
     "ada@example.org", "Leeds"},
    {"SyncDeletedTheContact", "EditContact", false, "delete from _contacts where Firstname = 'Ada'",
     Verdict::Refuse},
    {"AddedContactChangedSince", "AddContact", false,
     "update _contacts set Notes = 'met at the fair' where Firstname = 'Cy'", Verdict::Ask},
    {"RenamedGroupsContactMovedSince", "RenameGroup", false,
     "update _contacts set CategorieName = 'Work' where Firstname = 'Ada'", Verdict::Ask},
    {"RedoOverASyncChange", "EditContact", true,
     "update _contacts set PersonalEmail1 = 'sync@example.org' where Firstname = 'Ada'",
     Verdict::Ask, "ada@new.example", "PersonalCity of Ada"},
    {"RedoOfADeleteOfAContactChangedSince", "DeleteContact", true,
     "update _contacts set Notes = 'still here' where Firstname = 'Ada'", Verdict::Ask},
};

// Each instance is named after its case's name.
INSTANTIATE_TEST_SUITE_P(Cases, UndoAfterLaterChange, ::testing::ValuesIn(kLaterCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Undoing a delete whose contact's id another row has taken since would
// write over that row: refused.
// A contact's photo lives in a table of its own and goes with it on a delete:
// undoing the delete brings the photo back too, also after a restart.
TEST_F(UndoBook, APhotoComesBackWithItsContact) {
    // A 40 by 30 PNG is decoded; the test needs a photo that is not null.
    const ContactPhoto photo = PhotoDecoder::decode(test::encodedImage(40, 30, "png")).photo;
    ASSERT_FALSE(photo.isNull());
    qint64 ada = 0;
    {
        // This engine is destroyed at the end of the block, so the undo below runs on a reopened
        // book.
        UndoEngine e(folder());
        ada = e.idOf(QStringLiteral("Ada"));
        PhotoStore(e.db).put(ada, photo);
        // Deleting Ada must also remove her photo, as the next check shows.
        ContactSteps::remove(e.on(QStringLiteral("Ada")));
        EXPECT_TRUE(PhotoStore(e.db).photo(ada).isNull());
    }
    UndoEngine e(folder());
    e.db.undoJournal().apply(Direction::Undo, false);
    // The photo comes back under the same id, equal to the one stored.
    EXPECT_EQ(PhotoStore(e.db).photo(ada), photo);
    e.db.undoJournal().apply(Direction::Redo, false);
    EXPECT_TRUE(PhotoStore(e.db).photo(ada).isNull());
}

// The other connection inserts 'Zed' with the deleted contact's id, so undoing the delete would
// land on a taken row; this is refused even with a yes.
TEST_F(UndoBook, UndoOfADeleteWhoseRowWasTakenIsRefused) {
    UndoEngine e(folder());
    const qint64 ada = e.idOf(QStringLiteral("Ada"));
    stepKind(QStringLiteral("DeleteContact")).change(e);
    writeElsewhere(
        path(),
        QStringLiteral("insert into _contacts (id, Firstname) values (%1, 'Zed')").arg(ada));
    const QStringList since = book();
    EXPECT_EQ(e.db.undoJournal().preview(Direction::Undo).verdict, Verdict::Refuse);
    EXPECT_THROW(e.db.undoJournal().apply(Direction::Undo, true), DbError);
    EXPECT_EQ(book(), since);
}

// A book made without the engine has no journal table, and opening it creates none; the first step
// creates the table.
TEST(UndoJournalTable, ABookWithoutStepsOpensUnchangedUntilTheFirstStep) {
    TestDataFolder data;
    data.createThreeGroupsFiveContacts();
    UndoEngine e(data.folder());
    UndoJournal& journal = e.db.undoJournal();
    EXPECT_EQ(journal.next(Direction::Undo), QString());
    EXPECT_EQ(journal.preview(Direction::Redo).label, QString());
    EXPECT_FALSE(e.db.tableExists(UndoJournal::tableName()));
    e.groups.add(QStringLiteral("Family"), false);
    EXPECT_TRUE(e.db.tableExists(UndoJournal::tableName()));
    EXPECT_EQ(journal.next(Direction::Undo), QStringLiteral("New Group 'Family'"));
}

// Counts rows straight from the journal's table, bypassing UndoJournal.
int stepCount(Database& db) {
    adrelo::Query q(db);
    q.setText(QStringLiteral("select count(*) as n from _undoSteps"));
    q.open();
    return q.value(QStringLiteral("n")).toInt();
}

// After kKeptSteps + 5 new groups, only kKeptSteps steps remain, so undo walks back no further. G0
// to G4 and the fill's groups stay, giving 7 groups.
TEST_F(UndoBook, TheLastHundredStepsAreKept) {
    UndoEngine e(folder());
    for (int i = 0; i < UndoJournal::kKeptSteps + 5; ++i)
        e.groups.add(QStringLiteral("G%1").arg(i), false);
    EXPECT_EQ(stepCount(e.db), UndoJournal::kKeptSteps);
    int undone = 0;
    while (!e.db.undoJournal().next(Direction::Undo).isEmpty()) {
        e.db.undoJournal().apply(Direction::Undo, false);
        ++undone;
    }
    EXPECT_EQ(undone, UndoJournal::kKeptSteps);
    e.groups.reload();
    EXPECT_EQ(e.groups.names().mid(0, 7),
              (QStringList{"Friends", "Work", "G0", "G1", "G2", "G3", "G4"}));
    EXPECT_EQ(e.groups.count(), 7);
}

TEST_F(UndoBook, StepsOlderThanThirtyDaysAreLetGo) {
    // Every step is stamped one minute older than kKeptDays.
    const qint64 old =
        QDateTime::currentSecsSinceEpoch() - qint64(UndoJournal::kKeptDays) * 86400 - 60;
    writeElsewhere(path(), QStringLiteral("update _undoSteps set Done = %1").arg(old));
    UndoEngine e(folder());
    // Opening still offers the old step; only after a new step is written does the count drop to
    // 1.
    EXPECT_EQ(e.db.undoJournal().next(Direction::Undo), QStringLiteral("Add 'Bob Brown'"));
    e.groups.add(QStringLiteral("Family"), false);
    EXPECT_EQ(stepCount(e.db), 1);
}

TEST_F(UndoBook, ANewStepEndsWhatCouldBeRedone) {
    UndoEngine e(folder());
    UndoJournal& journal = e.db.undoJournal();
    // Undoing the fill's last step leaves something to redo.
    journal.apply(Direction::Undo, false);
    EXPECT_EQ(journal.next(Direction::Redo), QStringLiteral("Add 'Bob Brown'"));
    e.groups.add(QStringLiteral("Family"), false);
    EXPECT_EQ(journal.next(Direction::Redo), QString());
    EXPECT_EQ(journal.next(Direction::Undo), QStringLiteral("New Group 'Family'"));
}

TEST_F(UndoBook, AChangeThatFailsOrIsMadeElsewhereIsNoStep) {
    UndoEngine e(folder());
    const int steps = stepCount(e.db);
    ContactDraft tooLong = ContactDraft::newContact(QStringLiteral("Work"));
    // A 500-character first name makes the write throw; neither this failed write nor the one from
    // another connection adds a step.
    tooLong.setText(Field::Firstname, QString(500, u'x'));
    EXPECT_THROW(tooLong.write(e.table), DbError);
    writeElsewhere(path(), QStringLiteral("update _contacts set Notes = 'x'"));
    EXPECT_EQ(stepCount(e.db), steps);
    EXPECT_EQ(e.db.undoJournal().next(Direction::Undo), QStringLiteral("Add 'Bob Brown'"));
}

} // namespace
