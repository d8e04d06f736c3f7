// The envelope commands of the main window, from its menus, on a real
// address book.
#include "ErrorSink.h"
#include "TestDatabase.h"
#include "WindowTestMain.h"
#include "app/MainWindow.h"
#include "printing/EnvelopeWindow.h"
#include "store/Database.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTimer>

using namespace adrelo;

namespace {

class EnvelopeCommandTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_data.isValid()); }
    void TearDown() override {
        m_main.reset();
        EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join(u'\n').toStdString();
    }

    void openMain() {
        m_main = std::make_unique<MainWindow>();
        m_form = new EnvelopeWindow(m_main.get());
    }

    void setFields(const QString& firstname, const QList<std::pair<QString, QString>>& fields) {
        Database db;
        db.setDatabaseFileName(m_data.databasePath());
        db.open();
        for (const auto& [field, value] : fields)
            db.execute(
                QStringLiteral("update _contacts set %1 = :V where Firstname = :F").arg(field),
                {{QStringLiteral("V"), value}, {QStringLiteral("F"), firstname}});
    }

    // Triggers the action and reads the memo of the envelope window, if it opens.
    std::optional<QString> trigger(const char* action) {
        std::optional<QString> memo;
        QTimer::singleShot(0, m_form, [&] {
            if (!m_form->isVisible()) return;
            memo = m_form->memo->toPlainText();
            m_form->reject();
        });
        m_main->findChild<QAction*>(QLatin1String(action))->trigger();
        return memo;
    }

    test::TestDataFolder m_data;
    QStringList m_errors;
    test::ErrorSink m_errorSink{m_errors};
    std::unique_ptr<MainWindow> m_main;
    EnvelopeWindow* m_form = nullptr;
};

TEST_F(EnvelopeCommandTest, MenusAndGridPopupOpenTheEnvelopeOfTheCurrentContact) {
    m_data.create({{QStringLiteral("Friends"), false}},
                  {{QStringLiteral("Anna"), QStringLiteral("Berg"), QStringLiteral("Friends")}});
    setFields(QStringLiteral("Anna"), {{"PersonalAddress1", "1 Elm Street"},
                                       {"PersonalCity", "Leeds"},
                                       {"PersonalZip", "LS1 4AP"},
                                       {"PersonalCountry", "UK"},
                                       {"BusinessCompany", "Acme Ltd"},
                                       {"BusinessAddress1", "9 Mill Road"},
                                       {"BusinessCity", "York"}});
    openMain();
    const QString personal = "Anna Berg\n1 Elm Street\n\nLeeds  LS1 4AP\nUK";
    const QString business = "Anna Berg\nAcme Ltd\n\n9 Mill Road\n\nYork  \n";
    EXPECT_EQ(trigger("M_PrintPersonalEnvelope"), personal);
    EXPECT_EQ(trigger("M_PrintBusinessEnvelope"), business);
    EXPECT_EQ(trigger("PopPrintenveloppe"), personal);
    EXPECT_EQ(trigger("PopPrintBEnveloppe"), business);
}

TEST_F(EnvelopeCommandTest, WithoutContactsNothingOpens) {
    m_data.create({{QStringLiteral("Friends"), false}}, {});
    openMain();
    EXPECT_EQ(trigger("M_PrintPersonalEnvelope"), std::nullopt);
    EXPECT_EQ(trigger("PopPrintBEnveloppe"), std::nullopt);
}

} // namespace

ADRELO_WINDOW_TEST_MAIN()
