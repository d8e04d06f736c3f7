#pragma once

#include "PreviewTypes.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

class QPdfWriter;

namespace adrelo {

// A PDF is written as every file here: beside its target, checked, then
// renamed over it. QPainter::end() does not tell of a failed write, so the
// check looks at what reached the disk.
class PdfFile {
public:
    // Runs `draw` with a writer into the file. On a failed write raises
    // std::runtime_error naming the file with the system's reason; the file
    // that was there before stays as it was. With (info), the document
    // information dictionary carries its title, subject, author, creator and
    // producer.
    static void write(const QString& path, const std::function<void(QPdfWriter&)>& draw,
                      const std::optional<PdfDocumentInfo>& info = std::nullopt);
    // The same for a document drawn in (parts) at once: each part into a
    // writer of its own, the first on the calling thread and each other on a
    // thread of its own; `draw` gets the writer and the part's number (0 is
    // the first) and must stop the other parts when the first one fails. The
    // pages are joined in the parts' order.
    static void writeParts(const QString& path, int parts,
                           const std::function<void(QPdfWriter&, int part)>& draw,
                           const PdfDocumentInfo& info);

    // Why a file of `size` bytes ending in `tail` does not end as a PDF does
    // (startxref, the offset of its cross-reference, %%EOF), or nothing.
    static std::optional<QString> trailerDefect(const QByteArray& tail, qint64 size);
};

} // namespace adrelo
