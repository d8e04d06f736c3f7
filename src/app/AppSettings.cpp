#include "AppSettings.h"

#include "store/DataFolder.h"

namespace adrelo {

namespace {
const QString kIgnoreAccents = QStringLiteral("Search/ignoreAccents");
} // namespace

QString AppSettings::filePath() {
    return DataFolder::settingsFile();
}

std::unique_ptr<QSettings> AppSettings::open() {
    return std::make_unique<QSettings>(filePath(), QSettings::IniFormat);
}

bool AppSettings::ignoreAccents() {
    return open()->value(kIgnoreAccents, true).toBool();
}

void AppSettings::setIgnoreAccents(bool on) {
    const auto settings = open();
    settings->setValue(kIgnoreAccents, on);
    settings->sync();
}

} // namespace adrelo
