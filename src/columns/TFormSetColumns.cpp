/*
 * Runs a dialog where column titles are split between two drag-and-drop lists, available and
 * visible. attach hands it the database, a query and a callback, and creates the Mars cursor. Each
 * show from the program refills both lists from ColumnLayout::read through Mars. Save writes the
 * visible rows and then the available ones through the query, passes ColumnLayout::shown of them
 * to the callback, and accepts. Until attach has been called, a show leaves both lists empty and
 * Save does nothing.
 */
#include "TFormSetColumns.h"

#include "CApple.h"
#include "DragListBox.h"
#include "store/ColumnLayout.h"
#include "store/Database.h"
#include "store/Query.h"
#include "store/TableCursor.h"
#include "widgets/ErrorBox.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace adrelo {

namespace {

// Puts a list alone in `frame` under its own vertical layout, and gives it the frame's title as
// its accessible name. Qt parenting makes the frame own both.
DragListBox* listIn(QGroupBox* frame, const QString& name) {
    auto* list = new DragListBox(frame);
    list->setObjectName(name);
    list->setAccessibleName(frame->title());
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(list);
    return list;
}

} // namespace

TFormSetColumns::TFormSetColumns(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormSetColumns"));
    setWindowTitle(QStringLiteral("Set Columns"));
    resize(544, 567);

    Label1 = new QLabel(
        QStringLiteral("To set up visible columns, drag and drop comlumn names between two lists. "
                       "You may\nrearrange order of comlumns within list of visible columns.\n"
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

    auto* lists = new QHBoxLayout;
    lists->addWidget(GroupBox1);
    lists->addWidget(GroupBox2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ButtonSave);
    buttons->addWidget(ButtonCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);

    // Save runs inside ErrorBox::guard, as FormShow does; Cancel is connected directly.
    connect(ButtonSave, &QPushButton::clicked, this,
            [this] { ErrorBox::guard(this, [this] { ButtonSaveClick(); }); });
    connect(ButtonCancel, &QPushButton::clicked, this, &TFormSetColumns::ButtonCancelClick);
    // Called only after both lists exist, because it links one to the other.
    FormCreate();
}

TFormSetColumns::~TFormSetColumns() = default;

void TFormSetColumns::attach(Database& db, adrelo::Query& query, ShowColumns showColumns) {
    // A new cursor is made only for a different database, the first attach included; attaching the
    // same one again keeps the current Mars.
    if (m_db != &db) {
        Mars = std::make_unique<TableCursor>(db);
        Mars->setObjectName(QStringLiteral("Mars"));
    }
    m_db = &db;
    m_query = &query;
    m_showColumns = std::move(showColumns);
}

void TFormSetColumns::FormCreate() {
    // Only LstAvailable is set up here, with LstToView as its drag-and-drop partner.
    LstAvailable->setDragDropListBox(LstToView);
    LstAvailable->setAllowInternalDrag(true);
}

void TFormSetColumns::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as restoring a minimised window, so they
    // keep the user's unsaved arrangement; a show() or exec() reloads it.
    if (!event->spontaneous()) ErrorBox::guard(this, [this] { FormShow(); });
}

void TFormSetColumns::FormShow() {
    LstToView->clearItems();
    LstAvailable->clearItems();
    if (!Mars) return;
    for (const ColumnRow& row : ColumnLayout::read(*Mars)) {
        // Rows keep their read order, each going to one list by its available flag; the item
        // carries a CApple with the field name, which Save reads back as TTag.
        DragListBox* list = row.available ? LstAvailable : LstToView;
        list->addItem(row.title, std::make_unique<CApple>(row.fieldName));
    }
}

namespace {
// Each item becomes a row of its tag, its title and `available`, in on-screen order.
void appendRows(QList<ColumnRow>& rows, const DragListBox& list, bool available) {
    for (int i = 0; i < list.count(); ++i)
        rows << ColumnRow{list.object(i)->TTag, list.item(i)->text(), available};
}
} // namespace

// The layout is stored first: the grid changes only once it is safe.
void TFormSetColumns::ButtonSaveClick() {
    if (!m_query) return;
    QList<ColumnRow> rows;
    appendRows(rows, *LstToView, false);
    appendRows(rows, *LstAvailable, true);
    ColumnLayout::write(*m_query, rows);
    // An empty callback is skipped; the layout is still written.
    if (m_showColumns) m_showColumns(ColumnLayout::shown(rows));
    accept();
}

void TFormSetColumns::ButtonCancelClick() {
    // Drops the unsaved arrangement; the next show refills both lists anyway.
    LstToView->clearItems();
    LstAvailable->clearItems();
    reject();
}

} // namespace adrelo
