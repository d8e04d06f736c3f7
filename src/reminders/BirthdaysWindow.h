#pragma once

#include <QDate>
#include <QDialog>
#include <functional>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace adrelo {

class Query;

// The upcoming anniversaries window. Created once at start, hidden, and reused;
// it lists the birthdays of all contacts that fall within the chosen days.
class BirthdaysWindow : public QDialog {
    Q_OBJECT
public:
    explicit BirthdaysWindow(QWidget* parent = nullptr);

    // The main window's statement object, through which the list is read.
    void setQuery(adrelo::Query* query) { m_query = query; }
    // Tests fix today's date here.
    void setToday(std::function<QDate()> today) { m_today = std::move(today); }

    QLabel* sLabel1 = nullptr;
    QComboBox* ComboDays = nullptr;
    QLabel* sLabel2 = nullptr;
    QPlainTextEdit* Memo = nullptr;
    QPushButton* BClose = nullptr;

public slots:
    void FormShow();
    void ComboDaysChange();
    void BCloseClick();
    void MAj();

protected:
    void showEvent(QShowEvent* event) override;

private:
    adrelo::Query* m_query = nullptr;
    std::function<QDate()> m_today = [] { return QDate::currentDate(); };
};

} // namespace adrelo
