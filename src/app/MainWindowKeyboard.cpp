#include "MainWindowKeyboard.h"

#include "MainWindow.h"
#include "widgets/ErrorBox.h"
#include "widgets/GuardedConnect.h"

#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace adrelo {

namespace {

// The letter of each caption that its access key underlines: the first one
// of that case in the caption, so the words themselves stay as they are.
struct AccessKey {
    const char* name;
    char letter;
};

constexpr AccessKey kAccessKeys[] = {
    {"M_File", 'F'},
    {"M_Contacts", 'C'},
    {"M_Data", 'D'},
    {"M_Settings", 'S'},
    {"M_Help", 'H'},
    {"M_BookPrintPreview", 'B'},
    {"M_NewGroup", 'G'},
    {"M_Quit", 'Q'},
    {"M_NewContact", 'N'},
    {"M_EditContact", 'E'},
    {"M_DeleteContact", 'D'},
    {"M_Call", 'a'},
    {"M_SendEmail", 'S'},
    {"M_OpenWebPage", 'W'},
    {"M_MoveContactTo", 'T'},
    {"M_PrintPersonalEnvelope", 'P'},
    {"M_PrintBusinessEnvelope", 'B'},
    {"M_ShowInGoogleMaps", 'M'},
    {"M_Annif", 'U'},
    {"M_BackupDatas", 'S'},
    {"M_RestoreDatas", 'R'},
    {"M_ImportContacts", 'I'},
    {"M_ExportContacts", 'E'},
    {"M_SetColumns", 'C'},
    {"M_IgnoreAccents", 'I'},
    {"M_OnlineHelp", 'O'},
    {"M_AboutProgram", 'A'},
    {"PopopNewContact", 'C'},
    {"PopupNewGroup", 'G'},
    {"PopupRenameGroup", 'R'},
    {"PopupDeleteGroup", 'D'},
    {"PopupNewContact", 'N'},
    {"PopupEditContact", 'E'},
    {"PopDeleteContact", 'D'},
    {"PopCallContact", 'C'},
    {"PopSendEmail", 'S'},
    {"M_MoveContactTo2", 'M'},
    {"PopOpenWebPage", 'W'},
    {"PopPrintenveloppe", 'p'},
    {"PopPrintBEnveloppe", 'b'},
    {"PopShowInGoogleMaps", 'G'},
};

struct Shortcut {
    const char* name;
    QKeySequence keys;
};

// The desktop's own key where it has one, else the usual one.
QKeySequence standardOr(QKeySequence::StandardKey key, QKeyCombination usual) {
    const QKeySequence standard(key);
    return standard.isEmpty() ? QKeySequence(usual) : standard;
}

// Built when asked: standard keys come from the platform theme, which
// exists only once the application does.
QList<Shortcut> shortcuts() {
    return {
        {"M_NewContact", standardOr(QKeySequence::New, Qt::CTRL | Qt::Key_N)},
        {"M_EditContact", QKeySequence(Qt::CTRL | Qt::Key_E)},
        {"M_DeleteContact", standardOr(QKeySequence::Delete, QKeyCombination(Qt::Key_Delete))},
        {"M_NewGroup", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N)},
        {"M_BookPrintPreview", standardOr(QKeySequence::Print, Qt::CTRL | Qt::Key_P)},
        {"M_OnlineHelp", standardOr(QKeySequence::HelpContents, QKeyCombination(Qt::Key_F1))},
        {"M_Quit", standardOr(QKeySequence::Quit, Qt::CTRL | Qt::Key_Q)},
    };
}

// Each tool button runs the command of one menu item: its caption and
// shortcut are the button's tooltip and accessible name.
struct ToolCommand {
    const char* button;
    const char* menuItem;
};

constexpr ToolCommand kToolCommands[] = {
    {"ToolButtonNewContact", "M_NewContact"},
    {"ToolButtonEditContact", "M_EditContact"},
    {"ToolButtonDeleteContact", "M_DeleteContact"},
    {"ToolButtonCall", "M_Call"},
    {"ToolButtonSendEmail", "M_SendEmail"},
    {"ToolButtonOpenWebPage", "M_OpenWebPage"},
    {"ToolButtonBookPrint", "M_BookPrintPreview"},
    {"ToolButtonShowGoogleMaps", "M_ShowInGoogleMaps"},
};

QString withAccessKey(const QString& caption, char letter) {
    const int at = caption.indexOf(QLatin1Char(letter));
    if (at < 0 || caption.contains(QLatin1Char('&'))) return caption;
    return caption.left(at) + QLatin1Char('&') + caption.mid(at);
}

QString tipFor(const QString& caption, const QKeySequence& keys) {
    if (keys.isEmpty()) return caption;
    return QStringLiteral("%1 (%2)").arg(caption, keys.toString(QKeySequence::NativeText));
}

bool isNavigationKey(int key) {
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Left:
    case Qt::Key_Right:
        return true;
    default:
        return false;
    }
}

bool isEnter(const QKeyEvent& key) {
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
           !(key.modifiers() & ~Qt::KeypadModifier);
}

} // namespace

MainWindowKeyboard::MainWindowKeyboard(MainWindow& form) : QObject(&form), m_form(form) {}

void MainWindowKeyboard::install(MainWindow& form) {
    auto* keyboard = new MainWindowKeyboard(form);
    keyboard->setObjectName(QStringLiteral("MainWindowKeyboard"));
    keyboard->addAccessKeysAndShortcuts();
    keyboard->addFindAction();
    keyboard->describeToolButtons();
    keyboard->setTabOrder();

    form.Editsearch->installEventFilter(keyboard);
    form.Tree->installEventFilter(keyboard);
    form.DBGrid1->installEventFilter(keyboard);
    // Tab goes on to the card instead of walking the grid's cells.
    form.DBGrid1->setTabKeyNavigation(false);
    form.m_card->setTabChangesFocus(true);
    connectGuarded(form.DBGrid1, &QAbstractItemView::doubleClicked, &form,
                   [&form](const QModelIndex& at) {
                       if (at.isValid()) form.M_EditContactClick();
                   });
}

QAction* MainWindowKeyboard::action(const char* name) const {
    return m_form.findChild<QAction*>(QString::fromLatin1(name));
}

void MainWindowKeyboard::addAccessKeysAndShortcuts() {
    for (const AccessKey& key : kAccessKeys)
        if (QAction* item = action(key.name))
            item->setText(withAccessKey(item->text(), key.letter));
    for (const Shortcut& shortcut : shortcuts())
        if (QAction* item = action(shortcut.name)) item->setShortcut(shortcut.keys);
}

void MainWindowKeyboard::addFindAction() {
    auto* find = new QAction(tr("Find"), &m_form);
    find->setObjectName(QStringLiteral("ActionFind"));
    find->setShortcut(QKeySequence::Find);
    connectGuarded(find, &QAction::triggered, &m_form, [this] {
        m_form.Editsearch->setFocus(Qt::ShortcutFocusReason);
        m_form.Editsearch->selectAll();
    });
    m_form.addAction(find);
    m_form.Editsearch->setToolTip(tipFor(tr("Search"), find->shortcut()));
}

void MainWindowKeyboard::describeToolButtons() {
    auto describe = [](QToolButton* button, const QString& caption, const QKeySequence& keys) {
        if (!button) return;
        button->setToolTip(tipFor(caption, keys));
        button->setAccessibleName(caption);
        // Reached by Tab after the card (see setTabOrder).
        button->setFocusPolicy(Qt::TabFocus);
    };
    for (const ToolCommand& command : kToolCommands) {
        const QAction* item = action(command.menuItem);
        if (!item) continue;
        describe(m_form.findChild<QToolButton*>(QString::fromLatin1(command.button)),
                 QString(item->text()).remove(QLatin1Char('&')), item->shortcut());
    }
    describe(m_form.ToolButtonClearSearch, tr("Clear Search"), QKeySequence(Qt::Key_Escape));
}

void MainWindowKeyboard::setTabOrder() {
    QList<QWidget*> chain = {m_form.Editsearch, m_form.Tree, m_form.DBGrid1, m_form.m_card};
    for (const ToolCommand& command : kToolCommands)
        if (auto* button = m_form.findChild<QToolButton*>(QString::fromLatin1(command.button)))
            chain << button;
    chain << m_form.ToolButtonClearSearch;
    for (int i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

bool MainWindowKeyboard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    auto& key = *static_cast<QKeyEvent*>(event);
    if (watched == m_form.Editsearch && key.key() == Qt::Key_Escape && !key.modifiers()) {
        ErrorBox::guard(&m_form, [this] { m_form.ToolButtonClearSearchClick(); });
        return true;
    }
    if (watched == m_form.DBGrid1 && isEnter(key)) {
        ErrorBox::guard(&m_form, [this] { m_form.M_EditContactClick(); });
        return true;
    }
    if (watched == m_form.Tree && isNavigationKey(key.key())) return treeKey(key);
    return false;
}

// The tree moves its highlight as usual; when that lands on another node,
// the group is chosen as a click on it would.
bool MainWindowKeyboard::treeKey(QKeyEvent& key) {
    QTreeWidget& tree = *m_form.Tree;
    const QTreeWidgetItem* before = tree.currentItem();
    static_cast<QObject&>(tree).event(&key);
    if (tree.currentItem() && tree.currentItem() != before) {
        tree.currentItem()->setSelected(true);
        ErrorBox::guard(&m_form, [this] { m_form.TreeClick(); });
    }
    return true;
}

} // namespace adrelo
