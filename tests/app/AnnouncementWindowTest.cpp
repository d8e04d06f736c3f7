// What a screen reader hears from the main window. Runs on the accessibility
// bus that with_accessibility_bus.sh starts: without one Qt sends nothing.
#include "ErrorSink.h"
#include "MainWindowControls.h"
#include "TestDatabase.h"
#include "WaitUntil.h"
#include "WindowTestMain.h"
#include "app/MainWindow.h"
#include "app/ProgramWindows.h"

#include <QAccessible>
#include <QLineEdit>
#include <QStatusBar>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <gtest/gtest.h>

using namespace adrelo;
using namespace adrelo::test;

namespace {

// An accessible event as it was sent, with the name its object had then.
struct HeardEvent {
    QAccessible::Event type;
    QObject* object;
    QString name;
};
QList<HeardEvent> g_heard;

void hear(QAccessibleEvent* event) {
    QAccessibleInterface* node = event->accessibleInterface();
    g_heard << HeardEvent{event->type(), event->object(),
                          node ? node->text(QAccessible::Name) : QString()};
}

class AnnouncementWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_data.isValid());
        m_data.createThreeGroupsFiveContacts();
        // The bridge switches accessibility on once it has found the bus.
        ASSERT_TRUE(waitUntil([] { return QAccessible::isActive(); }))
            << "no accessibility bus: run through with_accessibility_bus.sh";
        g_heard.clear();
        m_previous = QAccessible::installUpdateHandler(&hear);
    }
    void TearDown() override {
        QAccessible::installUpdateHandler(m_previous);
        EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join(u'\n').toStdString();
    }

    test::TestDataFolder m_data;
    QStringList m_errors;
    test::ErrorSink m_errorSink{m_errors};
    QAccessible::UpdateHandler m_previous = nullptr;
};

TEST_F(AnnouncementWindowTest, TheStatusBarAnnouncesEachNewText) {
    ProgramWindows windows;
    windows.showMain();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(windows.FormMain));
    MainWindow& form = *windows.FormMain;
    QStatusBar& bar = *stats(form);
    auto announced = [&](const QString& text) {
        return std::count_if(g_heard.cbegin(), g_heard.cend(), [&](const HeardEvent& heard) {
            return heard.type == QAccessible::NameChanged && heard.object == &bar &&
                   heard.name == text;
        });
    };

    QTreeWidget& tree = *Tree(form);
    for (int group : {2, 1}) {
        g_heard.clear();
        tree.setCurrentItem(tree.topLevelItem(0)->child(group));
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {},
                          tree.visualItemRect(tree.currentItem()).center());
        const QString status = form.statusText();
        ASSERT_TRUE(status.startsWith(QStringLiteral("Group: ") + tree.currentItem()->text(0)));
        EXPECT_EQ(announced(status), 1) << status.toStdString();
    }
    // A search keeps the text: nothing new to announce.
    g_heard.clear();
    QTest::keyClicks(Editsearch(form), QStringLiteral("bo"));
    EXPECT_EQ(announced(form.statusText()), 0);
}

} // namespace

ADRELO_WINDOW_TEST_MAIN()
