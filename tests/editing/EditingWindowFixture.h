#pragma once

#include "ErrorSink.h"
#include "MainWindowControls.h"
#include "PromptResponder.h"
#include "QStringPrinter.h"
#include "TestDatabase.h"
#include "app/MainWindow.h"
#include "app/ProgramWindows.h"
#include "editing/ContactEditor.h"
#include "editing/GroupDialog.h"
#include "widgets/GroupTree.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace adrelo::test {

// Drives the real windows: every window created as at start, message boxes
// answered from a queue, modal dialogs handled by a step queued before they
// open, results read back from the database file through a second connection.
class EditingWindowFixture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_data.isValid()); }
    void TearDown() override {
        m_modalStep.stop();
        m_windows.reset();
        EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join(QLatin1Char('\n')).toStdString();
    }

    // Three groups and five contacts; "Work" is looked up by prefix at start
    // and so shows the business icon of "Workshop".
    void createFixture() { m_data.createThreeGroupsFiveContacts(); }

    MainWindow& start() {
        m_windows = std::make_unique<ProgramWindows>();
        m_windows->showMain();
        return *m_windows->FormMain;
    }
    MainWindow& form() { return *m_windows->FormMain; }
    ContactEditor& editor() { return *m_windows->FormNewEditContact; }
    GroupDialog& groupDialog() { return *m_windows->FormNewGroup; }

    // A menu item or a tool button, chosen by name. A dialog that opens with
    // no step queued for it is closed and reported, so a test never blocks.
    void trigger(const char* name) {
        const bool guarded = !m_modalStep.isActive();
        if (guarded)
            whenModal(
                [this](QWidget& dialog) {
                    m_errors << QStringLiteral("unexpected dialog ") + dialog.objectName();
                    dismiss(dialog);
                },
                false);
        const QString objectName = QString::fromLatin1(name);
        if (auto* button = form().findChild<QAbstractButton*>(objectName)) {
            button->click();
        } else if (QAction* item = form().findChild<QAction*>(objectName)) {
            item->trigger();
        } else {
            ADD_FAILURE() << "no control " << name;
        }
        if (guarded) m_modalStep.stop();
    }

    static void dismiss(QWidget& dialog) {
        if (auto* cancel = dialog.findChild<QAbstractButton*>(QStringLiteral("ButtonCancel")))
            cancel->click();
        if (dialog.isVisible())
            if (auto* plain = qobject_cast<QDialog*>(&dialog)) plain->done(QDialog::Rejected);
    }

    // Runs the step once the next modal dialog is up; the step must close it.
    void whenModal(std::function<void(QWidget&)> step, bool required = true) {
        m_modalStep.disconnect();
        m_modalStep.setSingleShot(true);
        m_modalStep.setInterval(0);
        QObject::connect(&m_modalStep, &QTimer::timeout, qApp, [this, step, required] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) {
                if (required) m_errors << QStringLiteral("no modal dialog was shown");
                return;
            }
            step(*modal);
            if (modal->isVisible()) {
                m_errors << QStringLiteral("the step left the dialog open");
                dismiss(*modal);
            }
        });
        m_modalStep.start();
    }

    // New Group from the File menu, the dialog filled and confirmed.
    void addGroup(const QString& name, bool business) {
        whenModal([this, name, business](QWidget& dialog) {
            EXPECT_EQ(&dialog, &groupDialog());
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Add a New Group"));
            groupDialog().CheckBusiness->setChecked(business);
            QTest::keyClicks(groupDialog().EditGroupName, name);
            QTest::mouseClick(groupDialog().ButtonOk, Qt::LeftButton);
        });
        trigger("M_NewGroup");
    }

    static QImage image(const QIcon& icon) { return icon.pixmap(16, 16).toImage(); }

    // A click on tree node n, as the user chooses a group.
    void clickNode(int n) {
        QTreeWidget& tree = *Tree(form());
        QTreeWidgetItem* item = GroupTree::node(tree, n);
        ASSERT_NE(item, nullptr);
        tree.scrollToItem(item);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(item).center());
    }
    // The texts the tree shows under "All Contacts".
    QStringList treeGroups() {
        QTreeWidget& tree = *Tree(form());
        QStringList names;
        for (int n = 1; n < GroupTree::nodeCount(tree); ++n)
            names << GroupTree::node(tree, n)->text(0);
        return names;
    }
    void selectContact(const QString& firstname) {
        ASSERT_TRUE(form().table().locate(QStringLiteral("Firstname"), firstname, false));
    }

    QStringList gridNames() const {
        const QAbstractItemModel& model = *DBGrid1(*m_windows->FormMain)->model();
        QStringList names;
        for (int row = 0; row < model.rowCount(); ++row)
            names << model.index(row, 0).data().toString();
        return names;
    }

    // Reading the file through a connection of its own.
    QVariantList dbColumn(const QString& sql, const QVariantMap& params = {}) const {
        Database db;
        db.setDatabaseFileName(m_data.databasePath());
        db.open();
        adrelo::Query query(db);
        query.setText(sql);
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            query.setParam(it.key(), it.value());
        query.open();
        QVariantList values;
        for (query.first(); !query.eof(); query.next())
            values << query.value(QStringLiteral("V"));
        return values;
    }
    QVariant dbValue(const QString& sql, const QVariantMap& params = {}) const {
        return dbColumn(sql, params).value(0);
    }
    int contactCount() const {
        return dbValue(QStringLiteral("select count(*) as V from _contacts")).toInt();
    }
    QVariant contactField(const QString& firstname, const QString& field) const {
        return dbValue(
            QStringLiteral("select %1 as V from _contacts where Firstname = :F").arg(field),
            {{QStringLiteral("F"), firstname}});
    }
    void writeDb(const QString& sql, const QVariantMap& params = {}) const {
        Database db;
        db.setDatabaseFileName(m_data.databasePath());
        db.open();
        db.execute(sql, params);
    }

    TestDataFolder m_data;
    std::unique_ptr<ProgramWindows> m_windows;
    QStringList m_errors;
    ErrorSink m_errorSink{m_errors};
    // Answers from its queue, then false.
    PromptResponder m_responder{QVariant(false)};
    QTimer m_modalStep;
};

} // namespace adrelo::test
