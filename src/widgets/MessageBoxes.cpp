/*
 * Routes every message, question and one-line input prompt either to a test responder or to a real
 * modal Qt dialog. The responder lives in one function-local static that setResponder replaces.
 * Each public call checks it first and, when it is set, hands it a Prompt and returns without
 * showing anything. Otherwise the message and confirmation boxes take the application display name
 * as their title, while input and password use the caption the caller passes.
 */
#include "MessageBoxes.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

namespace adrelo {

namespace {

// Built on first call, so it exists before any prompt whatever the order of static initialisation.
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
    // exec returns the pressed standard button; info and warning ignore it.
    return QMessageBox::StandardButton(box.exec());
}

// A question; with `refuseByDefault`, Enter and Escape answer `refuse`.
bool confirm(QWidget* parent, const QString& text, QMessageBox::StandardButton accept,
             QMessageBox::StandardButton refuse, bool refuseByDefault) {
    QMessageBox box(QMessageBox::Question, appTitle(), text, accept | refuse, parent);
    // Without refuseByDefault, QMessageBox picks the default and escape buttons itself.
    if (refuseByDefault) {
        box.setDefaultButton(refuse);
        box.setEscapeButton(refuse);
    }
    // Any result other than `accept`, such as `refuse`, gives false.
    return box.exec() == accept;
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
    // The answer goes through toBool, so an invalid QVariant counts as No.
    if (responder()) return responder()({Prompt::YesNo, appTitle(), text, defaultAnswer}).toBool();
    return confirm(parent, text, QMessageBox::Yes, QMessageBox::No, defaultAnswer == DefaultNo);
}

bool MessageBoxes::okCancel(QWidget* parent, const QString& text, Default defaultAnswer) {
    if (responder())
        return responder()({Prompt::OkCancel, appTitle(), text, defaultAnswer}).toBool();
    return confirm(parent, text, QMessageBox::Ok, QMessageBox::Cancel, defaultAnswer == DefaultNo);
}

namespace {

std::optional<QString> askLine(QWidget* parent, const MessageBoxes::Prompt& prompt,
                               QLineEdit::EchoMode echo) {
    if (responder()) {
        const QVariant answer = responder()(prompt);
        // An invalid answer stands for Cancel; any other answer is converted to text.
        if (!answer.isValid()) return std::nullopt;
        return answer.toString();
    }
    QInputDialog dialog(parent);
    dialog.setWindowTitle(prompt.caption);
    dialog.setLabelText(prompt.text);
    dialog.setTextValue(prompt.initial);
    dialog.setTextEchoMode(echo);
    // The limit goes on the line edit found among the dialog's children; with 0 the edit keeps its
    // own limit.
    if (prompt.maxLength > 0)
        if (auto* edit = dialog.findChild<QLineEdit*>()) edit->setMaxLength(prompt.maxLength);
    // The zero-delay timer fires once exec has started its event loop and shown the dialog.
    if (auto* edit = dialog.findChild<QLineEdit*>()) {
        // Selected on show: the dialog's own focus-in would only put the caret at the end.
        QTimer::singleShot(0, edit, [edit] { edit->selectAll(); });
    }
    // A rejected dialog, by Cancel or Escape, gives nothing, which differs from an accepted empty
    // string.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue();
}

} // namespace

std::optional<QString> MessageBoxes::input(QWidget* parent, const QString& caption,
                                           const QString& prompt, const QString& initial,
                                           int maxLength) {
    return askLine(parent, {Prompt::Input, caption, prompt, DefaultYes, maxLength, initial},
                   QLineEdit::Normal);
}

std::optional<QString> MessageBoxes::password(QWidget* parent, const QString& caption,
                                              const QString& prompt) {
    // A responder sees the same Input kind as for input, with no initial text and no length limit;
    // only the echo mode differs.
    return askLine(parent, {Prompt::Input, caption, prompt}, QLineEdit::Password);
}

} // namespace adrelo
