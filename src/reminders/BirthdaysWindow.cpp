/*
 * A fixed-size dialog that lists upcoming birthdays. MAj reads every contact through the query set
 * with setQuery and builds rows of names and optional birthday values. It passes them to
 * Anniversaries::upcoming with the combo's day count and the date from m_today, then shows the
 * lines in Memo. MAj runs when the dialog is shown by the program and when the day count changes
 * while it is visible. With no query set, the memo stays empty.
 */
#include "BirthdaysWindow.h"

#include "Anniversaries.h"
#include "store/ContactFields.h"
#include "store/Query.h"
#include "widgets/ErrorBox.h"
#include "widgets/GuardedConnect.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace adrelo {

BirthdaysWindow::BirthdaysWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormAnnif"));
    setWindowTitle(QStringLiteral("Upcoming Anniversaries"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(719, 460);

    sLabel1 = new QLabel(QStringLiteral("Upcoming Anniversaries in the next  "), this);
    sLabel1->setObjectName(QStringLiteral("sLabel1"));
    ComboDays = new QComboBox(this);
    ComboDays->setObjectName(QStringLiteral("ComboDays"));
    ComboDays->setEditable(false);
    // MAj reads the chosen text with toInt, so every item must stay a plain number.
    ComboDays->addItems({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "15", "30"});
    // Index 6 is "7", so a week is shown by default.
    ComboDays->setCurrentIndex(6);
    sLabel1->setBuddy(ComboDays);
    sLabel2 = new QLabel(QStringLiteral("days"), this);
    sLabel2->setObjectName(QStringLiteral("sLabel2"));

    Memo = new QPlainTextEdit(this);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setAccessibleName(QStringLiteral("Upcoming Anniversaries"));
    Memo->setReadOnly(true);
    Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    BClose = new QPushButton(QStringLiteral("Close"), this);
    BClose->setObjectName(QStringLiteral("BClose"));
    // Enter presses it; Escape closes the dialog the same way.
    BClose->setDefault(true);
    BClose->setAutoDefault(true);

    auto* top = new QHBoxLayout;
    top->addWidget(sLabel1);
    top->addWidget(ComboDays);
    top->addWidget(sLabel2);
    top->addStretch(1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(BClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Memo, 1);
    layout->addLayout(bottom);

    connectGuarded(ComboDays, &QComboBox::currentIndexChanged, this,
                   &BirthdaysWindow::ComboDaysChange);
    connectGuarded(BClose, &QPushButton::clicked, this, &BirthdaysWindow::BCloseClick);
}

void BirthdaysWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only shows the program itself asks for refresh the list; a spontaneous show, which comes
    // from the window system, leaves it as it was.
    if (!event->spontaneous()) ErrorBox::guard(this, [this] { FormShow(); });
}

void BirthdaysWindow::FormShow() {
    MAj();
}

void BirthdaysWindow::ComboDaysChange() {
    // A change made while the dialog is hidden is not read now; the next show rereads the list
    // anyway.
    if (isVisible()) MAj();
}

void BirthdaysWindow::BCloseClick() {
    close();
}

void BirthdaysWindow::MAj() {
    // Cleared first, so a missing query or a list with no birthdays leaves the memo empty rather
    // than showing the previous list.
    Memo->clear();
    if (!m_query) return;
    adrelo::Query& query = *m_query;
    // The shared statement object is closed and reopened with this dialog's own text before
    // reading.
    query.close();
    query.setText(QStringLiteral("select *  FROM _contacts "));
    query.open();
    QList<Anniversaries::Row> rows;
    const int count = query.recordCount();
    query.first();
    // Steps exactly recordCount rows from the first, moving on with next after each.
    for (int i = 0; i < count; ++i) {
        Anniversaries::Row row{query.fieldText(fieldName(Field::Firstname)),
                               query.fieldText(fieldName(Field::Lastname)), std::nullopt};
        // A null birthday leaves the row without a value, so upcoming skips it.
        if (!query.isNull(fieldName(Field::Birthday)))
            row.birthday = query.asDateTime(fieldName(Field::Birthday));
        rows << row;
        query.next();
    }
    const QStringList lines =
        Anniversaries::upcoming(m_today(), ComboDays->currentText().toInt(), rows, QLocale());
    if (!lines.isEmpty()) Memo->setPlainText(lines.join(u'\n'));
}

} // namespace adrelo
