/*
 * Each helper looks up one of the main window's children by type and object name through control.
 * When none matches, the helper records a non-fatal test failure and returns null. The test goes
 * on after that, so a caller must check the pointer before using it.
 */
#pragma once

#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStatusBar>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

// The main window's controls, found by the names the program gives them, as
// a test or a screen reader finds them.
namespace adrelo::test {

// findChild searches all descendants by default. A child with the right name but a different class
// also gives null.
template <typename T> T* control(const QObject& window, const char* name) {
    T* found = window.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << "no control " << name;
    return found;
}

inline QTreeWidget* Tree(const QObject& w) {
    return control<QTreeWidget>(w, "Tree");
}
inline QTableView* DBGrid1(const QObject& w) {
    return control<QTableView>(w, "DBGrid1");
}
// This looks up the QTextEdit whose object name is "Jumbo".
inline QTextEdit* m_card(const QObject& w) {
    return control<QTextEdit>(w, "Jumbo");
}
inline QLineEdit* Editsearch(const QObject& w) {
    return control<QLineEdit>(w, "Editsearch");
}
inline QToolButton* ToolButtonClearSearch(const QObject& w) {
    return control<QToolButton>(w, "ToolButtonClearSearch");
}
inline QTimer* Timer1(const QObject& w) {
    return control<QTimer>(w, "Timer1");
}
inline QToolBar* sToolBar1(const QObject& w) {
    return control<QToolBar>(w, "sToolBar1");
}
inline QStatusBar* stats(const QObject& w) {
    return control<QStatusBar>(w, "stats");
}
inline QSplitter* Splitter1(const QObject& w) {
    return control<QSplitter>(w, "Splitter1");
}
inline QMenu* PopupMenuGrid(const QObject& w) {
    return control<QMenu>(w, "PopupMenuGrid");
}
inline QMenu* PopupMenuCategories(const QObject& w) {
    return control<QMenu>(w, "PopupMenuCategories");
}
inline QPlainTextEdit* mSQL(const QObject& w) {
    return control<QPlainTextEdit>(w, "mSQL");
}
inline QPlainTextEdit* mSQLxconfig(const QObject& w) {
    return control<QPlainTextEdit>(w, "mSQLxconfig");
}

} // namespace adrelo::test
