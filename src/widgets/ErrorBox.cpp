/*
 * Shows an error text either in a modal message box or, once a sink is set, through that sink
 * alone. showCurrentException turns the exception being handled into such a text.
 */
#include "ErrorBox.h"

#include "store/DbError.h"

#include <QApplication>
#include <QMessageBox>
#include <exception>

namespace adrelo {

namespace {
ErrorBox::Sink& sink() {
    static ErrorBox::Sink instance;
    return instance;
}
} // namespace

void ErrorBox::setSink(Sink newSink) {
    sink() = std::move(newSink);
}

void ErrorBox::show(QWidget* parent, const QString& text) {
    if (sink()) {
        sink()(text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Adrelo"), text, QMessageBox::Ok, parent);
    box.exec();
}

// Must run inside a catch block: the bare throw rethrows the active exception, and with none
// active std::terminate is called.
void ErrorBox::showCurrentException(QWidget* parent) {
    try {
        throw;
    } catch (const DbError& error) {
        show(parent, error.message());
    } catch (const std::exception& error) {
        show(parent, QString::fromLocal8Bit(error.what()));
    } catch (...) {
        show(parent, QObject::tr("Unknown error"));
    }
}

} // namespace adrelo
