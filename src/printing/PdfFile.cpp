#include "PdfFile.h"

#include "PdfInfoWriter.h"

#include "store/AtomicFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPdfWriter>
#include <stdexcept>

namespace adrelo {

namespace {

[[noreturn]] void failWriting(const QString& path, const QString& why) {
    throw std::runtime_error(QStringLiteral("The file \"%1\" could not be written: %2.")
                                 .arg(QDir::toNativeSeparators(path), why)
                                 .toStdString());
}

std::optional<QString> checkWritten(const QString& written) {
    QFile file(written);
    if (!file.open(QIODevice::ReadOnly)) return file.errorString();
    const qint64 size = file.size();
    const qint64 tail = std::min<qint64>(size, 1024);
    if (!file.seek(size - tail)) return file.errorString();
    return PdfFile::trailerDefect(file.read(tail), size);
}

} // namespace

void PdfFile::write(const QString& path, const std::function<void(QPdfWriter&)>& draw,
                    const std::optional<PdfDocumentInfo>& info) {
    AtomicFile out(path);
    if (!out.open(QIODevice::WriteOnly)) failWriting(path, out.why());
    try {
        if (info) {
            // Qt's writer cannot set author, subject or producer: the document
            // is made in memory and written out again with them.
            QBuffer made;
            made.open(QIODevice::WriteOnly);
            {
                QPdfWriter writer(&made);
                draw(writer);
            }
            PdfInfoWriter::write(made.data(), *info, out);
        } else {
            QPdfWriter writer(&out);
            draw(writer);
        }
    } catch (...) {
        // A drawing that stopped because its write failed says why it failed.
        if (!out.why().isEmpty()) failWriting(path, out.why());
        throw;
    }
    if (!out.commit(checkWritten)) failWriting(path, out.why());
}

std::optional<QString> PdfFile::trailerDefect(const QByteArray& tail, qint64 size) {
    const QByteArray end = tail.trimmed();
    if (!end.endsWith("%%EOF")) return QStringLiteral("the PDF does not end with %%EOF");
    const qsizetype at = end.lastIndexOf("startxref");
    if (at < 0) return QStringLiteral("the PDF has no startxref");
    const qsizetype from = at + qsizetype(sizeof "startxref") - 1;
    const QByteArray number = end.mid(from, end.size() - 5 - from).trimmed();
    bool ok = false;
    const qint64 offset = number.toLongLong(&ok);
    if (!ok || offset <= 0 || offset >= size)
        return QStringLiteral("the PDF's startxref points outside the file");
    return std::nullopt;
}

} // namespace adrelo
