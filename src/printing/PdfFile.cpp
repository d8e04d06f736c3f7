/*
 * Writes PDFs through an AtomicFile. Drawing goes into the opened file, and commit is handed
 * checkWritten, which reads the file's last kilobyte through trailerDefect before the file is put
 * in place. Without document information one QPdfWriter draws straight into the file. With it,
 * each part is drawn into a memory buffer on a thread of its own, and PdfInfoWriter joins the
 * buffers into the file. Failures while opening, drawing or committing become a runtime_error
 * naming the file.
 */
#include "PdfFile.h"

#include "PdfInfoWriter.h"

#include "store/AtomicFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPdfWriter>
#include <algorithm>
#include <exception>
#include <stdexcept>
#include <thread>
#include <vector>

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
    // Reads at most the last 1024 bytes, or the whole file when it is smaller. An open or seek
    // failure is itself returned as the defect.
    const qint64 tail = std::min<qint64>(size, 1024);
    if (!file.seek(size - tail)) return file.errorString();
    return PdfFile::trailerDefect(file.read(tail), size);
}

// Opens (out), runs (write) into it and puts the file in place.
void writeInto(AtomicFile& out, const QString& path, const std::function<void()>& write) {
    if (!out.open(QIODevice::WriteOnly)) failWriting(path, out.why());
    try {
        write();
    } catch (...) {
        // A drawing that stopped because its write failed says why it failed.
        if (!out.why().isEmpty()) failWriting(path, out.why());
        throw;
    }
    if (!out.commit(checkWritten)) failWriting(path, out.why());
}

} // namespace

void PdfFile::write(const QString& path, const std::function<void(QPdfWriter&)>& draw,
                    const std::optional<PdfDocumentInfo>& info) {
    if (info) {
        // Qt's writer cannot set author, subject or producer: the document
        // is made in memory and written out again with them.
        writeParts(
            path, 1, [&draw](QPdfWriter& writer, int) { draw(writer); }, *info);
        return;
    }
    AtomicFile out(path);
    writeInto(out, path, [&] {
        QPdfWriter writer(&out);
        draw(writer);
    });
}

void PdfFile::writeParts(const QString& path, int parts,
                         const std::function<void(QPdfWriter&, int)>& draw,
                         const PdfDocumentInfo& info) {
    AtomicFile out(path);
    writeInto(out, path, [&] {
        // std::max keeps at least one buffer, so a part count of zero or less still draws part 0.
        QList<QByteArray> made(std::max(1, parts));
        const auto drawPart = [&](int part) {
            QBuffer buffer(&made[part]);
            buffer.open(QIODevice::WriteOnly);
            QPdfWriter writer(&buffer);
            draw(writer, part);
        };
        // Each thread writes only its own slot, so the threads never share an element.
        std::vector<std::exception_ptr> errors(size_t(made.size()), nullptr);
        {
            // jthreads join when this block ends, so made and errors outlive every part's drawing.
            std::vector<std::jthread> others;
            for (int part = 1; part < int(made.size()); ++part)
                others.emplace_back([&drawPart, &errors, part] {
                    try {
                        drawPart(part);
                    } catch (...) {
                        errors[size_t(part)] = std::current_exception();
                    }
                });
            try {
                drawPart(0);
            } catch (...) {
                errors[0] = std::current_exception();
            }
        } // the other parts are done here
        // Only the first failure in part order is rethrown; the others are dropped.
        for (const std::exception_ptr& error : errors)
            if (error) std::rethrow_exception(error);
        PdfInfoWriter::write(made, info, out);
    });
}

std::optional<QString> PdfFile::trailerDefect(const QByteArray& tail, qint64 size) {
    const QByteArray end = tail.trimmed();
    if (!end.endsWith("%%EOF")) return QStringLiteral("the PDF does not end with %%EOF");
    const qsizetype at = end.lastIndexOf("startxref");
    if (at < 0) return QStringLiteral("the PDF has no startxref");
    // sizeof a string literal counts its terminating zero, hence the - 1: from is the first byte
    // after startxref.
    const qsizetype from = at + qsizetype(sizeof "startxref") - 1;
    // Takes what lies between startxref and the closing %%EOF (5 bytes). E.g.
    // "startxref\n1234\n%%EOF" gives 1234, which must be above 0 and below the file size.
    const QByteArray number = end.mid(from, end.size() - 5 - from).trimmed();
    bool ok = false;
    const qint64 offset = number.toLongLong(&ok);
    if (!ok || offset <= 0 || offset >= size)
        return QStringLiteral("the PDF's startxref points outside the file");
    return std::nullopt;
}

} // namespace adrelo
