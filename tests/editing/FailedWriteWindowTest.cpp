// A write the engine refuses, set off from every kind of control: the error
// is shown in the box by the guard the control is connected through, never
// by the application's last net, and nothing is written.
#include "EditingWindowFixture.h"
#include "MainWindowControls.h"
#include "WindowTestMain.h"
#include "app/AdreloApplication.h"

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <sqlite3.h>

using namespace adrelo;
using namespace adrelo::test;

namespace {

class FailedWriteTest;

// One parameter case. name labels the case in test names and printouts, refused is the timing
// clause spliced into the trigger that makes the engine fail, and run drives the control through
// the fixture. PrintTo lets the test framework print the name instead of the struct's bytes.
struct FailedCommand {
    const char* name;
    const char* refused; // the event the engine refuses
    std::function<void(FailedWriteTest&)> run;
    friend void PrintTo(const FailedCommand& c, std::ostream* os) { *os << c.name; }
};

class FailedWriteTest : public EditingWindowFixture,
                        public ::testing::WithParamInterface<FailedCommand> {
public:
    // Node 3 is the Friends group of the fixture's data, which holds Bob.
    void chooseFriends() { clickNode(3); }
    void standOnBob() { selectContact(QStringLiteral("Bob")); }
    // Replaces any queued answers with this one value, so the next question the command asks gets
    // it.
    void answer(const QVariant& value) { m_responder.answers = {value}; }
    void use(const char* control) { trigger(control); }
    // Bob is chosen first so the delete applies to him, and yes is queued for the confirmation so
    // the command goes on to the write that fails.
    void deleteBobWith(const char* control) {
        standOnBob();
        answer(true);
        use(control);
    }
    // Types the text into the dialog's edit and clicks its button, which must
    // fail and leave the dialog open; then leaves it through Cancel.
    void inDialog(const char* edit, const QString& text, const char* button) {
        // The handler is only registered here and acts on the dialog the command opens, so callers
        // call this before use().
        whenModal([edit, text, button](QWidget& dialog) {
            dialog.findChild<QLineEdit*>(QString::fromLatin1(edit))->setText(text);
            dialog.findChild<QPushButton*>(QString::fromLatin1(button))->click();
            EXPECT_TRUE(dialog.isVisible());
            dialog.findChild<QPushButton*>(QStringLiteral("ButtonCancel"))->click();
        });
    }
    void moveBobToWork() {
        chooseFriends();
        standOnBob();
        // Calling aboutToShow fills the move-to menus. Item 1 is Work in the order Workshop, Work,
        // Friends, so Bob is moved out of Friends into Work.
        QMetaObject::invokeMethod(PopupMenuGrid(form()), "aboutToShow");
        form().findChild<QMenu*>(QStringLiteral("M_MoveContactTo2"))->actions().at(1)->trigger();
    }

protected:
    // Every write of that kind fails in the engine, as on a locked or broken
    // file, with the engine's own message.
    void refuse(const char* when) {
        sqlite3* db = nullptr;
        // A separate connection on the same file, so the trigger is stored in the database the
        // application has open.
        ASSERT_EQ(sqlite3_open(m_data.databasePath().toUtf8().constData(), &db), SQLITE_OK);
        // With when as BEFORE DELETE ON _contacts the text reads CREATE TRIGGER refuse BEFORE
        // DELETE ON _contacts BEGIN SELECT RAISE(ABORT, 'write refused'); END, which aborts each
        // such statement with that message.
        const QByteArray sql = QByteArray("CREATE TRIGGER refuse ") + when +
                               " BEGIN SELECT RAISE(ABORT, 'write refused'); END";
        const int rc = sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
        // Closed before the result is checked, so a failing statement still releases the
        // connection.
        sqlite3_close(db);
        ASSERT_EQ(rc, SQLITE_OK);
    }

    // Group names, then contacts as first|last|group ordered by first name, in one list, so a
    // single comparison catches a change to either table.
    QStringList stored() {
        QStringList rows;
        for (const QVariant& v : dbColumn(QStringLiteral("select Name as V from _categories")))
            rows << v.toString();
        for (const QVariant& v : dbColumn(
                 QStringLiteral("select Firstname || '|' || Lastname || '|' || CategorieName as V "
                                "from _contacts order by Firstname")))
            rows << v.toString();
        return rows;
    }
};

TEST_P(FailedWriteTest, ErrorIsShownByTheGuardAndNothingIsWritten) {
    createFixture();
    start();
    const auto& app = static_cast<const AdreloApplication&>(*qApp);
    // The last net's count before the command; it must not move, which shows the guard took the
    // error.
    const int lastNet = app.lastNetErrors();
    const QStringList before = stored();
    const QStringList groups = treeGroups();
    // The trigger is added only after the fixture is built and the window started, so their own
    // writes are not refused.
    refuse(GetParam().refused);

    EXPECT_NO_THROW(GetParam().run(*this));

    // Exactly one message, the trigger's own text, reached the box.
    EXPECT_EQ(m_errors, QStringList{QStringLiteral("write refused")});
    EXPECT_EQ(app.lastNetErrors(), lastNet);
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(treeGroups(), groups);
    // The table must be back to browsing, not left in an edit.
    EXPECT_EQ(form().table().state(), CursorState::Browse);
    m_errors.clear();
}

// Each case pairs a control with the write it ends in: deleting a contact or a group deletes
// contact rows, renaming a group or moving a contact updates them, and a new group inserts into
// _categories.
INSTANTIATE_TEST_SUITE_P(
    Controls, FailedWriteTest,
    ::testing::Values(
        FailedCommand{"MenuItem", "BEFORE DELETE ON _contacts",
                      [](FailedWriteTest& t) { t.deleteBobWith("M_DeleteContact"); }},
        FailedCommand{"ToolButton", "BEFORE DELETE ON _contacts",
                      [](FailedWriteTest& t) { t.deleteBobWith("ToolButtonDeleteContact"); }},
        FailedCommand{"PopupItemDeleteGroup", "BEFORE DELETE ON _contacts",
                      [](FailedWriteTest& t) {
                          t.chooseFriends();
                          t.answer(true);
                          t.use("PopupDeleteGroup");
                      }},
        FailedCommand{"PopupItemRenameGroup", "BEFORE UPDATE ON _contacts",
                      [](FailedWriteTest& t) {
                          t.chooseFriends();
                          t.answer(QStringLiteral("Pals"));
                          t.use("PopupRenameGroup");
                      }},
        FailedCommand{"MoveToItem", "BEFORE UPDATE ON _contacts",
                      [](FailedWriteTest& t) { t.moveBobToWork(); }},
        FailedCommand{"NewGroupOk", "BEFORE INSERT ON _categories",
                      [](FailedWriteTest& t) {
                          // The dialog handler goes in before the menu item that opens the dialog.
                          t.inDialog("EditGroupName", QStringLiteral("Club"), "ButtonOk");
                          t.use("M_NewGroup");
                      }},
        FailedCommand{"EditorSave", "BEFORE UPDATE ON _contacts",
                      [](FailedWriteTest& t) {
                          // Bob must be current before the editor opens, so the editor saves his
                          // row.
                          t.standOnBob();
                          t.inDialog("EditLastname", QStringLiteral("Browne"), "ButtonSave");
                          t.use("M_EditContact");
                      }}),
    [](const ::testing::TestParamInfo<FailedCommand>& info) {
        // The case's own name becomes the test's suffix, so each name must be a valid test name.
        return std::string(info.param.name);
    });

} // namespace

ADRELO_WINDOW_TEST_MAIN()
