#include "MainWindow.h"

#include "AppSettings.h"
#include "CachedScrollBar.h"
#include "CardPane.h"
#include "ContactCard.h"
#include "ContactTableModel.h"
#include "GridCellDelegate.h"
#include "IndicatorHeader.h"
#include "MainMenus.h"
#include "MainWindowKeyboard.h"
#include "MainWindowPlacement.h"
#include "ScreenFit.h"
#include "actions/LinkOpener.h"
#include "actions/Telephony.h"
#include "columns/AdjustGrid.h"
#include "columns/ColumnMath.h"
#include "contacts/GroupList.h"
#include "store/ColumnLayout.h"
#include "store/ContactSchema.h"
#include "store/DataFolder.h"
#include "store/Database.h"
#include "store/PhotoStore.h"
#include "store/Query.h"
#include "store/TableCursor.h"
#include "sync/PasswordStore.h"
#include "widgets/ErrorBox.h"
#include "widgets/GroupTree.h"
#include "widgets/GuardedConnect.h"
#include "widgets/IconLibrary.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QSplitter>
#include <QStatusBar>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

namespace adrelo {

namespace {
// Designed sizes in pixels.
constexpr int kClientWidth = 870;
constexpr int kClientHeight = 471;
constexpr int kTreeWidth = 208;
constexpr int kTreeMinimumWidth = 120;
constexpr int kGridWidth = 580;
constexpr int kSplitterWidth = 4;
constexpr int kTreeIndent = 35;
constexpr int kStatusHeight = 19;
} // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("TFormMain"));
    setWindowTitle(QStringLiteral("Adrelo"));
    setWindowIcon(IconLibrary::windowIcon());

    createDataObjects();
    buildFrame();
    m_commands = MainMenus::build(*this, *sToolBar1, *Tree, *DBGrid1);
    const MainMenus::Built& built = m_commands;
    PopupMenuCategories = built.popupMenuCategories;
    PopupMenuGrid = built.popupMenuGrid;
    Skype = built.skype;
    Editsearch = built.editsearch;
    ToolButtonClearSearch = built.buttons.value(CommandId::ClearSearch);
    M_IgnoreAccents = built.actions.value(CommandId::IgnoreAccents);
    M_IgnoreAccents->setChecked(AppSettings::ignoreAccents());
    m_list->setIgnoreAccents(M_IgnoreAccents->isChecked());
    MainWindowKeyboard::install(*this);
    resize(firstStartSize(m_designedWidth));
    FormCreate();
    int treeWidth = 0;
    MainWindowPlacement::restore(*this, Dbgrid1Percent, treeWidth);
    if (treeWidth > 0) TreeSplitter->setSizes({treeWidth, width() - treeWidth});
    connect(DataSource1, &QAbstractItemModel::modelReset, this, &MainWindow::updateCommands);
    connect(Tree, &QTreeWidget::currentItemChanged, this, &MainWindow::updateCommands);
    updateCommands();
    setUpSync();
}

MainWindow::~MainWindow() {
    // The grid's model reads Table: take it down before the cursors go.
    DBGrid1->setModel(nullptr);
    delete DataSource1;
    DataSource1 = nullptr;
}

void MainWindow::createDataObjects() {
    db = std::make_unique<Database>();
    db->setObjectName(QStringLiteral("db"));
    Query = std::make_unique<adrelo::Query>(*db);
    Table = std::make_unique<TableCursor>(*db);
    Table->setObjectName(QStringLiteral("Table"));
    m_list = std::make_unique<ContactList>(*Table, static_cast<ContactListView&>(*this));
    m_cardPane = std::make_unique<CardPane>();
    Table2 = std::make_unique<TableCursor>(*db);
    Table2->setObjectName(QStringLiteral("Table2"));
    m_groups = std::make_unique<GroupList>(*Query);
    DataSource1 = new ContactTableModel(*Table, this);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    Timer1->setSingleShot(true);

    // The file dialogs look at a folder of their own once used; until then at
    // the root, whose few entries cost nothing to list while the window starts
    // (the start folder may be a crowded home folder).
    OpenDialog1 = new QFileDialog(this, QString(), QDir::rootPath());
    OpenDialog1->setObjectName(QStringLiteral("OpenDialog1"));
    SaveDialog1 = new QFileDialog(this, QString(), QDir::rootPath());
    SaveDialog1->setObjectName(QStringLiteral("SaveDialog1"));

    mSQL = new QPlainTextEdit(ContactSchema::contactsScript(), this);
    mSQL->setObjectName(QStringLiteral("mSQL"));
    mSQL->hide();
    mSQLxconfig = new QPlainTextEdit(ColumnLayout::createScript(), this);
    mSQLxconfig->setObjectName(QStringLiteral("mSQLxconfig"));
    mSQLxconfig->hide();
}

void MainWindow::buildFrame() {
    sToolBar1 = new QToolBar(this);
    sToolBar1->setObjectName(QStringLiteral("sToolBar1"));
    sToolBar1->setMovable(false);
    sToolBar1->setFloatable(false);
    sToolBar1->setIconSize(QSize(16, 16));
    sToolBar1->setFixedHeight(35);
    sToolBar1->setContextMenuPolicy(Qt::PreventContextMenu);
    addToolBar(Qt::TopToolBarArea, sToolBar1);

    setCentralWidget(buildPanel());

    stats = new QStatusBar(this);
    stats->setObjectName(QStringLiteral("stats"));
    stats->setSizeGripEnabled(true);
    stats->setMinimumHeight(kStatusHeight);
    m_statusLabel = new QLabel(stats);
    m_statusLabel->setObjectName(QStringLiteral("statsText"));
    stats->addWidget(m_statusLabel, 1);
    m_foundLabel = new QLabel(stats);
    m_foundLabel->setObjectName(QStringLiteral("statsFound"));
    stats->addPermanentWidget(m_foundLabel);
    m_readOnlyLabel = new QLabel(stats);
    m_readOnlyLabel->setObjectName(QStringLiteral("statsReadOnly"));
    m_readOnlyLabel->hide();
    stats->addPermanentWidget(m_readOnlyLabel);
    buildUndoOffer();
    setStatusBar(stats);
    setStatusText(QString());
}

QWidget* MainWindow::buildPanel() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel"));
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The tree's width is the user's to drag, and is kept.
    TreeSplitter = new QSplitter(Qt::Horizontal, panel);
    TreeSplitter->setObjectName(QStringLiteral("TreeSplitter"));
    TreeSplitter->setHandleWidth(kSplitterWidth);
    TreeSplitter->setChildrenCollapsible(false);
    layout->addWidget(TreeSplitter);

    Tree = new QTreeWidget(TreeSplitter);
    Tree->setObjectName(QStringLiteral("Tree"));
    Tree->setAccessibleName(tr("Groups"));
    Tree->setMinimumWidth(kTreeMinimumWidth);
    Tree->setHeaderHidden(true);
    Tree->setColumnCount(1);
    Tree->setIndentation(kTreeIndent);
    Tree->setIconSize(QSize(IconLibrary::LargeSize, IconLibrary::LargeSize));
    Tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Tree->setSelectionMode(QAbstractItemView::SingleSelection);
    Tree->setAllColumnsShowFocus(true);
    Tree->setStyleSheet(QStringLiteral("QTreeView { show-decoration-selected: 1; }"));
    Tree->setExpandsOnDoubleClick(true);
    Tree->setContextMenuPolicy(Qt::CustomContextMenu);
    m_groupTree = std::make_unique<GroupTree>(*Tree, *m_groups);
    followGroups();
    TreeSplitter->addWidget(Tree);

    Splitter1 = new QSplitter(Qt::Horizontal, TreeSplitter);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setHandleWidth(kSplitterWidth);
    Splitter1->setChildrenCollapsible(false);
    connectGuarded(Splitter1, &QSplitter::splitterMoved, this, &MainWindow::Splitter1Moved);
    TreeSplitter->addWidget(Splitter1);
    TreeSplitter->setStretchFactor(0, 0);
    TreeSplitter->setStretchFactor(1, 1);
    TreeSplitter->setSizes({kTreeWidth, kClientWidth - kTreeWidth - kSplitterWidth});
    // The grid keeps its share of the window; the card takes what is left.
    connectGuarded(TreeSplitter, &QSplitter::splitterMoved, this, &MainWindow::FormResize);

    DBGrid1 = new QTableView(Splitter1);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setAccessibleName(tr("Contacts"));
    DBGrid1->setModel(DataSource1);
    DBGrid1->setItemDelegate(new GridCellDelegate(DBGrid1));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSortingEnabled(false);
    DBGrid1->setWordWrap(false);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    DBGrid1->horizontalHeader()->setSectionsClickable(false);
    DBGrid1->horizontalHeader()->setHighlightSections(false);
    DBGrid1->horizontalHeader()->setStretchLastSection(false);
    DBGrid1->setVerticalHeader(new IndicatorHeader(12, fontMetrics().height() + 6, DBGrid1));
    CachedScrollBar::install(*DBGrid1);
    bindGridToCursor();

    m_card = new QTextEdit(Splitter1);
    m_card->setObjectName(QStringLiteral("Jumbo"));
    m_card->setAccessibleName(tr("Contact card"));
    m_card->setReadOnly(true);
    m_card->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_card->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_card->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    CachedScrollBar::install(*m_card);
    // No word of a long name is ever broken.
    m_card->setMinimumWidth(
        CardPane::wholeSize(*m_card, {CardRun{QStringLiteral("Nuñez-Fernández"), 12, true, false,
                                              CardColour::Heading}})
            .width());

    Splitter1->addWidget(DBGrid1);
    Splitter1->addWidget(m_card);
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);
    Splitter1->setSizes({kGridWidth, kClientWidth - kTreeWidth - kGridWidth - kSplitterWidth});
    connectBrowsing();
    return panel;
}

// The grid's current row is the cursor's current row, both ways.
void MainWindow::bindGridToCursor() {
    auto followCursor = [this] {
        if (!Table->isActive() || DataSource1->columnCount() == 0) return;
        const int row = DataSource1->markedRow();
        if (row < 0 || DBGrid1->currentIndex().row() == row) return;
        const int column = qMax(0, DBGrid1->currentIndex().column());
        // The command that moved the cursor rebuilds the card itself.
        const QScopedValueRollback following(m_cardWaits, true);
        DBGrid1->setCurrentIndex(DataSource1->index(row, column));
    };
    connect(DataSource1, &QAbstractItemModel::modelReset, this, followCursor);
    connect(DataSource1, &QAbstractItemModel::headerDataChanged, this, followCursor);
    connectGuarded(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                   [this](const QModelIndex& current) {
                       if (current.isValid() && Table->isActive() &&
                           current.row() != Table->currentRow())
                           Table->moveTo(current.row());
                       // The card shows the contact the user moves to, by
                       // any means; the wheel's turns show it on the timer's
                       // tick.
                       if (!m_cardWaits) DetailContact();
                   });
}

QString MainWindow::statusText() const {
    return m_statusLabel->text();
}

void MainWindow::setStatusText(const QString& text) {
    m_statusLabel->setText(text);
    // A screen reader reads the bar's text as its name.
    stats->setAccessibleName(text.isEmpty() ? tr("Status") : text);
}

void MainWindow::openContactCursor() {
    Table->close();
    Table->setTableName(QStringLiteral("_contacts"));
    // Every filter the window sets ignores case; setting it now spares the
    // first search a pass without the fast contains test.
    Table->setCaseInsensitive(true);
    // The index before the rows are first listed: a large book is then
    // listed once, in name order, instead of once more in file order.
    Table->setIndexName(QStringLiteral("ParNom"));
    Table->open();
    // The grid starts on its top row, whatever record the index switch kept.
    Table->first();
}

// The designed tree and grid, and a card that shows a whole contact in the
// desktop's font; within the screen.
// `designed`: the width before the screen had its say, which the grid's
// share is taken of.
QSize MainWindow::firstStartSize(int& designed) const {
    const QSize card = CardPane::wholeSize(*m_card, ContactCard::sample());
    const int chrome =
        menuBar()->sizeHint().height() + sToolBar1->height() + stats->sizeHint().height();
    designed = qMax(kClientWidth, kTreeWidth + kGridWidth + 2 * kSplitterWidth + card.width());
    QSize size(designed,
               qMax(kClientHeight + menuBar()->sizeHint().height(), card.height() + chrome));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize room = screen->availableSize() -
                           QSize(ScreenFit::FrameAllowanceWidth, ScreenFit::FrameAllowanceHeight);
        size = size.boundedTo(room);
    }
    return size;
}

void MainWindow::FormCreate() {
    try {
        m_dataFolder = DataFolder::resolve();
        Dbgrid1Percent = ColumnMath::gridPercent(kGridWidth, m_designedWidth);
        ContactSchema::startupSetup(*db, *Query, *Table, m_dataFolder);
        m_groups->reload();
        openContactCursor();
    } catch (...) {
        ErrorBox::showCurrentException(this);
    }
    noteReadOnly();
    DataSource1->refresh();
}

void MainWindow::FormShow() {
    // After a failed start-up the creation step has already said why.
    if (!db->isOpen()) return;
    LoadGridColumns();
    AdjustColumnWidths(*DBGrid1);
}

void MainWindow::LoadGridColumns() {
    DataSource1->setColumns({});
    DataSource1->setColumns(ColumnLayout::shown(ColumnLayout::read(*Table2)));
}

void MainWindow::CreateColumnConfig() {
    ColumnLayout::create(*Query);
}

// The Set Columns dialog's Save: the stored layout, shown at equal widths.
void MainWindow::showGridColumns(const QList<GridColumn>& columns) {
    DataSource1->setColumns(columns);
    AdjustColumnWidths(*DBGrid1);
}

void MainWindow::DetailContact() {
    if (Table->recordCount() == 0) {
        m_cardPane->show(*m_card, {});
        return;
    }
    const FieldText record = Table->currentRecord();
    PhotoStore photos(*db);
    m_cardPane->show(*m_card, ContactCard::compose(record), ContactAvatar::of(record, photos));
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!event->spontaneous()) ErrorBox::guard(this, [this] { FormShow(); });
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    ErrorBox::guard(this, [this] { FormResize(); });
}

// The close step runs, then the close always goes ahead: it is never refused.
void MainWindow::closeEvent(QCloseEvent* event) {
    MainWindowPlacement::save(*this, Dbgrid1Percent, Tree->width());
    ErrorBox::guard(this, [this] { FormCloseQuery(); });
    event->accept();
}

void MainWindow::M_QuitClick() {
    close();
}

} // namespace adrelo
