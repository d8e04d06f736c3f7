/*
 * Tests the upcoming-birthdays window that the main window's menu handler opens. It uses a test
 * database of four contacts in two groups, three of them with birthdays, and a today fixed at 28
 * December 2025. Each test queues a zero-delay timer callback before calling the handler, so the
 * callback runs while the window is up and can read or close it. The tests rely on the handler not
 * returning until the window is closed. ErrorSink gathers every reported error, and TearDown fails
 * the test if any arrived.
 */
#include "ErrorSink.h"
#include "TestDatabase.h"
#include "WindowTestMain.h"
#include "app/MainWindow.h"
#include "reminders/BirthdaysWindow.h"
#include "store/DateValue.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace adrelo;

namespace {

class AnnifWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_data.isValid());
        // No Date gets no birthday, so it must never be listed. Out's 20 January is 23 days after
        // the fixed today, outside the default of 7 days but inside 30.
        m_data.create({{QStringLiteral("Friends"), false}, {QStringLiteral("Work"), true}},
                      {{QStringLiteral("Zoe"), QStringLiteral("Last"), QStringLiteral("Work")},
                       {QStringLiteral("Amy"), QStringLiteral("First"), QStringLiteral("Friends")},
                       {QStringLiteral("No"), QStringLiteral("Date"), QStringLiteral("Friends")},
                       {QStringLiteral("Out"), QStringLiteral("Side"), QStringLiteral("Work")}});
        setBirthday(QStringLiteral("Zoe"), QDate(1990, 1, 2));
        setBirthday(QStringLiteral("Amy"), QDate(1991, 12, 28));
        setBirthday(QStringLiteral("Out"), QDate(1980, 1, 20));
        m_main = std::make_unique<MainWindow>();
        m_form = new BirthdaysWindow(m_main.get());
        // A fixed today makes ages and day counts repeatable: Amy turns 34 today (0 days) and Zoe
        // turns 36 on 2 January (5 days).
        m_form->setToday([] { return QDate(2025, 12, 28); });
    }
    void TearDown() override {
        // The main window is destroyed before the error list is checked, so errors raised while it
        // tears down are caught too.
        m_main.reset();
        EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join(u'\n').toStdString();
    }

    // Writes the birthday straight into the contacts table through its own connection, in
    // DateValue's stored numeric form.
    void setBirthday(const QString& firstname, const QDate& date) {
        Database db;
        db.setDatabaseFileName(m_data.databasePath());
        db.open();
        db.execute(
            QStringLiteral("update _contacts set Birthday = :B where Firstname = :F"),
            {{QStringLiteral("B"), DateValue::fromDate(date)}, {QStringLiteral("F"), firstname}});
    }

    // Opens the window through its menu handler and reads the memo while it is up.
    QString openAndRead() {
        QString text;
        // A zero-delay single shot runs on the first pass of the event loop the window runs while
        // shown; with m_form as context it is dropped if the form is gone.
        QTimer::singleShot(0, m_form, [&] {
            text = m_form->Memo->toPlainText();
            m_form->BClose->click();
        });
        m_main->M_AnnifClick();
        return text;
    }

    test::TestDataFolder m_data;
    QStringList m_errors;
    test::ErrorSink m_errorSink{m_errors};
    std::unique_ptr<MainWindow> m_main;
    BirthdaysWindow* m_form = nullptr;
};

TEST_F(AnnifWindowTest, ControlsCarryTheirNamesAndTexts) {
    EXPECT_EQ(m_form->objectName(), QStringLiteral("TFormAnnif"));
    EXPECT_EQ(m_form->windowTitle(), QStringLiteral("Upcoming Anniversaries"));
    EXPECT_EQ(m_form->sLabel1->text(), QStringLiteral("Upcoming Anniversaries in the next  "));
    EXPECT_EQ(m_form->sLabel2->text(), QStringLiteral("days"));
    QStringList items;
    for (int i = 0; i < m_form->ComboDays->count(); ++i)
        items << m_form->ComboDays->itemText(i);
    EXPECT_EQ(items, QStringList({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "15", "30"}));
    EXPECT_EQ(m_form->ComboDays->currentText(), QStringLiteral("7"));
    EXPECT_FALSE(m_form->ComboDays->isEditable());
    EXPECT_TRUE(m_form->Memo->isReadOnly());
    EXPECT_TRUE(m_form->BClose->isDefault());
    for (const char* name : {"sLabel1", "ComboDays", "sLabel2", "Memo", "BClose"})
        EXPECT_NE(m_form->findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
}

TEST_F(AnnifWindowTest, MemoListsTheComingBirthdaysOfAllGroupsAcrossTheYearEnd) {
    EXPECT_EQ(openAndRead(),
              QStringLiteral(
                  "Amy First Birthday (34 years)  is in 0 days - on Sunday 28 of December 2025\n"
                  "Zoe Last Birthday (36 years)  is in 5 days - on Friday 2 of January 2026"));
    // Only Amy and Zoe fall within the default 7 days, from both groups. The Close button leaves
    // the window hidden.
    EXPECT_FALSE(m_form->isVisible());
}

TEST_F(AnnifWindowTest, AnotherDayCountRebuildsAtOnceAndIsKeptForTheNextOpening) {
    QString shown;
    QTimer::singleShot(0, m_form, [&] {
        // Changing the day count rebuilds the memo at once: 30 days adds Out at 23 days, three
        // lines and so two newlines.
        m_form->ComboDays->setCurrentText(QStringLiteral("30"));
        shown = m_form->Memo->toPlainText();
        QTest::keyClick(m_form, Qt::Key_Escape);
    });
    m_main->M_AnnifClick();
    EXPECT_TRUE(shown.contains(QStringLiteral("Out Side Birthday (46 years)  is in 23 days")));
    EXPECT_EQ(shown.count(u'\n'), 2);

    // The choice outlives closing, so the next opening again lists three lines.
    EXPECT_EQ(m_form->ComboDays->currentText(), QStringLiteral("30"));
    EXPECT_EQ(openAndRead().count(u'\n'), 2);
}

TEST_F(AnnifWindowTest, EnterClosesTheWindow) {
    // Close is the default button, so Return in the combo activates it and ends the window.
    QTimer::singleShot(0, m_form, [&] { QTest::keyClick(m_form->ComboDays, Qt::Key_Return); });
    m_main->M_AnnifClick();
    EXPECT_FALSE(m_form->isVisible());
}

} // namespace

ADRELO_WINDOW_TEST_MAIN()
