#pragma once

#include <QKeySequence>
#include <QObject>

class QKeyEvent;

namespace adrelo {

class MainWindow;

// What the main window offers the keyboard beyond its menus' access keys and
// shortcuts (which come with the command table): Escape in the search box,
// arrow keys that choose a group, Enter that edits the current contact, and a
// tab order search - tree - grid - card - tool buttons.
class MainWindowKeyboard : public QObject {
    Q_OBJECT
public:
    // After the menus and the tool bar are built.
    static void install(MainWindow& form);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit MainWindowKeyboard(MainWindow& form);
    void setTabOrder();
    bool treeKey(QKeyEvent& key);

    MainWindow& m_form;
    // The search box's own key: it empties the box.
    QKeySequence m_clearSearchKeys;
    void (MainWindow::*m_clearSearch)();
};

} // namespace adrelo
