// Edit → Undo and Redo through the real window: a deleted contact comes
// back whole, a merge is taken back, a later change is never lost unasked.
#include "EditingWindowFixture.h"
#include "WaitUntil.h"
#include "WindowTestMain.h"
#include "editing/DuplicatesWindow.h"
#include "editing/MergeDialog.h"
#include "store/ContactFields.h"

#include <QStatusBar>
#include <QToolButton>

using namespace adrelo;
using namespace adrelo::test;

namespace {

// Test fixture for the undo tests. SetUp fills every column of Bob's row, so a restored row can be
// compared with the deleted one value for value. The helpers press Ctrl+Z and Ctrl+Y in the window
// and find the Edit menu's actions by their object names.
class UndoWindowTest : public EditingWindowFixture {
protected:
    void SetUp() override {
        // The base SetUp runs first, then createFixture. The update below changes only rows whose
        // Firstname is Bob, so it has to come after the rows exist.
        EditingWindowFixture::SetUp();
        createFixture();
        // Bob Brown of Friends has every field filled.
        QStringList sets;
        // Id, the two names and CategorieName are left as the fixture made them. The where clause
        // finds the row by Firstname, and the tests expect Bob to stay in his own group.
        for (const FieldSpec& f : ContactFields::all()) {
            if (f.field == Field::Id || f.field == Field::Firstname || f.field == Field::Lastname ||
                f.field == Field::CategorieName)
                continue;
            // Birthday and Categorie get bare numbers, and every other column gets quoted text.
            // That text is the column name followed by " of Bob", cut to the field's width, or to
            // 100 when the width is 0. For example, a column PersonalZip of width 10 would get
            // "PersonalZi".
            if (f.field == Field::Birthday)
                sets << QStringLiteral("Birthday = 33000");
            else if (f.field == Field::Categorie)
                sets << QStringLiteral("Categorie = 7");
            else
                sets << QStringLiteral("%1 = '%2'")
                            .arg(QLatin1String(f.column), QStringLiteral("%1 of Bob")
                                                              .arg(QLatin1String(f.column))
                                                              .left(f.width > 0 ? f.width : 100));
        }
        // All the assignments are joined with ", " into a single update statement.
        writeDb(QStringLiteral("update _contacts set %1 where Firstname = 'Bob'")
                    .arg(sets.join(QStringLiteral(", "))));
    }

    // Every field of the contact, as the file holds it.
    QVariantList row(const QString& firstname) const {
        // Values come in ContactFields::all() order, Id included. Two lists are equal only if the
        // contact came back with the same Id and the same value in every column.
        QVariantList values;
        for (const FieldSpec& f : ContactFields::all())
            values << contactField(firstname, QLatin1String(f.column));
        return values;
    }

    // Keys go to the active window: after a dialog has closed, that is the
    // main window again once the window system has said so.
    void activate() {
        form().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
        // A failed ASSERT here returns only from activate. The calling test goes on, with its keys
        // possibly sent to another window.
        ASSERT_TRUE(waitUntil([this] { return QApplication::activeWindow() == &form(); }));
    }
    // The keys are sent to the grid, not to the actions, so they reach Undo and Redo through the
    // window's shortcuts. Call activate first.
    void pressUndo() { QTest::keyClick(DBGrid1(form()), Qt::Key_Z, Qt::ControlModifier); }
    void pressRedo() { QTest::keyClick(DBGrid1(form()), Qt::Key_Y, Qt::ControlModifier); }

    // The name must be the object name of an existing action, because the pointer is dereferenced
    // without a check.
    QAction& item(const char* name) {
        return *form().findChild<QAction*>(QString::fromLatin1(name));
    }
    // Removes the '&' mnemonic markers, so a menu text such as "&Undo" compares as "Undo".
    QString caption(const char* name) { return item(name).text().remove(u'&'); }
    QToolButton& undoOffer() {
        return *form().findChild<QToolButton*>(QStringLiteral("ButtonUndoDelete"));
    }
};

// How the delete is taken back: the Edit menu's key or the status bar's offer.
struct DeleteUndoCase {
    // Also used as the suffix of the generated test name.
    const char* name;
    // True clicks the status bar's undo button; false presses Ctrl+Z.
    bool offer;
};

class UndoDeleteWindowTest : public UndoWindowTest,
                             public ::testing::WithParamInterface<DeleteUndoCase> {};

TEST_P(UndoDeleteWindowTest, ADeletedContactComesBackWithEveryFieldAndItsGroup) {
    start();
    activate();
    const QVariantList bob = row(QStringLiteral("Bob"));
    // Before any change, the undo stack is empty in both directions.
    EXPECT_FALSE(item("M_Undo").isEnabled());
    EXPECT_FALSE(item("M_Redo").isEnabled());

    selectContact(QStringLiteral("Bob"));
    // The single queued Yes answers the delete's confirmation.
    m_responder.answers = {true};
    trigger("M_DeleteContact");
    // The fixture holds five contacts, so four remain after the delete.
    ASSERT_EQ(contactCount(), 4);
    EXPECT_TRUE(item("M_Undo").isEnabled());
    EXPECT_EQ(caption("M_Undo"), QStringLiteral("Undo Delete 'Bob Brown'"));
    // isVisibleTo checks visibility relative to the status bar, so the check holds whether or not
    // the window itself is showing.
    EXPECT_TRUE(undoOffer().isVisibleTo(stats(form())));

    if (GetParam().offer)
        undoOffer().click();
    else
        pressUndo();
    // After the undo, the undo step has moved to the redo side: Undo is disabled again with its
    // plain caption, and Redo names the delete.
    EXPECT_EQ(contactCount(), 5);
    EXPECT_EQ(row(QStringLiteral("Bob")), bob);
    EXPECT_EQ(contactField(QStringLiteral("Bob"), QStringLiteral("CategorieName")),
              QVariant(QStringLiteral("Friends")));
    EXPECT_TRUE(gridNames().contains(QStringLiteral("Bob")));
    // The status bar offer is hidden once the delete has been taken back.
    EXPECT_FALSE(undoOffer().isVisibleTo(stats(form())));
    EXPECT_EQ(caption("M_Redo"), QStringLiteral("Redo Delete 'Bob Brown'"));
    EXPECT_EQ(caption("M_Undo"), QStringLiteral("Undo"));
    EXPECT_FALSE(item("M_Undo").isEnabled());

    // Redo deletes again without asking, so the prompt count is still the one from the first
    // delete. On failure, every prompt's text is printed.
    pressRedo();
    EXPECT_EQ(contactCount(), 4);
    EXPECT_FALSE(gridNames().contains(QStringLiteral("Bob")));
    EXPECT_TRUE(m_responder.prompts.size() == 1) << m_responder.texts().join(u'\n').toStdString();
}

// Each case is named after its name field, giving the tests CtrlZ and StatusBarUndo.
INSTANTIATE_TEST_SUITE_P(Ways, UndoDeleteWindowTest,
                         ::testing::Values(DeleteUndoCase{"CtrlZ", false},
                                           DeleteUndoCase{"StatusBarUndo", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UndoWindowTest, AMergeMadeInTheWindowIsOneStep) {
    // A lower-case twin of Carl is added, raising the count to six, so the duplicates window has a
    // pair to merge.
    writeDb(QStringLiteral("insert into _contacts (Firstname, Lastname, CategorieName, "
                           "PersonalCity) values ('carl', 'YOUNG', 'Work', 'York')"));
    start();
    activate();
    const QVariantList carl = row(QStringLiteral("Carl"));
    const QVariantList twin = row(QStringLiteral("carl"));
    // The handler runs when the duplicates window opens modally. The zero-delay timer is queued
    // before Merge is clicked because the merge dialog blocks in its own event loop; the timer
    // fires inside that loop and clicks Merge now. Close then ends the duplicates window.
    whenModal([&](QWidget& dialog) {
        auto& window = dynamic_cast<DuplicatesWindow&>(dialog);
        window.ListDuplicates->setCurrentItem(window.ListDuplicates->topLevelItem(0));
        QTimer::singleShot(0, &window, [] {
            if (auto* merge = qobject_cast<MergeDialog*>(QApplication::activeModalWidget()))
                merge->ButtonMergeNow->click();
        });
        window.ButtonMerge->click();
        window.ButtonClose->click();
    });
    trigger("M_FindDuplicates");
    ASSERT_EQ(contactCount(), 5);
    // An empty Id means the twin's row is gone after the merge, leaving five contacts.
    EXPECT_EQ(contactField(QStringLiteral("carl"), QStringLiteral("Id")), QVariant());
    EXPECT_EQ(caption("M_Undo"), QStringLiteral("Undo Merge 'Carl Young'"));
    // Not a delete of the user's own: no offer in the status bar.
    EXPECT_FALSE(undoOffer().isVisibleTo(stats(form())));

    // The dialogs have closed, so the main window must be active again before the key is sent.
    activate();
    pressUndo();
    EXPECT_EQ(contactCount(), 6) << m_responder.texts().join(u'\n').toStdString();
    // Undoing the merge restores both rows exactly, and the twin returns to the grid.
    EXPECT_EQ(row(QStringLiteral("Carl")), carl);
    EXPECT_EQ(row(QStringLiteral("carl")), twin);
    EXPECT_TRUE(gridNames().contains(QStringLiteral("carl")));
}

// A group made here, then changed by another program (as sync changes the
// book): Undo asks, and only Yes throws that change away.
TEST_F(UndoWindowTest, UndoAsksBeforeALaterChangeIsLost) {
    start();
    activate();
    // Creating the group through the window puts an undo step on the stack.
    addGroup(QStringLiteral("Family"), false);
    // This change is written straight to the database, outside the window's undo record.
    writeDb(QStringLiteral("update _categories set Business = 1 where Name = 'Family'"));
    const auto families = [this] {
        return dbValue(
                   QStringLiteral("select count(*) as V from _categories where Name = 'Family'"))
            .toInt();
    };
    // The first answer is No. The single prompt must name the step, and the group must stay.
    m_responder.answers = {false};
    activate();
    pressUndo();
    ASSERT_EQ(m_responder.prompts.size(), 1);
    EXPECT_TRUE(m_responder.prompts[0].text.contains(QStringLiteral("New Group 'Family'")))
        << m_responder.prompts[0].text.toStdString();
    EXPECT_EQ(families(), 1);
    // Only the second undo, answered Yes, removes the group from both the database and the tree.
    m_responder.answers = {true};
    pressUndo();
    EXPECT_EQ(families(), 0) << m_responder.texts().join(u'\n').toStdString();
    EXPECT_FALSE(treeGroups().contains(QStringLiteral("Family")));
}

// A contact deleted here whose place another program has filled since:
// refused with a word, nothing asked, nothing changed.
TEST_F(UndoWindowTest, UndoThatCannotBeExactIsRefused) {
    start();
    activate();
    // Bob's Id is kept so that another contact can take it after the delete.
    const QVariant id = contactField(QStringLiteral("Bob"), QStringLiteral("Id"));
    selectContact(QStringLiteral("Bob"));
    m_responder.answers = {true};
    trigger("M_DeleteContact");
    // Zed now holds the Id that the undo would need to restore Bob.
    writeDb(QStringLiteral("insert into _contacts (id, Firstname) values (:Id, 'Zed')"),
            {{QStringLiteral("Id"), id}});
    // A Yes is queued, but the checks expect a warning rather than a question. The first prompt is
    // the delete's confirmation and the second is the refusal.
    m_responder.answers = {true};
    pressUndo();
    ASSERT_EQ(m_responder.prompts.size(), 2);
    EXPECT_EQ(m_responder.prompts[1].kind, MessageBoxes::Prompt::Warning);
    EXPECT_TRUE(m_responder.prompts[1].text.contains(QStringLiteral("cannot be undone")));
    // Bob is not restored and Zed keeps the Id, so the refusal changed nothing.
    EXPECT_EQ(contactField(QStringLiteral("Bob"), QStringLiteral("Id")), QVariant());
    EXPECT_EQ(contactField(QStringLiteral("Zed"), QStringLiteral("Id")), id);
}

} // namespace

ADRELO_WINDOW_TEST_MAIN()
