// The search box with the "Settings" menu's accent-blind search on and off.
#include "ErrorSink.h"
#include "MainWindowControls.h"
#include "TestDatabase.h"
#include "WindowTestMain.h"
#include "app/AppSettings.h"
#include "app/MainWindow.h"

#include <QAction>
#include <QLineEdit>
#include <QSettings>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <algorithm>
#include <gtest/gtest.h>

using namespace adrelo;
using namespace adrelo::test;

namespace {

// Fixture for the accent-blind search: one group whose six last names set accented spellings
// beside plain ones (Nuñez, Müller, Ångström, Weiß beside Glass and Miller), so each case can show
// which spellings a typed text reaches with the setting on and off.
class AccentSearchWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An ASSERT in SetUp ends the test before any window opens when the data folder could not
        // be made.
        ASSERT_TRUE(m_data.isValid());
        const QString group = QStringLiteral("Friends");
        // Miller sits next to Müller so that folding cannot be too loose: "muller" must find only
        // Müller, and "MÍLLER" only Miller, because ü folds to u and Í folds to I.
        m_data.create({{group, false}}, {{QStringLiteral("Ana"), QStringLiteral("Nuñez"), group},
                                         {QStringLiteral("Jo"), QStringLiteral("Müller"), group},
                                         {QStringLiteral("Kai"), QStringLiteral("Ångström"), group},
                                         {QStringLiteral("Uwe"), QStringLiteral("Weiß"), group},
                                         {QStringLiteral("Tom"), QStringLiteral("Glass"), group},
                                         {QStringLiteral("Li"), QStringLiteral("Miller"), group}});
    }
    void TearDown() override {
        // Any message the ErrorSink caught during the test fails it, printed one message per line.
        EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join(u'\n').toStdString();
    }

    // Waits until the window is exposed so that key clicks reach it; the check is an EXPECT, so a
    // slow exposure is reported and the test still runs.
    static std::unique_ptr<MainWindow> showMainWindow() {
        auto form = std::make_unique<MainWindow>();
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        return form;
    }

    // The "Settings" menu action is found by its object name through control<>, not by its menu
    // text.
    static QAction* ignoreAccents(const MainWindow& form) {
        return control<QAction>(form, "M_IgnoreAccents");
    }

    // Last names of the listed contacts, sorted.
    static QStringList listed(MainWindow& form) {
        // Reads the names through the window's table cursor rather than through the grid model, so
        // comparing its length with the grid's row count shows that the grid follows the cursor.
        // Sorting drops the name index's order from the comparison.
        QStringList names;
        for (int row = 0; row < form.table().recordCount(); ++row)
            names << form.table().rowText(row, form.table().fieldIndex(QStringLiteral("Lastname")));
        std::sort(names.begin(), names.end());
        return names;
    }

    test::TestDataFolder m_data;
    QStringList m_errors;
    // Declared after m_errors because it is built with a reference to it; members are initialised
    // in declaration order.
    test::ErrorSink m_errorSink{m_errors};
};

struct AccentCase {
    // Also used as the gtest parameter name, so it must stay a valid identifier with no spaces.
    const char* name;
    bool ignoreAccents;
    QString typed;
    QStringList expected;
};

class AccentSearchCases : public AccentSearchWindowTest,
                          public ::testing::WithParamInterface<AccentCase> {};

TEST_P(AccentSearchCases, TypedTextFinds) {
    const AccentCase& c = GetParam();
    auto form = showMainWindow();
    // On unless the user turned it off.
    ASSERT_TRUE(ignoreAccents(*form)->isChecked());
    // trigger() toggles the checkable action and emits triggered, as a menu click does; setChecked
    // alone would not emit triggered.
    if (!c.ignoreAccents) ignoreAccents(*form)->trigger();
    ASSERT_EQ(ignoreAccents(*form)->isChecked(), c.ignoreAccents);
    // keyClicks types one character at a time, so the search runs after each key; only the list
    // after the last key is checked.
    QTest::keyClicks(Editsearch(*form), c.typed);
    EXPECT_EQ(listed(*form), c.expected);
    // The grid's row count must match the cursor's, so a grid that stops following a filtered
    // cursor fails here.
    EXPECT_EQ(DBGrid1(*form)->model()->rowCount(), c.expected.size());
}

// With accents ignored, case and marks fold away and "ß" and "ss" find each other (Glass and
// Weiß). With accents heeded, case is still ignored ("NUÑEZ" finds Nuñez) but a plain spelling no
// longer finds an accented one, and "ß" and "ss" each find only their own spelling.
INSTANTIATE_TEST_SUITE_P(
    Cases, AccentSearchCases,
    ::testing::Values(AccentCase{"TildeIgnored", true, "nunez", {"Nuñez"}},
                      AccentCase{"UmlautIgnored", true, "muller", {"Müller"}},
                      AccentCase{"RingAndCaseIgnored", true, "ANGSTROM", {"Ångström"}},
                      AccentCase{"SharpSFindsDoubleS", true, "ß", {"Glass", "Weiß"}},
                      AccentCase{"DoubleSFindsSharpS", true, "ss", {"Glass", "Weiß"}},
                      AccentCase{"AccentedTextFindsThePlainSpelling", true, "MÍLLER", {"Miller"}},
                      AccentCase{"TildeHeeded", false, "nunez", {}},
                      AccentCase{"UmlautHeeded", false, "muller", {}},
                      AccentCase{"RingHeeded", false, "ANGSTROM", {}},
                      AccentCase{"SharpSAlone", false, "ß", {"Weiß"}},
                      AccentCase{"DoubleSAlone", false, "ss", {"Glass"}},
                      AccentCase{"CaseStillIgnored", false, "NUÑEZ", {"Nuñez"}}),
    [](const ::testing::TestParamInfo<AccentCase>& info) { return std::string(info.param.name); });

// The list is refiltered as soon as the action is toggled, with no new keystroke. The text in the
// box stays, and the card empties when no row is left.
TEST_F(AccentSearchWindowTest, TogglingRunsTheSearchAgainAtOnce) {
    auto form = showMainWindow();
    QTest::keyClicks(Editsearch(*form), QStringLiteral("nunez"));
    ASSERT_EQ(listed(*form), QStringList{"Nuñez"});
    ASSERT_FALSE(m_card(*form)->toPlainText().isEmpty());

    ignoreAccents(*form)->trigger();
    EXPECT_TRUE(listed(*form).isEmpty());
    EXPECT_EQ(DBGrid1(*form)->model()->rowCount(), 0);
    // With no row listed, the card pane shows nothing rather than the last contact.
    EXPECT_TRUE(m_card(*form)->toPlainText().isEmpty());
    EXPECT_EQ(Editsearch(*form)->text(), QStringLiteral("nunez"));

    ignoreAccents(*form)->trigger();
    EXPECT_EQ(listed(*form), QStringList{"Nuñez"});
    EXPECT_TRUE(m_card(*form)->toPlainText().contains(QStringLiteral("Nuñez")));
}

// Each block closes its window on leaving scope. The first window turns the option off, the second
// starts with it off and turns it back on, and the third must start with it on again.
TEST_F(AccentSearchWindowTest, TheChoiceIsKeptForTheNextStart) {
    {
        auto form = showMainWindow();
        ignoreAccents(*form)->trigger();
        ASSERT_FALSE(ignoreAccents(*form)->isChecked());
    }
    // Reads the INI file at AppSettings::filePath() directly, after the first window has gone, to
    // see that the value was stored under Search/ignoreAccents.
    EXPECT_EQ(QSettings(AppSettings::filePath(), QSettings::IniFormat)
                  .value(QStringLiteral("Search/ignoreAccents")),
              QVariant(false));
    {
        auto form = showMainWindow();
        EXPECT_FALSE(ignoreAccents(*form)->isChecked());
        QTest::keyClicks(Editsearch(*form), QStringLiteral("nunez"));
        EXPECT_TRUE(listed(*form).isEmpty());
        ignoreAccents(*form)->trigger();
    }
    auto form = showMainWindow();
    EXPECT_TRUE(ignoreAccents(*form)->isChecked());
    QTest::keyClicks(Editsearch(*form), QStringLiteral("nunez"));
    EXPECT_EQ(listed(*form), QStringList{"Nuñez"});
}

} // namespace

ADRELO_WINDOW_TEST_MAIN()
