/*
 * Tests the MessageBoxes helpers on the real dialogs. whenShown queues a zero-delay timer, which
 * can only fire once the dialog's modal event loop is running. The timer then finds the active
 * modal widget and acts on it. Each step must therefore be queued before the blocking call it
 * answers, and each call uses up one queued step.
 */
#include "widgets/MessageBoxes.h"
#include "WindowTestMain.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace adrelo;

namespace {

// Runs `step` on the box once it is up.
template <typename Box> void whenShown(std::function<void(Box&)> step) {
    QTimer::singleShot(0, qApp, [step] {
        auto* box = qobject_cast<Box*>(QApplication::activeModalWidget());
        // The assertion returns only from this lambda, so a missing dialog is recorded as a
        // failure but leaves the call waiting.
        ASSERT_NE(box, nullptr);
        step(*box);
    });
}

// The real box: with "No" as the default, Enter and Escape answer No.
TEST(MessageBoxes, EnterAndEscapeAnswerNoWhenNoIsTheDefault) {
    // Each pass queues its own step because each yesNo call opens a fresh box.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        whenShown<QMessageBox>([key](QMessageBox& box) {
            EXPECT_EQ(box.defaultButton(), box.button(QMessageBox::No));
            QTest::keyClick(&box, key);
        });
        EXPECT_FALSE(
            MessageBoxes::yesNo(nullptr, QStringLiteral("Delete?"), MessageBoxes::DefaultNo));
    }
    // Without DefaultNo, Return answers Yes, which shows that Yes is the default otherwise.
    whenShown<QMessageBox>([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); });
    EXPECT_TRUE(MessageBoxes::yesNo(nullptr, QStringLiteral("Go on?")));
}

TEST(MessageBoxes, InputStopsAtItsMaximumLength) {
    whenShown<QInputDialog>([](QInputDialog& dialog) {
        auto* edit = dialog.findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        // Twelve characters are typed against a limit of 10, so the last two are dropped and the
        // result is ten x's.
        QTest::keyClicks(edit, QString(12, u'x'));
        dialog.accept();
    });
    EXPECT_EQ(MessageBoxes::input(nullptr, QStringLiteral("Name"), QStringLiteral("Name:"), {}, 10),
              std::optional<QString>(QString(10, u'x')));
}

} // namespace

ADRELO_WINDOW_TEST_MAIN()
