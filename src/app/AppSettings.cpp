/*
 * Reads and writes the user's settings in an INI file at the data folder's settings path. Each
 * call opens a fresh QSettings, so nothing is held between calls and every read sees the file as
 * it is now.
 */
#include "AppSettings.h"

#include "store/DataFolder.h"

namespace adrelo {

namespace {
const QString kIgnoreAccents = QStringLiteral("Search/ignoreAccents");
const QString kSyncMinutes = QStringLiteral("Sync/everyMinutes");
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
    // Syncing before the call returns puts the value in the file, so the next open() reads it.
    settings->sync();
}

} // namespace adrelo

namespace adrelo {

int AppSettings::syncMinutes(int fallback) {
    return open()->value(kSyncMinutes, fallback).toInt();
}

void AppSettings::setSyncMinutes(int minutes) {
    const auto settings = open();
    settings->setValue(kSyncMinutes, minutes);
    settings->sync();
}

} // namespace adrelo
