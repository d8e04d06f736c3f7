#pragma once

#include "ErrorSink.h"
#include "FakeLinkOpener.h"
#include "FakeTelephony.h"
#include "PromptResponder.h"
#include "TestDatabase.h"
#include "actions/LinkChooser.h"
#include "actions/MapChooser.h"
#include "actions/PhoneChooser.h"
#include "app/MainWindow.h"
#include "store/TableCursor.h"

#include <QDialog>
#include <QEvent>
#include <QMap>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace adrelo::test {

using Fields = QMap<QString, QString>;

// Counts the showings of a modal dialog; at each, runs `whileShown` inside
// the dialog's own loop and then closes the dialog if it is still open, so
// a test never blocks on it.
class ModalDriver : public QObject {
public:
    ModalDriver(QDialog& dialog, std::function<void()> whileShown)
        : m_dialog(dialog), m_whileShown(std::move(whileShown)) {
        dialog.installEventFilter(this);
    }
    ~ModalDriver() override { m_dialog.removeEventFilter(this); }
    int shown = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            ++shown;
            QTimer::singleShot(0, &m_dialog, [this] {
                if (m_whileShown) m_whileShown();
                if (m_dialog.isVisible()) m_dialog.reject();
            });
        }
        return false;
    }

private:
    QDialog& m_dialog;
    std::function<void()> m_whileShown;
};

// A main window over a temporary address book, with the choosers created as
// at start and fakes in place of the desktop's link opener and telephony.
class ActionsWindowTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_data.isValid()); }
    void TearDown() override { m_form.reset(); }

    // Contacts in group "Friends", all named Brown; each gets its fields.
    void createContacts(const QList<QPair<QString, Fields>>& contacts) {
        QList<Contact> rows;
        for (const auto& contact : contacts)
            rows << Contact{contact.first, QStringLiteral("Brown"), QStringLiteral("Friends")};
        m_data.create({{QStringLiteral("Friends"), false}}, rows);
        Database db;
        db.setDatabaseFileName(m_data.databasePath());
        db.open();
        for (const auto& [firstname, fields] : contacts)
            for (auto it = fields.begin(); it != fields.end(); ++it)
                db.execute(
                    QStringLiteral("update _contacts set %1 = :Value where Firstname = :Who")
                        .arg(it.key()),
                    {{QStringLiteral("Value"), it.value()}, {QStringLiteral("Who"), firstname}});
        db.close();
    }
    void createContact(const Fields& fields) { createContacts({{QStringLiteral("Anna"), fields}}); }

    void openMainWindow() {
        m_form = std::make_unique<MainWindow>();
        auto opener = std::make_unique<FakeLinkOpener>();
        m_opener = opener.get();
        m_form->setLinkOpener(std::move(opener));
        auto telephony = std::make_unique<FakeTelephony>();
        m_telephony = telephony.get();
        m_form->setTelephony(std::move(telephony));
        m_hyperlink = new LinkChooser(m_form.get());
        m_gmap = new MapChooser(m_form.get());
        m_skype = new PhoneChooser(m_form.get());
        m_form->show();
    }

    void standOn(const QString& firstname) {
        ASSERT_TRUE(m_form->table().locate(QStringLiteral("Firstname"), firstname, false));
    }

    // Runs `command`; returns how often `dialog` was shown meanwhile.
    static int runModal(QDialog& dialog, const std::function<void()>& command,
                        std::function<void()> whileShown = {}) {
        ModalDriver driver(dialog, std::move(whileShown));
        command();
        return driver.shown;
    }

    TestDataFolder m_data;
    std::unique_ptr<MainWindow> m_form;
    FakeLinkOpener* m_opener = nullptr;
    FakeTelephony* m_telephony = nullptr;
    LinkChooser* m_hyperlink = nullptr;
    MapChooser* m_gmap = nullptr;
    PhoneChooser* m_skype = nullptr;
    QStringList m_errors;
    ErrorSink m_errorSink{m_errors};
    PromptResponder m_responder;
};

} // namespace adrelo::test
