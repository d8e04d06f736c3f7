#include "MessageBoxes.h"

#include <QApplication>
#include <QInputDialog>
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

bool MessageBoxes::yesNo(QWidget* parent, const QString& text) {
    if (responder()) return responder()({Prompt::YesNo, appTitle(), text}).toBool();
    return ask(parent, QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

bool MessageBoxes::okCancel(QWidget* parent, const QString& text) {
    if (responder()) return responder()({Prompt::OkCancel, appTitle(), text}).toBool();
    return ask(parent, QMessageBox::Question, text, QMessageBox::Ok | QMessageBox::Cancel) ==
           QMessageBox::Ok;
}

std::optional<QString> MessageBoxes::input(QWidget* parent, const QString& caption,
                                           const QString& prompt, const QString& initial) {
    if (responder()) {
        const QVariant answer = responder()({Prompt::Input, caption, prompt});
        if (!answer.isValid()) return std::nullopt;
        return answer.toString();
    }
    bool ok = false;
    const QString text =
        QInputDialog::getText(parent, caption, prompt, QLineEdit::Normal, initial, &ok);
    if (!ok) return std::nullopt;
    return text;
}

} // namespace adrelo
