#pragma once

#include <QDialog>
#include <functional>
#include <memory>

class QGroupBox;
class QLabel;
class QPushButton;

namespace adrelo {

class ContactTableModel;
class Database;
class DragListBox;
class Query;
class TableCursor;

// The Set Columns dialog. Created once at start, hidden, and reused. It reads
// _xConfig through its own cursor, and on Save rebuilds the grid's columns
// and rewrites _xConfig through the main window's statement object.
class TFormSetColumns : public QDialog {
    Q_OBJECT
public:
    explicit TFormSetColumns(QWidget* parent = nullptr);
    ~TFormSetColumns() override;

    // The main window's data objects and grid; adjustColumnWidths gives the
    // grid's columns equal widths.
    void attach(Database& db, adrelo::Query& query, ContactTableModel& grid,
                std::function<void()> adjustColumnWidths);

    QLabel* Label1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    DragListBox* LstAvailable = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    DragListBox* LstToView = nullptr;
    QPushButton* ButtonSave = nullptr;
    QPushButton* ButtonCancel = nullptr;
    std::unique_ptr<TableCursor> Mars;

public slots:
    void FormCreate();
    void FormShow();
    void ButtonSaveClick();
    void ButtonCancelClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void writeRows(DragListBox& list, const QString& available);

    Database* m_db = nullptr;
    adrelo::Query* m_query = nullptr;
    ContactTableModel* m_grid = nullptr;
    std::function<void()> m_adjustColumnWidths;
};

} // namespace adrelo
