#include "EnvelopeChoices.h"

#include "store/DataFolder.h"

#include <QSettings>

namespace adrelo {

namespace {
const QString kPrinter = QStringLiteral("Envelope/printer");
} // namespace

EnvelopeChoices EnvelopeChoices::load() {
    const QSettings settings(DataFolder::settingsFile(), QSettings::IniFormat);
    EnvelopeChoices choices;
    choices.printer = settings.value(kPrinter).toString();
    return choices;
}

void EnvelopeChoices::save() const {
    QSettings settings(DataFolder::settingsFile(), QSettings::IniFormat);
    settings.setValue(kPrinter, printer);
    settings.sync();
}

} // namespace adrelo
