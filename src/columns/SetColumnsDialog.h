#pragma once

#include <QDialog>
#include <functional>
#include <memory>

class QGroupBox;
class QLabel;
class QPushButton;

namespace adrelo {

class Database;
class DragListBox;
class Query;
class TableCursor;
struct GridColumn;

// The Set Columns dialog. Created once at start, hidden, and reused. It reads
// _xConfig through its own cursor; Save rewrites it through the main window's
// statement object and hands the shown columns to the grid.
class SetColumnsDialog : public QDialog {
    Q_OBJECT
public:
    explicit SetColumnsDialog(QWidget* parent = nullptr);
    ~SetColumnsDialog() override;

    using ShowColumns = std::function<void(const QList<GridColumn>& columns)>;

    // The main window's data objects, and what shows a saved layout in its grid.
    void attach(Database& db, adrelo::Query& query, ShowColumns showColumns);

    QLabel* Label1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    DragListBox* LstAvailable = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    DragListBox* LstToView = nullptr;
    // Move the selected column without the mouse: to the visible list, to
    // the available list, and up and down within the list last worked in.
    QPushButton* ButtonShow = nullptr;
    QPushButton* ButtonHide = nullptr;
    QPushButton* ButtonUp = nullptr;
    QPushButton* ButtonDown = nullptr;
    QPushButton* ButtonSave = nullptr;
    QPushButton* ButtonCancel = nullptr;
    std::unique_ptr<TableCursor> Mars;

public slots:
    void FormCreate();
    void FormShow();
    void ButtonSaveClick();
    void ButtonCancelClick();
    void ButtonShowClick();
    void ButtonHideClick();
    void ButtonUpClick();
    void ButtonDownClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildMoveButtons();
    QPushButton* addMoveButton(const QString& name, const QString& caption, const QString& tip,
                               void (SetColumnsDialog::*handler)());
    // Moves a selected item from `from` to the end of `to`, which then is
    // the list that Up and Down work in.
    void moveBetween(DragListBox& from, DragListBox& to);

    // The list that Up and Down move in: the one last focused or moved into.
    DragListBox* m_activeList = nullptr;
    Database* m_db = nullptr;
    adrelo::Query* m_query = nullptr;
    ShowColumns m_showColumns;
};

} // namespace adrelo
