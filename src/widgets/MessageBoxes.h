#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class QWidget;

namespace adrelo {

// Every message, question and input box the program shows goes through here,
// so that window tests can answer them without a blocking dialog.
class MessageBoxes {
public:
    enum Default { DefaultYes, DefaultNo };
    struct Prompt {
        enum Kind { Info, Warning, YesNo, OkCancel, Input } kind;
        QString caption;
        QString text;
        Default defaultAnswer = DefaultYes; // YesNo: the button Enter presses
        int maxLength = 0;                  // Input: most characters it takes; 0: no limit
        QString initial = {};               // Input: the text it starts with, selected
    };
    // Answers a prompt in place of the user: a bool for YesNo and OkCancel
    // (true for Yes/OK), a QString for Input (an invalid QVariant cancels);
    // ignored for Info and Warning.
    using Responder = std::function<QVariant(const Prompt&)>;

    // A plain message box with an OK button.
    static void info(QWidget* parent, const QString& text);
    // The same with the warning icon.
    static void warning(QWidget* parent, const QString& text);
    // A confirmation box with the question icon and Yes and No; true for Yes.
    // With DefaultNo, Enter and Escape answer No.
    static bool yesNo(QWidget* parent, const QString& text, Default defaultAnswer = DefaultYes);
    // A confirmation box with OK and Cancel; true for OK. With DefaultNo,
    // Enter and Escape answer Cancel.
    static bool okCancel(QWidget* parent, const QString& text, Default defaultAnswer = DefaultYes);
    // A one-line input box with OK and Cancel; nothing when cancelled. It
    // starts with `initial` selected, to be typed over or changed.
    // A maxLength above 0 caps what can be typed or pasted.
    static std::optional<QString> input(QWidget* parent, const QString& caption,
                                        const QString& prompt, const QString& initial = QString(),
                                        int maxLength = 0);

    // The same for a password: what is typed is not shown.
    static std::optional<QString> password(QWidget* parent, const QString& caption,
                                           const QString& prompt);

    // Tests: answer every prompt with the responder; an empty one restores the boxes.
    static void setResponder(Responder responder);
};

} // namespace adrelo
