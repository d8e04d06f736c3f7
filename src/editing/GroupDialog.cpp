/*
 * Builds the fixed-size new-group dialog, which ask runs with a callback held for one modal exec.
 * Ok hands the name and Business flag to that callback. Only its success clears the fields and
 * closes the dialog, so a refused name stays for correction.
 */
#include "GroupDialog.h"

#include "widgets/GuardedConnect.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace adrelo {

namespace {
constexpr int kClientWidth = 388;
constexpr int kClientHeight = 96;
} // namespace

GroupDialog::GroupDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormNewGroup"));
    setWindowTitle(QStringLiteral("Add a New Group"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);

    CheckBusiness = new QCheckBox(QStringLiteral("Business"), this);
    CheckBusiness->setObjectName(QStringLiteral("CheckBusiness"));
    EditGroupName = new QLineEdit(this);
    EditGroupName->setObjectName(QStringLiteral("EditGroupName"));
    EditGroupName->setAccessibleName(tr("Group name"));
    ButtonOk = new QPushButton(QStringLiteral("Ok"), this);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonOk->setDefault(true);
    ButtonCancel = new QPushButton(QStringLiteral("Cancel"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    // Cancel never becomes the default when focused, so Enter goes to Ok even while Cancel has
    // focus.
    ButtonCancel->setAutoDefault(false);
    connectGuarded(ButtonOk, &QPushButton::clicked, this, &GroupDialog::ButtonOkClick);
    connectGuarded(ButtonCancel, &QPushButton::clicked, this, &GroupDialog::ButtonCancelClick);

    auto* layout = new QGridLayout(this);
    layout->addWidget(EditGroupName, 0, 0, 1, 3);
    layout->addWidget(CheckBusiness, 1, 0);
    layout->setColumnStretch(0, 1);
    layout->addWidget(ButtonOk, 1, 1);
    layout->addWidget(ButtonCancel, 1, 2);

    // The name comes first, also for Tab.
    QWidget::setTabOrder(EditGroupName, CheckBusiness);
    QWidget::setTabOrder(CheckBusiness, ButtonOk);
    QWidget::setTabOrder(ButtonOk, ButtonCancel);

    const QSize hint = sizeHint();
    // The size is fixed at the larger of 388 by 96 and what the layout asks for, so bigger fonts
    // are not clipped.
    setFixedSize(qMax(kClientWidth, hint.width()), qMax(kClientHeight, hint.height()));
}

void GroupDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Focus goes to the name on every showing, after the base class has shown the window.
    EditGroupName->setFocus(Qt::OtherFocusReason);
}

void GroupDialog::ask(AddGroup addGroup) {
    m_addGroup = std::move(addGroup);
    exec();
    // Clearing the callback after exec leaves Ok with nothing to call outside ask.
    m_addGroup = nullptr;
}

// An error while adding leaves the dialog open with what was typed.
void GroupDialog::ButtonOkClick() {
    // An empty name does nothing: no message, the dialog stays open.
    if (EditGroupName->text().isEmpty() || !m_addGroup) return;
    if (!m_addGroup(EditGroupName->text(), CheckBusiness->isChecked())) return;
    // The fields are reset only after success, so the next showing starts empty.
    EditGroupName->clear();
    CheckBusiness->setChecked(false);
    accept();
}

void GroupDialog::ButtonCancelClick() {
    reject();
}

} // namespace adrelo
