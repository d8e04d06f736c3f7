/*
 * Keeps one generated address book per contact count under a root folder and remakes it whenever
 * its version file no longer matches. The version file holds a stamp of the generator's kVersion
 * and the count. ensure accepts a folder only when that stamp matches exactly and the database
 * file exists. Otherwise it wipes the folder, generates the book and writes the stamp last, so a
 * generation that throws leaves no stamp and is redone on the next run.
 */
#include "BenchData.h"

#include "ContactGenerator.h"

#include "store/ContactSchema.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>

namespace adrelo::bench {

namespace {

// For size 1000 this gives "generator 1, contacts 1000" and a newline, so a change of either the
// count or kVersion fails the comparison in ensure.
QByteArray stamp(int size) {
    return QByteArrayLiteral("generator ") + QByteArray::number(ContactGenerator::kVersion) +
           QByteArrayLiteral(", contacts ") + QByteArray::number(size) + '\n';
}

} // namespace

BenchData::BenchData(const QString& root) : m_root(QDir(root).absolutePath()) {}

QString BenchData::folder(int size) const {
    return m_root + QStringLiteral("/contacts-%1/").arg(size);
}

void BenchData::ensure(int size) const {
    const QString dir = folder(size);
    QFile version(dir + QStringLiteral("version"));
    if (version.open(QIODevice::ReadOnly) && version.readAll() == stamp(size) &&
        QFile::exists(dir + ContactSchema::databaseFileName()))
        return;
    version.close();
    // The folder must be emptied first because ContactGenerator::write refuses to overwrite an
    // existing database file.
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    std::fprintf(stderr, "Generating %d contacts in %s ...", size, qPrintable(dir));
    std::fflush(stderr);
    QElapsedTimer timer;
    timer.start();
    ContactGenerator::write(size, dir + ContactSchema::databaseFileName());
    std::fprintf(stderr, " %.1f s\n", double(timer.elapsed()) / 1000.0);
    // If the stamp cannot be written, the new book is still used, but it is generated again on the
    // next run.
    if (!version.open(QIODevice::WriteOnly)) return;
    version.write(stamp(size));
}

QString sizeLabel(int size) {
    // Only exact multiples get a suffix: 2000000 gives "2M", 3000 gives "3k", 1500 stays "1500",
    // and 0 gives "0M".
    if (size % 1000000 == 0) return QString::number(size / 1000000) + u'M';
    if (size % 1000 == 0) return QString::number(size / 1000) + u'k';
    return QString::number(size);
}

} // namespace adrelo::bench
