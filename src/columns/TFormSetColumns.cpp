#include "TFormSetColumns.h"

#include "CApple.h"
#include "DragListBox.h"
#include "app/ContactTableModel.h"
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

    connect(ButtonSave, &QPushButton::clicked, this,
            [this] { ErrorBox::guard(this, [this] { ButtonSaveClick(); }); });
    connect(ButtonCancel, &QPushButton::clicked, this, &TFormSetColumns::ButtonCancelClick);
    FormCreate();
}

TFormSetColumns::~TFormSetColumns() = default;

void TFormSetColumns::attach(Database& db, adrelo::Query& query, ContactTableModel& grid,
                             std::function<void()> adjustColumnWidths) {
    if (m_db != &db) {
        Mars = std::make_unique<TableCursor>(db);
        Mars->setObjectName(QStringLiteral("Mars"));
    }
    m_db = &db;
    m_query = &query;
    m_grid = &grid;
    m_adjustColumnWidths = std::move(adjustColumnWidths);
}

void TFormSetColumns::FormCreate() {
    LstAvailable->setDragDropListBox(LstToView);
    LstAvailable->setAllowInternalDrag(true);
}

void TFormSetColumns::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) ErrorBox::guard(this, [this] { FormShow(); });
}

void TFormSetColumns::FormShow() {
    LstToView->clearItems();
    LstAvailable->clearItems();
    if (!Mars) return;
    Mars->close();
    Mars->setTableName(QStringLiteral("_xConfig"));
    Mars->open();
    const int count = Mars->recordCount();
    Mars->first();
    for (int i = 0; i < count; ++i) {
        auto apple = std::make_unique<CApple>(Mars->text(1));
        DragListBox* list =
            Mars->asBoolean(QStringLiteral("CategoryAvailable")) ? LstAvailable : LstToView;
        list->addItem(Mars->text(2), std::move(apple));
        Mars->next();
    }
}

void TFormSetColumns::ButtonSaveClick() {
    if (!m_query || !m_grid) return;
    QList<GridColumn> columns;
    for (int i = 0; i < LstToView->count(); ++i)
        columns << GridColumn{LstToView->object(i)->TTag, LstToView->item(i)->text()};
    m_grid->setColumns(columns);

    // One transaction: a failure never leaves the layout half written.
    m_query->database().transaction([this] {
        m_query->close();
        m_query->setText(QStringLiteral("DELETE from _xConfig *"));
        m_query->execute();
        writeRows(*LstToView, QStringLiteral("false"));
        writeRows(*LstAvailable, QStringLiteral("true"));
    });
    if (m_adjustColumnWidths) m_adjustColumnWidths();
    accept();
}

void TFormSetColumns::writeRows(DragListBox& list, const QString& available) {
    for (int i = 0; i < list.count(); ++i) {
        m_query->setText(
            QStringLiteral("insert into _xConfig (Paramname,Showname,CategoryAvailable) "
                           "values (:Paramname,:Showname,:CategoryAvailable)"));
        m_query->setParam(QStringLiteral("Paramname"), list.object(i)->TTag);
        m_query->setParam(QStringLiteral("Showname"), list.item(i)->text());
        m_query->setParam(QStringLiteral("CategoryAvailable"), available);
        m_query->execute();
    }
}

void TFormSetColumns::ButtonCancelClick() {
    LstToView->clearItems();
    LstAvailable->clearItems();
    reject();
}

} // namespace adrelo
