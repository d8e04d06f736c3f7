/*
 * Stores the envelope window's choices in the program's INI settings file under the "Envelope/"
 * keys, reading them back at start and writing them when asked. Each key read falls back to the
 * struct's own default when it is missing.
 */
#include "EnvelopeChoices.h"

#include "store/DataFolder.h"

#include <QSettings>

namespace adrelo {

namespace {
const QString kPrinter = QStringLiteral("Envelope/printer");
const QString kSize = QStringLiteral("Envelope/size");
const QString kCustomWidth = QStringLiteral("Envelope/customWidth");
const QString kCustomHeight = QStringLiteral("Envelope/customHeight");
const QString kSenderOn = QStringLiteral("Envelope/senderOn");
const QString kSender = QStringLiteral("Envelope/sender");
} // namespace

EnvelopeChoices EnvelopeChoices::load() {
    const QSettings settings(DataFolder::settingsFile(), QSettings::IniFormat);
    EnvelopeChoices choices;
    choices.printer = settings.value(kPrinter).toString();
    // The struct's defaults, "A4" and 220 × 110, are read as the fallbacks, so a missing key keeps
    // them.
    choices.size = settings.value(kSize, choices.size).toString();
    choices.customSize =
        QSizeF(settings.value(kCustomWidth, choices.customSize.width()).toDouble(),
               settings.value(kCustomHeight, choices.customSize.height()).toDouble());
    choices.senderOn = settings.value(kSenderOn, false).toBool();
    choices.sender = settings.value(kSender).toString();
    return choices;
}

void EnvelopeChoices::save() const {
    QSettings settings(DataFolder::settingsFile(), QSettings::IniFormat);
    settings.setValue(kPrinter, printer);
    settings.setValue(kSize, size);
    settings.setValue(kCustomWidth, customSize.width());
    settings.setValue(kCustomHeight, customSize.height());
    settings.setValue(kSenderOn, senderOn);
    settings.setValue(kSender, sender);
    // sync writes the file now, without waiting for the QSettings object to be destroyed at the
    // end of the function.
    settings.sync();
}

} // namespace adrelo
