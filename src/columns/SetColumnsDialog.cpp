/*
 * A dialog that chooses which contact columns the grid shows and in what order. Two linked drag
 * lists, available and visible, are refilled from the stored column layout each time the dialog is
 * shown from code. Items move by dragging, by Alt with an arrow key, or by the four move buttons.
 * attach must come first: without its cursor the lists stay empty, and without its query Save does
 * nothing. Save writes the visible rows and then the available rows, hands the shown columns to
 * the callback and closes the dialog.
 */
#include "SetColumnsDialog.h"

#include "DragListBox.h"
#include "store/ColumnLayout.h"
#include "store/Database.h"
#include "store/Query.h"
#include "store/TableCursor.h"
#include "widgets/ErrorBox.h"
#include "widgets/GuardedConnect.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace adrelo {

namespace {

// Each list fills its group box and takes the box's title as its accessible name.
DragListBox* listIn(QGroupBox* frame, const QString& name) {
    auto* list = new DragListBox(frame);
    list->setObjectName(name);
    list->setAccessibleName(frame->title());
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(list);
    return list;
}

} // namespace

SetColumnsDialog::SetColumnsDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormSetColumns"));
    setWindowTitle(QStringLiteral("Set Columns"));
    resize(544, 567);

    Label1 = new QLabel(
        QStringLiteral("To set up visible columns, drag and drop column names between two lists. "
                       "You may\nrearrange order of columns within list of visible columns.\n"
                       "Note: column 'Name' is not allowed to remove."),
        this);
    Label1->setObjectName(QStringLiteral("Label1"));

    GroupBox1 = new QGroupBox(QStringLiteral("Available Columns"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    LstAvailable = listIn(GroupBox1, QStringLiteral("LstAvailable"));
    GroupBox2 = new QGroupBox(QStringLiteral("Visible Columns"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    LstToView = listIn(GroupBox2, QStringLiteral("LstToView"));

    ButtonSave = new QPushButton(QStringLiteral("Save"), this);
    ButtonSave->setObjectName(QStringLiteral("ButtonSave"));
    ButtonCancel = new QPushButton(QStringLiteral("Cancel"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    // Enter in a list must not save by accident.
    ButtonSave->setAutoDefault(false);
    ButtonCancel->setAutoDefault(false);

    // Both lists stretch equally, and the button column between them keeps its natural width.
    auto* lists = new QHBoxLayout;
    lists->addWidget(GroupBox1, 1);
    lists->addWidget(buildMoveButtons());
    lists->addWidget(GroupBox2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ButtonSave);
    buttons->addWidget(ButtonCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);

    // The tab order follows the screen: left list, move buttons, right list.
    setTabOrder(LstAvailable, ButtonShow);
    setTabOrder(ButtonShow, ButtonHide);
    setTabOrder(ButtonHide, ButtonUp);
    setTabOrder(ButtonUp, ButtonDown);
    setTabOrder(ButtonDown, LstToView);
    setTabOrder(LstToView, ButtonSave);
    setTabOrder(ButtonSave, ButtonCancel);
    // The filter is how the dialog learns which list the user last worked in.
    LstAvailable->installEventFilter(this);
    LstToView->installEventFilter(this);
    // Until a list is focused, Up and Down work in the visible list.
    m_activeList = LstToView;

    connectGuarded(ButtonSave, &QPushButton::clicked, this, &SetColumnsDialog::ButtonSaveClick);
    connectGuarded(ButtonCancel, &QPushButton::clicked, this, &SetColumnsDialog::ButtonCancelClick);
    FormCreate();
}

SetColumnsDialog::~SetColumnsDialog() = default;

QWidget* SetColumnsDialog::buildMoveButtons() {
    auto* column = new QWidget(this);
    column->setObjectName(QStringLiteral("PanelMove"));
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch(1);
    ButtonShow = addMoveButton(QStringLiteral("ButtonShow"), QStringLiteral("&Show →"),
                               tr("Show the selected column (Alt+Right)"),
                               &SetColumnsDialog::ButtonShowClick);
    ButtonHide = addMoveButton(QStringLiteral("ButtonHide"), QStringLiteral("← &Hide"),
                               tr("Hide the selected column (Alt+Left)"),
                               &SetColumnsDialog::ButtonHideClick);
    layout->addWidget(ButtonShow);
    layout->addWidget(ButtonHide);
    // A gap one button high separates the Show and Hide pair from the Up and Down pair.
    layout->addSpacing(ButtonShow->sizeHint().height());
    ButtonUp =
        addMoveButton(QStringLiteral("ButtonUp"), QStringLiteral("&Up ↑"),
                      tr("Move the selected column up (Alt+Up)"), &SetColumnsDialog::ButtonUpClick);
    ButtonDown = addMoveButton(QStringLiteral("ButtonDown"), QStringLiteral("&Down ↓"),
                               tr("Move the selected column down (Alt+Down)"),
                               &SetColumnsDialog::ButtonDownClick);
    layout->addWidget(ButtonUp);
    layout->addWidget(ButtonDown);
    layout->addStretch(1);
    return column;
}

QPushButton* SetColumnsDialog::addMoveButton(const QString& name, const QString& caption,
                                             const QString& tip,
                                             void (SetColumnsDialog::*handler)()) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    button->setToolTip(tip);
    // Read without the arrow, which a screen reader would spell out.
    button->setAccessibleName(tip.left(tip.indexOf(QLatin1String(" ("))));
    button->setAutoDefault(false);
    connectGuarded(button, &QPushButton::clicked, this, handler);
    return button;
}

bool SetColumnsDialog::eventFilter(QObject* watched, QEvent* event) {
    // The cast holds because watched has just been checked to be one of the two lists.
    if (event->type() == QEvent::FocusIn && (watched == LstAvailable || watched == LstToView))
        m_activeList = static_cast<DragListBox*>(watched);
    return QDialog::eventFilter(watched, event);
}

void SetColumnsDialog::moveBetween(DragListBox& from, DragListBox& to) {
    // The active list changes only when an item actually moved.
    if (to.takeSelected(&from, -1)) m_activeList = &to;
}

void SetColumnsDialog::ButtonShowClick() {
    moveBetween(*LstAvailable, *LstToView);
}

void SetColumnsDialog::ButtonHideClick() {
    moveBetween(*LstToView, *LstAvailable);
}

void SetColumnsDialog::ButtonUpClick() {
    // moveSelectedBy does nothing when the active list forbids internal moves or has nothing
    // selected.
    m_activeList->moveSelectedBy(-1);
}

void SetColumnsDialog::ButtonDownClick() {
    m_activeList->moveSelectedBy(1);
}

void SetColumnsDialog::attach(Database& db, adrelo::Query& query, ShowColumns showColumns) {
    // The cursor is rebuilt only when the database changes; attaching the same database again
    // keeps the existing cursor.
    if (m_db != &db) {
        Mars = std::make_unique<TableCursor>(db);
        Mars->setObjectName(QStringLiteral("Mars"));
    }
    m_db = &db;
    m_query = &query;
    m_showColumns = std::move(showColumns);
}

void SetColumnsDialog::FormCreate() {
    // One call links both lists both ways, so drags can start on either side.
    LstAvailable->setDragDropListBox(LstToView);
    LstAvailable->setAllowInternalDrag(true);
}

void SetColumnsDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only a show from code reloads the lists; a show raised by the window system leaves the edits
    // in progress untouched. FormShow runs through ErrorBox::guard with this dialog.
    if (!event->spontaneous()) ErrorBox::guard(this, [this] { FormShow(); });
}

void SetColumnsDialog::FormShow() {
    // Each show starts with Up and Down working in the visible list again.
    m_activeList = LstToView;
    LstToView->clearItems();
    LstAvailable->clearItems();
    // Before attach there is no cursor, so the lists stay empty.
    if (!Mars) return;
    bool photo = false;
    // Each stored row goes to the list its available flag names, in the order the rows are read.
    for (const ColumnRow& row : ColumnLayout::read(*Mars)) {
        DragListBox* list = row.available ? LstAvailable : LstToView;
        list->addItem(row.title, row.fieldName);
        photo =
            photo || row.fieldName.compare(ColumnLayout::photoColumn(), Qt::CaseInsensitive) == 0;
    }
    // Layouts older than photos do not hold the column: it is offered at the end.
    if (!photo) LstAvailable->addItem(ColumnLayout::photoColumn(), ColumnLayout::photoColumn());
}

namespace {
void appendRows(QList<ColumnRow>& rows, const DragListBox& list, bool available) {
    for (int i = 0; i < list.count(); ++i)
        rows << ColumnRow{list.fieldName(i), list.item(i)->text(), available};
}
} // namespace

// The layout is stored first: the grid changes only once it is safe.
void SetColumnsDialog::ButtonSaveClick() {
    // Without attach, Save does nothing and the dialog stays open.
    if (!m_query) return;
    QList<ColumnRow> rows;
    // Visible rows come first, then available ones, each in on-screen order; this order is what
    // gets written.
    appendRows(rows, *LstToView, false);
    appendRows(rows, *LstAvailable, true);
    ColumnLayout::write(*m_query, rows);
    // The grid receives the columns that ColumnLayout::shown derives from the very rows just
    // written.
    if (m_showColumns) m_showColumns(ColumnLayout::shown(rows));
    accept();
}

void SetColumnsDialog::ButtonCancelClick() {
    // Cancel empties both lists; the next show from code refills them from the stored layout, so
    // unsaved moves are lost.
    LstToView->clearItems();
    LstAvailable->clearItems();
    reject();
}

} // namespace adrelo
