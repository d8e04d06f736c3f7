#pragma once

#include "MainMenus.h"
#include "actions/CallHost.h"
#include "contacts/ContactList.h"
#include "editing/EditingHost.h"

#include <QIcon>
#include <QList>
#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <memory>

class QAction;
class QFileDialog;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QSplitter;
class QStatusBar;
class QTableView;
class QTextEdit;
class QTimer;
class QToolBar;
class QToolButton;
class QTreeWidget;

namespace adrelo {

class ContactTableModel;
class Database;
class GroupList;
class GroupTree;
struct GridColumn;
class CardPane;
class LinkOpener;
class Query;
class TableCursor;
class Telephony;
class PasswordStore;
class SyncRunner;
class SyncSchedule;

// The main window: group tree, contact grid, card pane, tool bar, menus. It
// owns the connection and the cursors for the whole run and hands the other
// windows what they work on, through the host interfaces it implements.
// Controls carry their names as object names, which is how tests find them.
class MainWindow : public QMainWindow,
                   private ContactListView,
                   private EditingHost,
                   private CallHost {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    QString dataFolder() const { return m_dataFolder; }
    QString statusText() const;
    void setStatusText(const QString& text);

    // Platform layers for links and calls; the desktop's own until a test
    // puts a fake in.
    LinkOpener& linkOpener();
    void setLinkOpener(std::unique_ptr<LinkOpener> opener);
    adrelo::Telephony& telephony();
    void setTelephony(std::unique_ptr<adrelo::Telephony> telephony);
    // Where account passwords are kept: the keyring until a test puts a fake in.
    PasswordStore& passwords();
    void setPasswords(std::unique_ptr<PasswordStore> passwords);
    // When the window syncs by itself.
    SyncSchedule& syncSchedule() { return *m_syncSchedule; }

    // `ActiveGroup`: the current group; empty for all contacts.
    QString activeGroup() const;
    // `NumSkipe`: the number the last call dialled.
    QString numSkipe() const { return NumSkipe; }
    // `Dbgrid1Percent`: the grid's share of the window's width.
    int dbgrid1Percent() const { return Dbgrid1Percent; }
    // The data objects the window owns for the whole run.
    Database& database() const { return *db; }
    adrelo::Query& query() const { return *Query; }
    // `Table`: the contact list as the grid shows it.
    TableCursor& table() const { return *Table; }
    // The groups the tree, the menus and the editor show.
    GroupList& groupList() override { return *m_groups; }

    // The text the status bar shows for a few seconds after a command that
    // leaves no other sign; empty when none shows.
    QString announcement() const;

    // The import with these files read, as the program's command line or a
    // later start hands them over; the file dialog is skipped.
    void importFiles(const QStringList& files);

public slots:
    // Creation step: data folder, grid share, database set-up, group tree,
    // contact cursor. An error ends it with a message; the window still opens.
    void FormCreate();
    void FormShow();
    void FormResize();
    void FormCloseQuery();
    void Splitter1Moved();
    void LoadGridColumns();
    void CreateColumnConfig();
    void DetailContact();
    // Dials NumSkipe through the telephony layer; its errors pass to the caller.
    void CallSkype() override;

    void M_QuitClick();
    // Edit menu: Undo and Redo name the step they take.
    void M_EditClick();
    void M_UndoClick();
    void M_RedoClick();
    void M_ContactsClick();
    void M_NewContactClick();
    void M_EditContactClick();
    void M_DeleteContactClick();
    void M_CallClick();
    void M_SendEmailClick();
    void M_OpenWebPageClick();
    void M_PrintPersonalEnvelopeClick();
    void M_PrintBusinessEnvelopeClick();
    void M_PrintLabelsClick();
    void M_ShowInGoogleMapsClick();
    void M_AnnifClick();
    // Find Duplicates…: the list of likely duplicates, to merge or keep apart.
    void M_FindDuplicatesClick();
    void M_BookPrintPreviewClick();
    void M_NewGroupClick();
    void M_BackupDatasClick();
    void M_RestoreDatasClick();
    void M_ImportContactsClick();
    void M_ExportContactsClick();
    void M_SyncAccountsClick();
    // Runs on a worker; the status bar shows its progress and result.
    void M_SyncNowClick();
    void M_SetColumnsClick();
    // Turns accent-blind search on or off, as the item's check mark says.
    void M_IgnoreAccentsClick();
    void M_OnlineHelpClick();
    void M_AboutProgramClick();
    void PopupRenameGroupClick();
    void PopupDeleteGroupClick();
    void PopupMenuGridPopup();

    void TreeClick();
    void TreeDblClick();
    void EditsearchChange();
    void EditsearchKeyUp();
    // Find: to the search box, its text selected to be typed over.
    void ActionFindClick();
    void ToolButtonClearSearchClick();
    void DBGrid1CellClick();
    void DBGrid1KeyUp();
    void DBGrid1MouseWheel();
    void Timer1Timer();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Wires the keyboard to the controls and handlers kept here.
    friend class MainWindowKeyboard;

    QSize firstStartSize(int& designed) const;
    void createDataObjects();
    void buildFrame();
    QWidget* buildPanel();
    void bindGridToCursor();
    // Opens Table on _contacts in ParNom order, ignoring case, on its first row.
    void openContactCursor();
    void connectBrowsing();
    void showGridColumns(const QList<GridColumn>& columns);
    // Greys the commands that cannot run now: those that need a contact when
    // none is listed, a group when none is chosen, and those that write when
    // the book is read-only. Also counts a search's finds.
    void updateCommands();
    // Runs the command as its menu item would, unless it is greyed.
    void runCommand(CommandId id);
    // After the book is opened: whether it can be written, said in the status bar.
    void noteReadOnly();
    // Takes the journal's next step back or again, asking first where that
    // would write over a later change; the window then shows the book as it is.
    void takeStep(bool undo);
    // Undo and Redo: greyed or named after the step they would take.
    void updateUndoCommands();
    void buildUndoOffer();
    // A delete just recorded: the status bar offers "Undo" for a few seconds.
    void offerUndo();
    // The grid's own Ctrl+Delete: asks, then deletes the current contact.
    void gridCtrlDelete();
    QString databasePath() const;
    void reopenData();
    void showRestoredData();
    void showSyncedBook(const QString& text);
    // Sync at start, on the schedule and after changes; F5 in MainWindowSync.cpp.
    void setUpSync();
    bool hasSyncAccounts() const;
    void startSync(bool quiet);
    void syncFinished(const QString& text, bool changedHere, const QStringList& passwordRefused);
    // The current group follows the group list, whoever changes it.
    void followGroups();
    void replaceRemovedGroup(const QString& name);
    void findCurrentGroupAgain();

    void emptySearchBox() override;
    void showStatus(const QString& text) override;
    void refreshCard() override;

    ContactList& contactList() override { return *m_list; }
    int selectedGroupNode() const override;
    void setCurrentGroupNode(int node) override;
    QWidget& hostWindow() override { return *this; }
    // Shows `text` in the status bar for a few seconds.
    void announce(const QString& text) override;

    const TableCursor& callee() const override { return *Table; }
    void setNumSkipe(const QString& number) override { NumSkipe = number; }

    // State held for the whole run.
    int Dbgrid1Percent = 0;
    int m_designedWidth = 0;
    QString NumSkipe;
    // Wheel turns not yet a whole notch; while set, a move of the current
    // row leaves the card to whoever moved it (the wheel's timer, a command).
    int m_wheelTurned = 0;
    bool m_cardWaits = false;

    // Data objects, destroyed in reverse order: cursors before the connection.
    std::unique_ptr<Database> db;
    std::unique_ptr<adrelo::Query> Query;
    std::unique_ptr<TableCursor> Table;
    std::unique_ptr<TableCursor> Table2;
    std::unique_ptr<GroupList> m_groups;
    ContactTableModel* DataSource1 = nullptr;
    QTimer* Timer1 = nullptr;
    QFileDialog* OpenDialog1 = nullptr;
    QFileDialog* SaveDialog1 = nullptr;
    QPlainTextEdit* mSQL = nullptr;
    QPlainTextEdit* mSQLxconfig = nullptr;

    // Controls.
    QToolBar* sToolBar1 = nullptr;
    QWidget* Skype = nullptr;
    QLineEdit* Editsearch = nullptr;
    QToolButton* ToolButtonClearSearch = nullptr;
    QTreeWidget* Tree = nullptr;
    QTableView* DBGrid1 = nullptr;
    QSplitter* TreeSplitter = nullptr;
    QSplitter* Splitter1 = nullptr;
    QTextEdit* m_card = nullptr;
    QStatusBar* stats = nullptr;
    QMenu* PopupMenuCategories = nullptr;
    QMenu* PopupMenuGrid = nullptr;
    QAction* M_IgnoreAccents = nullptr;
    MainMenus::Built m_commands;
    QLabel* m_foundLabel = nullptr;
    QLabel* m_readOnlyLabel = nullptr;
    QToolButton* m_undoOffer = nullptr;
    QTimer* m_undoOfferTimer = nullptr;
    qint64 m_seenStep = 0;
    bool m_readOnly = false;

    QString m_dataFolder;
    QLabel* m_statusLabel = nullptr;
    std::unique_ptr<ContactList> m_list;
    std::unique_ptr<GroupTree> m_groupTree;
    std::unique_ptr<CardPane> m_cardPane;
    std::unique_ptr<LinkOpener> m_linkOpener;
    std::unique_ptr<adrelo::Telephony> m_telephony;
    std::unique_ptr<PasswordStore> m_passwords;
    SyncRunner* m_syncRunner = nullptr;
    SyncSchedule* m_syncSchedule = nullptr;
    QToolButton* m_syncCancel = nullptr;
    // A refused password is asked for again once, not at every sync.
    bool m_passwordAskedAgain = false;
};

} // namespace adrelo
