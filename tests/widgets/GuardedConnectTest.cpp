/*
 * Checks connectGuarded, which connects a signal to a handler. When the handler throws, its
 * message reaches the error sink instead of escaping the emit, and the remaining connections still
 * run. The fixture collects the reported messages in m_errors through a test::ErrorSink. A
 * parameterised suite throws a DbError, a std::runtime_error and a plain int, which is reported as
 * "Unknown error". Two further tests check that the signal's arguments reach the handler and that
 * a member-function handler is called on the context object.
 */
#include "widgets/GuardedConnect.h"
#include "ErrorSink.h"
#include "WindowTestMain.h"
#include "store/DbError.h"

#include <QComboBox>
#include <QPushButton>
#include <stdexcept>

using namespace adrelo;

namespace {

class GuardedConnectTest : public ::testing::Test {
protected:
    QStringList m_errors;
    // Declared after m_errors, so it is constructed after the list it writes into, because members
    // are initialised in declaration order.
    test::ErrorSink m_errorSink{m_errors};
};

struct ThrowCase {
    const char* name;
    std::function<void()> raise;
    QString shown;
    // Lets gtest print the case's name in failure messages instead of the raw bytes of the struct.
    friend void PrintTo(const ThrowCase& c, std::ostream* os) { *os << c.name; }
};

class ThrowingHandlerTest : public GuardedConnectTest,
                            public ::testing::WithParamInterface<ThrowCase> {};

// The click returns normally: the error has become the box's text.
TEST_P(ThrowingHandlerTest, ErrorIsShownInTheBoxAndGoesNoFurther) {
    QWidget window;
    auto* button = new QPushButton(&window);
    int after = 0;
    // GetParam() is evaluated inside the lambda, so it runs at click time, while the test is still
    // running.
    connectGuarded(button, &QPushButton::clicked, &window, [&] { GetParam().raise(); });
    connectGuarded(button, &QPushButton::clicked, &window, [&] { ++after; });
    EXPECT_NO_THROW(button->click());
    EXPECT_EQ(m_errors, QStringList{GetParam().shown});
    // Other handlers of the same signal still run.
    EXPECT_EQ(after, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ThrowingHandlerTest,
    ::testing::Values(ThrowCase{"EngineError",
                                [] { throw DbError(QStringLiteral("attempt to write")); },
                                QStringLiteral("attempt to write")},
                      ThrowCase{"StandardError", [] { throw std::runtime_error("disk full"); },
                                QStringLiteral("disk full")},
                      ThrowCase{"Unknown", [] { throw 42; }, QStringLiteral("Unknown error")}),
    [](const ::testing::TestParamInfo<ThrowCase>& info) { return std::string(info.param.name); });

TEST_F(GuardedConnectTest, HandlerGetsTheSignalsArguments) {
    QWidget window;
    auto* box = new QComboBox(&window);
    box->addItems({QStringLiteral("a"), QStringLiteral("b")});
    QList<int> chosen;
    // Connected after addItems, so the change to index 0 when the first item is added is not
    // recorded.
    connectGuarded(box, &QComboBox::currentIndexChanged, &window,
                   [&](int index) { chosen << index; });
    // Moving from 0 to 1 emits the signal once, with 1 as its argument.
    box->setCurrentIndex(1);
    EXPECT_EQ(chosen, QList<int>{1});
    EXPECT_TRUE(m_errors.isEmpty());
}

class Counter : public QWidget {
public:
    void count() { ++counted; }
    int counted = 0;
};

TEST_F(GuardedConnectTest, MemberHandlerRunsOnTheContext) {
    // The window lives on the stack and owns the button, so both are destroyed when the test ends.
    Counter window;
    auto* button = new QPushButton(&window);
    connectGuarded(button, &QPushButton::clicked, &window, &Counter::count);
    button->click();
    button->click();
    EXPECT_EQ(window.counted, 2);
}

} // namespace

ADRELO_WINDOW_TEST_MAIN()
