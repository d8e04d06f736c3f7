#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace adrelo {

// Where an error that ends a handler is shown: a message box with the error's
// own text. Tests replace the box with a sink so nothing blocks offscreen.
class ErrorBox {
public:
    using Sink = std::function<void(const QString& text)>;

    static void show(QWidget* parent, const QString& text);
    // Shows the text of the exception being handled; call inside a catch block.
    static void showCurrentException(QWidget* parent);
    // An empty sink restores the message box.
    static void setSink(Sink sink);

    // Runs a handler body; an exception it raises is shown and ends it.
    template <typename Body> static void guard(QWidget* parent, Body&& body) {
        try {
            body();
        } catch (...) {
            showCurrentException(parent);
        }
    }
};

} // namespace adrelo
