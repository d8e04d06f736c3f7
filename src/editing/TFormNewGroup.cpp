/*
 * Builds a fixed-size dialog that asks for a group name and a Business flag and hands both to
 * GroupCommands::addGroup, passing the main form that is the dialog's parent. Ok and Cancel are
 * wired to their handlers in the constructor. The fields are cleared and the dialog accepted only
 * after addGroup returns, so anything that stops the add leaves the typed name in place.
 */
#include "TFormNewGroup.h"

#include "GroupCommands.h"
#include "app/ErrorBox.h"
#include "app/TFormMain.h"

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

TFormNewGroup::TFormNewGroup(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormNewGroup"));
    setWindowTitle(QStringLiteral("Add a New Group"));
    // MSWindowsFixedSizeDialogHint only asks for a non-resizable frame on Windows; setFixedSize at
    // the end fixes the size on every platform.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);

    CheckBusiness = new QCheckBox(QStringLiteral("Business"), this);
    CheckBusiness->setObjectName(QStringLiteral("CheckBusiness"));
    EditGroupName = new QLineEdit(this);
    EditGroupName->setObjectName(QStringLiteral("EditGroupName"));
    EditGroupName->setAccessibleName(tr("Group name"));
    ButtonOk = new QPushButton(QStringLiteral("Ok"), this);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    // As the default button, Ok is pressed by Enter in the name field.
    ButtonOk->setDefault(true);
    ButtonCancel = new QPushButton(QStringLiteral("Cancel"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    // Cancel must not become the default button when it has focus, or Enter there would cancel
    // instead of adding.
    ButtonCancel->setAutoDefault(false);
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { ButtonCancelClick(); });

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

    // Each side is the larger of the fixed client size and the layout's hint; a hint of 420 by 90,
    // for example, gives 420 by 96.
    const QSize hint = sizeHint();
    setFixedSize(qMax(kClientWidth, hint.width()), qMax(kClientHeight, hint.height()));
}

void TFormNewGroup::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Done on every show, not only the first, because the same dialog instance is shown again each
    // time.
    EditGroupName->setFocus(Qt::OtherFocusReason);
}

TFormMain* TFormNewGroup::mainForm() const {
    // qobject_cast yields null when the parent is not a TFormMain; ButtonOkClick dereferences the
    // result, so the dialog must be created with the main form as its parent.
    return qobject_cast<TFormMain*>(parentWidget());
}

void TFormNewGroup::ButtonOkClick() {
    // An empty name does nothing: no message, the dialog stays open.
    if (EditGroupName->text().isEmpty()) return;
    // addGroup, the reset of the fields and accept() all run inside ErrorBox::guard; statements
    // after a throwing addGroup do not run.
    ErrorBox::guard(this, [this] {
        GroupCommands::addGroup(*mainForm(), EditGroupName->text(), CheckBusiness->isChecked());
        EditGroupName->clear();
        CheckBusiness->setChecked(false);
        accept();
    });
}

void TFormNewGroup::ButtonCancelClick() {
    // reject() leaves the fields as they are.
    reject();
}

} // namespace adrelo
