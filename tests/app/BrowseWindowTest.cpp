// The main window browsed as a user does: clicks on the tree, typing in the
// search box, clicks, keys and the wheel on the grid, the card pane.
#include "ErrorSink.h"
#include "MainWindowControls.h"
#include "PromptResponder.h"
#include "TestDatabase.h"
#include "WaitUntil.h"
#include "WindowTestMain.h"
#include "app/ContactCard.h"
#include "app/MainWindow.h"
#include "columns/ColumnMath.h"
#include "store/ColumnLayout.h"
#include "store/Query.h"
#include "widgets/GroupTree.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QSplitter>
#include <QTableView>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QWheelEvent>
#include <algorithm>
#include <gtest/gtest.h>

using namespace adrelo;
using namespace adrelo::test;

namespace {

// Fixture with four groups: Friends (three contacts), Work (two), O'Neil (one, with an apostrophe
// in its name) and Empty (none). Accented and apostrophe names exercise search folding and
// quoting.
class BrowseWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_data.isValid());
        m_data.create(
            {{QStringLiteral("Friends"), false},
             {QStringLiteral("Work"), true},
             {QStringLiteral("O'Neil"), false},
             {QStringLiteral("Empty"), false}},
            {{QStringLiteral("Anna"), QStringLiteral("Müller"), QStringLiteral("Friends")},
             {QStringLiteral("émile"), QStringLiteral("Durand"), QStringLiteral("Friends")},
             {QStringLiteral("Carl"), QStringLiteral("Young"), QStringLiteral("Friends")},
             {QStringLiteral("Pat"), QStringLiteral("O'Brien"), QStringLiteral("Work")},
             {QStringLiteral("Bob"), QStringLiteral("Brown"), QStringLiteral("Work")},
             {QStringLiteral("Sean"), QStringLiteral("Murphy"), QStringLiteral("O'Neil")}});
        // Fills extra fields directly in the file before any window opens: a city, mail, street
        // and notes for Anna, and a company for Pat. Searches can then hit other columns, and the
        // card has content to show.
        Database db;
        db.setDatabaseFileName(m_data.databasePath());
        db.open();
        db.execute(QStringLiteral("update _contacts set PersonalCity = :City, PersonalEmail1 = "
                                  ":Mail, PersonalAddress1 = :Street, Notes = :Notes "
                                  "where Firstname = 'Anna'"),
                   {{QStringLiteral("City"), QStringLiteral("Berlin")},
                    {QStringLiteral("Mail"), QStringLiteral("anna@example.org")},
                    {QStringLiteral("Street"), QStringLiteral("Hauptstraße 1")},
                    {QStringLiteral("Notes"), QStringLiteral("met at the fair")}});
        db.execute(QStringLiteral("update _contacts set BusinessCompany = 'Acme' "
                                  "where Firstname = 'Pat'"));
        db.close();
    }

    std::unique_ptr<MainWindow> showMainWindow() {
        auto form = std::make_unique<MainWindow>();
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        return form;
    }

    // Finds a tree node by its text through GroupTree; when none matches it records a failure and
    // returns nullptr.
    QTreeWidgetItem* node(MainWindow& form, const QString& text) {
        for (int n = 0; n < GroupTree::nodeCount(*Tree(form)); ++n)
            if (GroupTree::node(*Tree(form), n)->text(0) == text)
                return GroupTree::node(*Tree(form), n);
        ADD_FAILURE() << "no node " << text.toStdString();
        return nullptr;
    }

    void clickNode(MainWindow& form, const QString& text) {
        QTreeWidgetItem* item = node(form, text);
        ASSERT_NE(item, nullptr);
        QTest::mouseClick(Tree(form)->viewport(), Qt::LeftButton, {},
                          Tree(form)->visualItemRect(item).center());
    }

    // Clicks 5 pixels above the bottom of the viewport, below the few nodes this data gives, so it
    // lands on empty tree space.
    void clickBelowNodes(MainWindow& form) {
        const QRect area = Tree(form)->viewport()->rect();
        QTest::mouseClick(Tree(form)->viewport(), Qt::LeftButton, {},
                          QPoint(area.center().x(), area.bottom() - 5));
    }

    // First names of the listed contacts, sorted: the tests are about which
    // contacts are listed, not about the collation of the name index.
    static QStringList listed(MainWindow& form) {
        QStringList names;
        // Column 0 holds the first names in the default layout these tests use.
        const QAbstractItemModel& grid = *DBGrid1(form)->model();
        for (int row = 0; row < grid.rowCount(); ++row)
            names << grid.index(row, 0).data().toString();
        std::sort(names.begin(), names.end());
        return names;
    }

    static QString cardOfCurrent(MainWindow& form) {
        // The expected card is built from the cursor's current record; CRLF becomes LF because the
        // plain text of a QTextEdit uses LF.
        QString text = ContactCard::plainText(ContactCard::compose(form.table().currentRecord()));
        return text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    }

    // Opens a database of its own on the file, so the count shows what was written to disk, not
    // what the window's cursor holds.
    static int contactsInFile(const QString& path) {
        Database db;
        db.setDatabaseFileName(path);
        db.open();
        TableCursor table(db);
        table.setTableName(QStringLiteral("_contacts"));
        table.open();
        return table.recordCount();
    }

    test::TestDataFolder m_data;
    QStringList m_errors;
    test::ErrorSink m_errorSink{m_errors};
    // Every question is answered with m_answer.
    bool m_answer = false;
    // m_answer is read when a prompt appears, so each test sets it before the key that asks.
    test::PromptResponder m_responder{
        [this](const test::PromptResponder::Prompt&) { return QVariant(m_answer); }};
};

// Sorted as listed() sorts: "émile" comes last because é has a higher UTF-16 code than any ASCII
// letter.
const QStringList kEveryone{"Anna", "Bob", "Carl", "Pat", "Sean", "émile"};

TEST_F(BrowseWindowTest, ClickOnAGroupListsItsContactsAndWritesTheStatus) {
    auto form = showMainWindow();
    QAbstractItemModelTester tester(DBGrid1(*form)->model(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Text is put in the box so the group click below can be seen to clear it.
    Editsearch(*form)->setText(QStringLiteral("zzz"));

    clickNode(*form, QStringLiteral("Friends"));
    EXPECT_EQ(form->activeGroup(), QStringLiteral("Friends"));
    EXPECT_TRUE(Editsearch(*form)->text().isEmpty());
    EXPECT_EQ(listed(*form), (QStringList{"Anna", "Carl", "émile"}));
    // The expected status has two spaces before "Total", and the count is the number of listed
    // rows.
    EXPECT_EQ(form->statusText(), QStringLiteral("Group: Friends  Total records : 3"));
    EXPECT_EQ(m_card(*form)->toPlainText(), cardOfCurrent(*form));
    EXPECT_FALSE(m_card(*form)->toPlainText().isEmpty());

    clickNode(*form, QStringLiteral("All Contacts"));
    EXPECT_TRUE(form->activeGroup().isEmpty());
    EXPECT_FALSE(form->table().filtered());
    EXPECT_EQ(listed(*form), kEveryone);
    EXPECT_EQ(form->statusText(), QStringLiteral("Group: All Contacts  Total records : 6"));
    EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join(QLatin1Char('\n')).toStdString();
}

// With no node chosen yet, a click on empty tree space changes nothing: the box, the list and the
// empty status stay.
TEST_F(BrowseWindowTest, ClickBelowTheNodesBeforeAnyChoiceDoesNothing) {
    auto form = showMainWindow();
    Editsearch(*form)->setText(QStringLiteral("Anna"));
    ASSERT_TRUE(Tree(*form)->selectedItems().isEmpty());
    clickBelowNodes(*form);
    EXPECT_TRUE(form->statusText().isEmpty());
    EXPECT_EQ(Editsearch(*form)->text(), QStringLiteral("Anna"));
    EXPECT_EQ(listed(*form), QStringList{"Anna"});
    EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join(QLatin1Char('\n')).toStdString();
}

// Once a node is chosen, a click on empty tree space chooses it again: the search box is cleared
// and the whole group is listed.
TEST_F(BrowseWindowTest, ClickBelowTheNodesRepeatsTheChoice) {
    auto form = showMainWindow();
    clickNode(*form, QStringLiteral("Work"));
    QTest::keyClicks(Editsearch(*form), QStringLiteral("Pat"));
    ASSERT_EQ(listed(*form), QStringList{"Pat"});
    clickBelowNodes(*form);
    EXPECT_TRUE(Editsearch(*form)->text().isEmpty());
    EXPECT_EQ(listed(*form), (QStringList{"Bob", "Pat"}));
    EXPECT_EQ(form->statusText(), QStringLiteral("Group: Work  Total records : 2"));
}

TEST_F(BrowseWindowTest, DoubleClickEndsAsOneClick) {
    auto form = showMainWindow();
    QTreeWidgetItem* work = node(*form, QStringLiteral("Work"));
    const QPoint at = Tree(*form)->visualItemRect(work).center();
    // What a system sends for a double click: a click, then a press that is
    // also a double click, then its release.
    QWidget* viewport = Tree(*form)->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
    QTest::mousePress(viewport, Qt::LeftButton, {}, at);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
    // The extra press and double click must still end as one choice of Work.
    EXPECT_EQ(form->activeGroup(), QStringLiteral("Work"));
    EXPECT_EQ(listed(*form), (QStringList{"Bob", "Pat"}));
    EXPECT_EQ(form->statusText(), QStringLiteral("Group: Work  Total records : 2"));
}

// Choosing and then searching a group whose name holds an apostrophe must list its contact and log
// no error.
TEST_F(BrowseWindowTest, GroupWithAnApostropheCanBeChosenAndSearched) {
    auto form = showMainWindow();
    clickNode(*form, QStringLiteral("O'Neil"));
    EXPECT_EQ(form->activeGroup(), QStringLiteral("O'Neil"));
    EXPECT_EQ(listed(*form), QStringList{"Sean"});
    EXPECT_EQ(form->statusText(), QStringLiteral("Group: O'Neil  Total records : 1"));
    QTest::keyClicks(Editsearch(*form), QStringLiteral("murph"));
    EXPECT_EQ(listed(*form), QStringList{"Sean"});
    EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join(QLatin1Char('\n')).toStdString();
}

// Typing in an empty group and deleting the text again both keep the list and the card empty.
TEST_F(BrowseWindowTest, EmptyGroupStaysEmptyWhileTyping) {
    auto form = showMainWindow();
    clickNode(*form, QStringLiteral("Empty"));
    EXPECT_EQ(form->statusText(), QStringLiteral("Group: Empty  Total records : 0"));
    QTest::keyClicks(Editsearch(*form), QStringLiteral("a"));
    EXPECT_TRUE(listed(*form).isEmpty());
    EXPECT_TRUE(m_card(*form)->toPlainText().isEmpty());
    QTest::keyClick(Editsearch(*form), Qt::Key_Backspace);
    EXPECT_TRUE(listed(*form).isEmpty());
    EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join(QLatin1Char('\n')).toStdString();
}

struct SearchCase {
    const char* name;
    QString group; // empty: no node chosen
    QString typed;
    QStringList expected;
};

class SearchTest : public BrowseWindowTest, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(SearchTest, TypingNarrowsTheList) {
    const SearchCase& c = GetParam();
    auto form = showMainWindow();
    if (!c.group.isEmpty()) clickNode(*form, c.group);
    // The status is taken before typing because a search must leave it as it was.
    const QString status = form->statusText();
    QTest::keyClicks(Editsearch(*form), c.typed);
    EXPECT_EQ(listed(*form), c.expected);
    // A search leaves the status text of the last group choice.
    EXPECT_EQ(form->statusText(), status);
    if (c.expected.isEmpty())
        EXPECT_TRUE(m_card(*form)->toPlainText().isEmpty());
    else
        EXPECT_EQ(m_card(*form)->toPlainText(), cardOfCurrent(*form));
    EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join(QLatin1Char('\n')).toStdString();
}

// "an" finds Anna, Sean and émile (Durand). Case and accents fold ("MÜLLER", "ÉMILE"). A city
// matches but notes do not. "%" lists everyone. A chosen group limits the search: Pat is in Work,
// so Friends finds nothing. With All Contacts chosen, "acme" finds Pat through the company field.
INSTANTIATE_TEST_SUITE_P(
    Cases, SearchTest,
    ::testing::Values(SearchCase{"PlainText", {}, "an", {"Anna", "Sean", "émile"}},
                      SearchCase{"FoldedUmlaut", {}, "MÜLLER", {"Anna"}},
                      SearchCase{"FoldedAccent", {}, "ÉMILE", {"émile"}},
                      SearchCase{"Apostrophe", {}, "O'Brien", {"Pat"}},
                      SearchCase{"OtherColumns", {}, "berlin", {"Anna"}},
                      SearchCase{"NotesAreNotSearched", {}, "fair", {}},
                      SearchCase{"PercentIsAWildcard", {}, "%", kEveryone},
                      SearchCase{"WithinAGroup", "Work", "b", {"Bob", "Pat"}},
                      SearchCase{"WithinAGroupOnly", "Friends", "Pat", {}},
                      SearchCase{"AllContactsChosen", "All Contacts", "acme", {"Pat"}}),
    [](const ::testing::TestParamInfo<SearchCase>& info) { return std::string(info.param.name); });

TEST_F(BrowseWindowTest, ShorteningATextThatMatchedNothingBringsMatchesBack) {
    auto form = showMainWindow();
    clickNode(*form, QStringLiteral("Work"));
    // "Brownx" matches nothing, and one backspace leaves "Brown", which lists Bob again with his
    // card.
    QTest::keyClicks(Editsearch(*form), QStringLiteral("Brownx"));
    ASSERT_TRUE(listed(*form).isEmpty());
    EXPECT_TRUE(m_card(*form)->toPlainText().isEmpty());
    QTest::keyClick(Editsearch(*form), Qt::Key_Backspace);
    EXPECT_EQ(listed(*form), QStringList{"Bob"});
    EXPECT_EQ(m_card(*form)->toPlainText(), cardOfCurrent(*form));
}

TEST_F(BrowseWindowTest, EmptyingTheBoxRestoresTheGroup) {
    auto form = showMainWindow();
    clickNode(*form, QStringLiteral("Friends"));
    QTest::keyClicks(Editsearch(*form), QStringLiteral("ca"));
    ASSERT_EQ(listed(*form), QStringList{"Carl"});
    QTest::keyClick(Editsearch(*form), Qt::Key_Backspace);
    QTest::keyClick(Editsearch(*form), Qt::Key_Backspace);
    // Emptying the box puts back exactly the group filter, with none of the search left in it.
    EXPECT_EQ(form->table().filter(), QStringLiteral("CategorieName='Friends'"));
    EXPECT_EQ(listed(*form), (QStringList{"Anna", "Carl", "émile"}));
    EXPECT_EQ(form->statusText(), QStringLiteral("Group: Friends  Total records : 3"));
}

// With no group chosen, the clear button unfilters the table and leaves the status empty.
TEST_F(BrowseWindowTest, ClearSearchButtonRestoresTheListAndTheCard) {
    auto form = showMainWindow();
    QTest::keyClicks(Editsearch(*form), QStringLiteral("nobody"));
    ASSERT_TRUE(listed(*form).isEmpty());
    QTest::mouseClick(ToolButtonClearSearch(*form), Qt::LeftButton);
    EXPECT_TRUE(Editsearch(*form)->text().isEmpty());
    EXPECT_FALSE(form->table().filtered());
    EXPECT_EQ(listed(*form), kEveryone);
    EXPECT_EQ(m_card(*form)->toPlainText(), cardOfCurrent(*form));
    EXPECT_TRUE(form->statusText().isEmpty());
}

// Typing on while the same contact stays current leaves its card as it is,
// with what the reader selected in it; a change to that contact still shows.
TEST_F(BrowseWindowTest, CardOfTheContactStillCurrentKeepsTheReadersSelection) {
    auto form = showMainWindow();
    QTest::keyClicks(Editsearch(*form), QStringLiteral("ann"));
    ASSERT_EQ(listed(*form), QStringList{"Anna"});
    ASSERT_EQ(m_card(*form)->toPlainText(), cardOfCurrent(*form));
    m_card(*form)->selectAll();

    // "anna" still lists only Anna, so the card must not be rewritten; its selection shows that it
    // was not.
    QTest::keyClick(Editsearch(*form), Qt::Key_A);
    ASSERT_EQ(listed(*form), QStringList{"Anna"});
    EXPECT_TRUE(m_card(*form)->textCursor().hasSelection());
    EXPECT_EQ(m_card(*form)->toPlainText(), cardOfCurrent(*form));

    // A changed record must still reach the card: DetailContact rebuilds it because the composed
    // text differs.
    form->table().edit();
    form->table().setValue(QStringLiteral("PersonalCity"), QStringLiteral("Bonn"));
    form->table().post();
    form->DetailContact();
    EXPECT_EQ(m_card(*form)->toPlainText(), cardOfCurrent(*form));
    EXPECT_TRUE(m_card(*form)->toPlainText().contains(QStringLiteral("Bonn")));

    // Cleared from outside (a click on the tree does so), the card is written again.
    m_card(*form)->clear();
    form->DetailContact();
    EXPECT_EQ(m_card(*form)->toPlainText(), cardOfCurrent(*form));
}
TEST_F(BrowseWindowTest, CardShowsTheClickedContactWithItsStyles) {
    auto form = showMainWindow();
    clickNode(*form, QStringLiteral("Friends"));
    const QAbstractItemModel& grid = *DBGrid1(*form)->model();
    // Anna's row is found by scanning, because the grid lists rows in index order.
    int annaRow = -1;
    for (int row = 0; row < grid.rowCount(); ++row)
        if (grid.index(row, 0).data().toString() == QLatin1String("Anna")) annaRow = row;
    ASSERT_GE(annaRow, 0);
    const QRect cell = DBGrid1(*form)->visualRect(grid.index(annaRow, 0));
    QTest::mouseClick(DBGrid1(*form)->viewport(), Qt::LeftButton, {}, cell.center());

    const QString k17(17, QLatin1Char(' '));
    // The exact card text: name line, section headings in parentheses, "Label : value" lines and
    // the notes at the end.
    EXPECT_EQ(m_card(*form)->toPlainText(),
              QStringLiteral("Anna Müller\n(Personal)\nEMail : anna@example.org\nAddress : "
                             "Hauptstraße 1\n") +
                  k17 +
                  QStringLiteral("\nCity : Berlin\n(Business)\n\n(Notes)\nmet at the fair\n"));

    QTextDocument& card = *m_card(*form)->document();
    // The card's sizes are for an 8-point face, kept in proportion to the pane's.
    const qreal scale = m_card(*form)->font().pointSizeF() / 8;
    // The name is the first fragment of block 0: 12 points times the scale, bold and in the
    // heading colour.
    const QTextCharFormat name = card.begin().begin().fragment().charFormat();
    EXPECT_DOUBLE_EQ(name.fontPointSize(), 12 * scale);
    EXPECT_EQ(name.fontWeight(), QFont::Bold);
    EXPECT_FALSE(name.fontItalic());
    EXPECT_EQ(name.foreground().color(), ContactCard::headingColour());

    // Block 2 is the mail line (block 0 is the name, block 1 "(Personal)"). Its label is 8 points
    // times the scale, italic, not bold and in the pane's text colour; the value after it is
    // italic and bold.
    const QTextBlock mail = card.findBlockByNumber(2);
    const QTextCharFormat label = mail.begin().fragment().charFormat();
    EXPECT_EQ(mail.begin().fragment().text(), QStringLiteral("EMail : "));
    EXPECT_DOUBLE_EQ(label.fontPointSize(), 8 * scale);
    EXPECT_TRUE(label.fontItalic());
    EXPECT_NE(label.fontWeight(), QFont::Bold);
    EXPECT_EQ(label.foreground().color(), m_card(*form)->palette().color(QPalette::Text));
    const QTextCharFormat value = (++mail.begin()).fragment().charFormat();
    EXPECT_TRUE(value.fontItalic());
    EXPECT_EQ(value.fontWeight(), QFont::Bold);
    // Only size, weight, slant and colour change: the face is the window's.
    EXPECT_EQ(m_card(*form)->font().family(), form->font().family());
    EXPECT_FALSE(value.hasProperty(QTextFormat::FontFamilies));
}

TEST_F(BrowseWindowTest, KeyReleaseInTheGridRebuildsTheCard) {
    auto form = showMainWindow();
    DBGrid1(*form)->setFocus();
    ASSERT_EQ(form->table().currentRow(), 0);
    // The Down key moves the cursor's row, and the key release rebuilds the card at once.
    QTest::keyClick(DBGrid1(*form), Qt::Key_Down);
    EXPECT_EQ(form->table().currentRow(), 1);
    EXPECT_EQ(m_card(*form)->toPlainText(), cardOfCurrent(*form));
    EXPECT_FALSE(m_card(*form)->toPlainText().isEmpty());
}

// Each wheel notch restarts the single-shot Timer1 instead of rebuilding the card. Three notches
// give exactly one timeout, after which the card shows the row the wheel reached.
TEST_F(BrowseWindowTest, WheelOverTheGridRebuildsTheCardOnTheTimerTick) {
    auto form = showMainWindow();
    ASSERT_FALSE(Timer1(*form)->isActive());
    EXPECT_TRUE(Timer1(*form)->isSingleShot());
    const QString before = m_card(*form)->toPlainText();

    QSignalSpy ticks(Timer1(*form), &QTimer::timeout);
    const QPoint at = DBGrid1(*form)->viewport()->rect().center();
    for (int turn = 0; turn < 3; ++turn) {
        // An angle delta of -120 is one notch toward the user, which moves down one row.
        QWheelEvent wheel(at, DBGrid1(*form)->viewport()->mapToGlobal(at), QPoint(),
                          QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(DBGrid1(*form)->viewport(), &wheel);
        EXPECT_TRUE(Timer1(*form)->isActive());
    }
    // The card waits for the tick.
    EXPECT_EQ(m_card(*form)->toPlainText(), before);
    // 10000 ms is only an upper bound for the tick, not its interval.
    ASSERT_TRUE(ticks.wait(10000));
    EXPECT_EQ(ticks.count(), 1);
    EXPECT_FALSE(Timer1(*form)->isActive());
    EXPECT_EQ(m_card(*form)->toPlainText(), cardOfCurrent(*form));
    EXPECT_NE(m_card(*form)->toPlainText(), before);
}

TEST_F(BrowseWindowTest, TimerTickRebuildsTheCardAndStops) {
    auto form = showMainWindow();
    Timer1(*form)->start();
    // Calling the slot directly must stop a running timer as well as rebuild the card.
    form->Timer1Timer();
    EXPECT_FALSE(Timer1(*form)->isActive());
    EXPECT_EQ(m_card(*form)->toPlainText(), cardOfCurrent(*form));
}

TEST_F(BrowseWindowTest, CtrlDeleteAnsweredCancelKeepsTheContact) {
    auto form = showMainWindow();
    clickNode(*form, QStringLiteral("Work"));
    DBGrid1(*form)->setFocus();
    m_answer = false;
    QTest::keyClick(DBGrid1(*form), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(m_responder.texts(), QStringList{"Delete record?"});
    EXPECT_EQ(listed(*form), (QStringList{"Bob", "Pat"}));
    // Cancelled, the contact stays both in the list and in the file: six rows.
    EXPECT_EQ(contactsInFile(m_data.databasePath()), 6);
}

TEST_F(BrowseWindowTest, CtrlDeleteAnsweredOkDeletesTheCurrentContact) {
    auto form = showMainWindow();
    clickNode(*form, QStringLiteral("Work"));
    DBGrid1(*form)->setFocus();
    // The current contact's first name is taken before the delete, because which of the two rows
    // is current depends on index order.
    const QString doomed = form->table().text(QStringLiteral("Firstname"));
    m_answer = true;
    QTest::keyClick(DBGrid1(*form), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(m_responder.texts(), QStringList{"Delete record?"});
    QStringList left{"Bob", "Pat"};
    left.removeOne(doomed);
    EXPECT_EQ(listed(*form), left);
    EXPECT_EQ(contactsInFile(m_data.databasePath()), 5);
    // The key's release rebuilt the card from the record now current.
    EXPECT_EQ(m_card(*form)->toPlainText(), cardOfCurrent(*form));
    EXPECT_TRUE(m_card(*form)->toPlainText().startsWith(left.first()));
    EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join(QLatin1Char('\n')).toStdString();
}

// What the window shows, read from its widgets by name.
struct Shown {
    // Widgets are found here by object name; the card pane is named "Jumbo".
    QTableView* grid;
    QTextEdit* card;
    QTreeWidget* tree;
    explicit Shown(QWidget& window)
        : grid(window.findChild<QTableView*>(QStringLiteral("DBGrid1"))),
          card(window.findChild<QTextEdit*>(QStringLiteral("Jumbo"))),
          tree(window.findChild<QTreeWidget*>(QStringLiteral("Tree"))) {}
    QString currentName() const {
        return grid->currentIndex().siblingAtColumn(0).data().toString();
    }
    // The card's first line begins with the first name, so a card that starts with the current
    // row's column 0 text shows that row.
    bool cardFollows() const {
        return !currentName().isEmpty() && card->toPlainText().startsWith(currentName());
    }
};

// Whenever the current row changes, the card follows: the three ways that
// left it behind.
TEST_F(BrowseWindowTest, CardFollowsCtrlDeleteConfirmedWithTheMouse) {
    auto form = showMainWindow();
    Shown shown(*form);
    clickNode(*form, QStringLiteral("Friends"));
    shown.grid->setFocus();
    m_answer = true;
    // The box is answered with the mouse: no key release reaches the grid.
    QTest::keyPress(shown.grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(contactsInFile(m_data.databasePath()), 5);
    EXPECT_TRUE(shown.cardFollows()) << shown.card->toPlainText().toStdString();
}

TEST_F(BrowseWindowTest, RightClickOnAnotherRowMakesItCurrentAndTheCardFollows) {
    auto form = showMainWindow();
    Shown shown(*form);
    clickNode(*form, QStringLiteral("Friends"));
    const QModelIndex third = shown.grid->model()->index(2, 0);
    QTest::mousePress(shown.grid->viewport(), Qt::RightButton, {},
                      shown.grid->visualRect(third).center());
    // The right press alone makes row 2 current and updates the card before the release.
    EXPECT_EQ(shown.grid->currentIndex().row(), 2);
    EXPECT_TRUE(shown.cardFollows()) << shown.card->toPlainText().toStdString();
    QTest::mouseRelease(shown.grid->viewport(), Qt::RightButton, {},
                        shown.grid->visualRect(third).center());
}

TEST_F(BrowseWindowTest, WheelMovesTheCurrentRowAndTheCardFollowsOnTheTick) {
    auto form = showMainWindow();
    Shown shown(*form);
    auto* timer = form->findChild<QTimer*>(QStringLiteral("Timer1"));
    ASSERT_NE(timer, nullptr);
    QSignalSpy ticks(timer, &QTimer::timeout);
    const QPoint at = shown.grid->viewport()->rect().center();
    auto turn = [&](int delta) {
        QWheelEvent wheel(at, shown.grid->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(shown.grid->viewport(), &wheel);
    };
    // From row 0, two notches down reach row 2 and one up returns to row 1. Ten more up stop at
    // row 0 rather than wrapping.
    turn(-120);
    turn(-120);
    EXPECT_EQ(shown.grid->currentIndex().row(), 2);
    turn(120);
    EXPECT_EQ(shown.grid->currentIndex().row(), 1);
    for (int i = 0; i < 10; ++i)
        turn(120); // stops at the top
    EXPECT_EQ(shown.grid->currentIndex().row(), 0);
    turn(-120);
    ASSERT_TRUE(ticks.wait(10000));
    EXPECT_TRUE(shown.cardFollows()) << shown.card->toPlainText().toStdString();
}

// A press on one row and a release on another: the row under the release is
// current, and the card shows it, not the row first pressed.
TEST_F(BrowseWindowTest, PressOnOneRowAndReleaseOnAnotherTheCardFollows) {
    auto form = showMainWindow();
    Shown shown(*form);
    clickNode(*form, QStringLiteral("Friends"));
    const QPoint first = shown.grid->visualRect(shown.grid->model()->index(0, 0)).center();
    const QPoint third = shown.grid->visualRect(shown.grid->model()->index(2, 0)).center();
    QTest::mousePress(shown.grid->viewport(), Qt::LeftButton, {}, first);
    // A move with the left button held drags the press from the first row to the third.
    QMouseEvent drag(QEvent::MouseMove, third, shown.grid->viewport()->mapToGlobal(third),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(shown.grid->viewport(), &drag);
    QTest::mouseRelease(shown.grid->viewport(), Qt::LeftButton, {}, third);
    EXPECT_EQ(shown.grid->currentIndex().row(), 2);
    EXPECT_EQ(form->table().currentRow(), 2);
    EXPECT_TRUE(shown.cardFollows()) << shown.card->toPlainText().toStdString();
}

// A touchpad sends parts of a notch; they add up to whole rows.
TEST_F(BrowseWindowTest, SmallWheelTurnsAddUpToWholeRows) {
    auto form = showMainWindow();
    Shown shown(*form);
    auto* timer = form->findChild<QTimer*>(QStringLiteral("Timer1"));
    QSignalSpy ticks(timer, &QTimer::timeout);
    const QPoint at = shown.grid->viewport()->rect().center();
    auto turn = [&](int delta) {
        QWheelEvent wheel(at, shown.grid->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(shown.grid->viewport(), &wheel);
    };
    const int before = shown.grid->currentIndex().row();
    // Seven turns of -15 add up to -105, short of a notch, so the row stays. The eighth reaches
    // -120 and moves one row. Sixteen more add -240, two more rows: three in all.
    for (int i = 0; i < 7; ++i)
        turn(-15);
    EXPECT_EQ(shown.grid->currentIndex().row(), before);
    turn(-15);
    EXPECT_EQ(shown.grid->currentIndex().row(), before + 1);
    for (int i = 0; i < 16; ++i)
        turn(-15);
    EXPECT_EQ(shown.grid->currentIndex().row(), before + 3);
    ASSERT_TRUE(ticks.wait(10000));
    EXPECT_TRUE(shown.cardFollows()) << shown.card->toPlainText().toStdString();
}

// A right click on a group node chooses it before its pop-up opens; a press
// below the nodes leaves the chosen node highlighted.
TEST_F(BrowseWindowTest, RightClickOnAGroupNodeChoosesIt) {
    auto form = showMainWindow();
    Shown shown(*form);
    clickNode(*form, QStringLiteral("Friends"));
    QTreeWidgetItem* work = node(*form, QStringLiteral("Work"));
    // The right press chooses Work and lists its contacts before any pop-up is handled.
    QTest::mousePress(shown.tree->viewport(), Qt::RightButton, {},
                      shown.tree->visualItemRect(work).center());
    EXPECT_EQ(form->activeGroup(), QStringLiteral("Work"));
    EXPECT_EQ(listed(*form), (QStringList{"Bob", "Pat"}));
    EXPECT_TRUE(work->isSelected());
    const QRect area = shown.tree->viewport()->rect();
    // A left press on empty tree space leaves Work as the only selected node.
    QTest::mousePress(shown.tree->viewport(), Qt::LeftButton, {},
                      QPoint(area.center().x(), area.bottom() - 5));
    EXPECT_TRUE(work->isSelected());
    EXPECT_EQ(shown.tree->selectedItems().size(), 1);
}

TEST_F(BrowseWindowTest, CtrlDeleteOnAnEmptyListAsksNothing) {
    auto form = showMainWindow();
    clickNode(*form, QStringLiteral("Empty"));
    DBGrid1(*form)->setFocus();
    // With no row listed, Ctrl+Delete shows no prompt and deletes nothing.
    QTest::keyClick(DBGrid1(*form), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_TRUE(m_responder.texts().isEmpty());
    EXPECT_EQ(contactsInFile(m_data.databasePath()), 6);
}

TEST_F(BrowseWindowTest, GridIsReadOnlyWithWholeRowsAndNoSorting) {
    auto form = showMainWindow();
    QTableView& grid = *DBGrid1(*form);
    EXPECT_EQ(grid.editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(grid.selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_FALSE(grid.isSortingEnabled());
    EXPECT_FALSE(grid.horizontalHeader()->sectionsClickable());
    EXPECT_TRUE(grid.verticalHeader()->isVisible());
    EXPECT_FALSE(grid.model()->flags(grid.model()->index(0, 0)).testFlag(Qt::ItemIsEditable));
    grid.setFocus();
    // Insert and F2 neither start an edit nor ask anything, and the file keeps all six rows.
    QTest::keyClick(&grid, Qt::Key_Insert);
    QTest::keyClick(&grid, Qt::Key_F2);
    EXPECT_TRUE(m_responder.texts().isEmpty());
    EXPECT_EQ(contactsInFile(m_data.databasePath()), 6);
}

// The narrow column left of the rows marks the current one; it keeps its
// width, and the rows start right after it, while the search narrows the list.
TEST_F(BrowseWindowTest, IndicatorColumnMarksTheCurrentRowWhileTyping) {
    auto form = showMainWindow();
    QTableView& grid = *DBGrid1(*form);
    const QHeaderView& indicator = *grid.verticalHeader();
    // Rows whose vertical header text is non-empty are the marked ones; exactly one must be
    // marked, the current row.
    auto markedRows = [&] {
        QList<int> rows;
        for (int row = 0; row < grid.model()->rowCount(); ++row)
            if (!grid.model()->headerData(row, Qt::Vertical).toString().isEmpty()) rows << row;
        return rows;
    };
    // A narrow column of one width that holds the marker whole.
    const int width = indicator.width();
    // The column must be wide enough for the ▸ marker yet narrower than the first data column.
    EXPECT_GE(width, indicator.fontMetrics().horizontalAdvance(QStringLiteral("\u25B8")));
    EXPECT_LT(width, grid.columnWidth(0));
    for (const QString& typed :
         {QStringLiteral("a"), QStringLiteral("an"), QStringLiteral("ann")}) {
        // Types only the last character of each string, so the box grows a, an, ann with one key
        // each time.
        QTest::keyClicks(Editsearch(*form), typed.right(1));
        QCoreApplication::processEvents();
        SCOPED_TRACE(typed.toStdString());
        EXPECT_EQ(indicator.width(), width);
        // The data viewport begins one pixel after the indicator's right edge, with no gap.
        EXPECT_EQ(grid.viewport()->x(), indicator.geometry().right() + 1);
        // A row holds a line of text.
        EXPECT_GE(indicator.sectionSize(0), grid.fontMetrics().height());
        EXPECT_EQ(indicator.count(), grid.model()->rowCount());
        EXPECT_EQ(markedRows(), QList<int>{grid.currentIndex().row()});
        EXPECT_EQ(grid.model()->headerData(grid.currentIndex().row(), Qt::Vertical).toString(),
                  QStringLiteral("\u25B8"));
    }
    EXPECT_TRUE(indicator.highlightSections());
    EXPECT_FALSE(indicator.sectionsClickable());
}

TEST_F(BrowseWindowTest, ColumnsShareTheGridWidthWhenShown) {
    {
        Database db;
        db.setDatabaseFileName(m_data.databasePath());
        db.open();
        // Turning off Lastname and PersonalCity in _xConfig before the window opens leaves three
        // grid columns.
        db.execute(QStringLiteral("update _xConfig set CategoryAvailable = 'false' where "
                                  "Paramname in ('Lastname', 'PersonalCity')"));
        db.close();
    }
    auto form = showMainWindow();
    ASSERT_EQ(DBGrid1(*form)->model()->columnCount(), 3);
    // Each column gets a third of the grid width, rounded half to even; for example, a grid 601
    // wide gives 200.33, so 200.
    const int expected = ColumnMath::roundHalfEven(DBGrid1(*form)->width() / 3.0);
    for (int column = 0; column < 3; ++column)
        EXPECT_EQ(DBGrid1(*form)->columnWidth(column), expected) << column;
}

TEST_F(BrowseWindowTest, GridKeepsItsShareOfTheWindowWidth) {
    auto form = showMainWindow();
    form->resize(1200, form->height());
    ASSERT_TRUE(waitUntil([&] { return form->width() == 1200; }));
    const int atStart = form->dbgrid1Percent();
    EXPECT_EQ(DBGrid1(*form)->width(), ColumnMath::gridWidth(1200, atStart));
    // A single column fills the whole grid width.
    EXPECT_EQ(DBGrid1(*form)->columnWidth(0), DBGrid1(*form)->width());

    // The user drags the splitter until the grid is 654 wide: 54.5 % goes to the even 54.
    QSplitter& splitter = *Splitter1(*form);
    splitter.setSizes({654, splitter.width() - splitter.handleWidth() - 654});
    ASSERT_EQ(DBGrid1(*form)->width(), 654);
    // setSizes does not emit splitterMoved, so the test emits it itself, as a drag by the user
    // would.
    emit splitter.splitterMoved(654, 1);
    EXPECT_EQ(form->dbgrid1Percent(), 54);
    EXPECT_EQ(DBGrid1(*form)->columnWidth(0), 654);

    form->resize(1100, form->height());
    ASSERT_TRUE(waitUntil([&] { return form->width() == 1100; }));
    // The grid keeps the stored 54 percent: 594 of 1100, and 648 of 1200 after widening again,
    // with its one column following.
    EXPECT_EQ(DBGrid1(*form)->width(), 594);
    form->resize(1200, form->height());
    ASSERT_TRUE(waitUntil([&] { return form->width() == 1200; }));
    EXPECT_EQ(DBGrid1(*form)->width(), 648);
    EXPECT_EQ(DBGrid1(*form)->columnWidth(0), 648);
    // The card pane takes the rest of the splitter.
    EXPECT_EQ(m_card(*form)->width(), splitter.width() - splitter.handleWidth() - 648);
}

// However narrow the window, the card keeps room for the longest word of a
// name; the grid gives way.
TEST_F(BrowseWindowTest, TheCardKeepsItsMinimumWidth) {
    // At 700 pixels the grid gives way. The card stays at or above its minimum, which is wider
    // than a long hyphenated accented name.
    auto form = showMainWindow();
    form->resize(700, form->height());
    ASSERT_TRUE(waitUntil([&] { return form->width() == 700; }));
    EXPECT_GE(m_card(*form)->width(), m_card(*form)->minimumWidth());
    EXPECT_GT(m_card(*form)->minimumWidth(),
              m_card(*form)->fontMetrics().horizontalAdvance(QStringLiteral("Nuñez-Fernández")));
}

TEST_F(BrowseWindowTest, CreateColumnConfigRunsTheDefaultLayoutScript) {
    auto form = showMainWindow();
    QList<ColumnRow> newBook;
    {
        // The layout a new book starts with is read first, so the table rebuilt after the drop can
        // be compared with it.
        TableCursor layout(form->database());
        newBook = ColumnLayout::read(layout);
    }
    form->database().execute(QStringLiteral("drop table _xConfig"));
    ASSERT_FALSE(form->database().tableExists(QStringLiteral("_xConfig")));
    // CreateColumnConfig must recreate _xConfig when it is missing; after LoadGridColumns the grid
    // shows a single Firstname column.
    form->CreateColumnConfig();
    ASSERT_TRUE(form->database().tableExists(QStringLiteral("_xConfig")));
    form->LoadGridColumns();
    const QAbstractItemModel& grid = *DBGrid1(*form)->model();
    ASSERT_EQ(grid.columnCount(), 1);
    EXPECT_EQ(grid.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Firstname"));
    TableCursor layout(form->database());
    EXPECT_EQ(ColumnLayout::read(layout), newBook);
    // The window's query is left with no text.
    EXPECT_TRUE(form->query().text().isEmpty());
}

} // namespace

ADRELO_WINDOW_TEST_MAIN()
