#include "MessageBoxes.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace adrelo {

namespace {

MessageBoxes::Responder& responder() {
    static MessageBoxes::Responder instance;
    return instance;
}

QString appTitle() {
    return QApplication::applicationDisplayName();
}

QMessageBox::StandardButton ask(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                                QMessageBox::StandardButtons buttons) {
    QMessageBox box(icon, appTitle(), text, buttons, parent);
    return QMessageBox::StandardButton(box.exec());
}

} // namespace

void MessageBoxes::setResponder(Responder r) {
    responder() = std::move(r);
}

void MessageBoxes::info(QWidget* parent, const QString& text) {
    if (responder()) {
        responder()({Prompt::Info, appTitle(), text});
        return;
    }
    ask(parent, QMessageBox::NoIcon, text, QMessageBox::Ok);
}

void MessageBoxes::warning(QWidget* parent, const QString& text) {
    if (responder()) {
        responder()({Prompt::Warning, appTitle(), text});
        return;
    }
    ask(parent, QMessageBox::Warning, text, QMessageBox::Ok);
}

bool MessageBoxes::yesNo(QWidget* parent, const QString& text, Default defaultAnswer) {
    if (responder()) return responder()({Prompt::YesNo, appTitle(), text, defaultAnswer}).toBool();
    QMessageBox box(QMessageBox::Question, appTitle(), text, QMessageBox::Yes | QMessageBox::No,
                    parent);
    if (defaultAnswer == DefaultNo) {
        box.setDefaultButton(QMessageBox::No);
        box.setEscapeButton(QMessageBox::No);
    }
    return box.exec() == QMessageBox::Yes;
}

bool MessageBoxes::okCancel(QWidget* parent, const QString& text) {
    if (responder()) return responder()({Prompt::OkCancel, appTitle(), text}).toBool();
    return ask(parent, QMessageBox::Question, text, QMessageBox::Ok | QMessageBox::Cancel) ==
           QMessageBox::Ok;
}

std::optional<QString> MessageBoxes::input(QWidget* parent, const QString& caption,
                                           const QString& prompt, const QString& initial,
                                           int maxLength) {
    if (responder()) {
        const QVariant answer =
            responder()({Prompt::Input, caption, prompt, DefaultYes, maxLength});
        if (!answer.isValid()) return std::nullopt;
        return answer.toString();
    }
    QInputDialog dialog(parent);
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextValue(initial);
    if (maxLength > 0)
        if (auto* edit = dialog.findChild<QLineEdit*>()) edit->setMaxLength(maxLength);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue();
}

} // namespace adrelo
