#pragma once

#include "PreviewTypes.h"

#include <QByteArray>
#include <QList>

class QIODevice;

namespace adrelo {

// Qt's PDF writer cannot set a document's author, subject or producer; this
// writes a made PDF out again with its document information replaced.
class PdfInfoWriter {
public:
    // Writes (pdf) into (out) with the information dictionary's title,
    // subject, author, creator and producer from (info); empty fields are
    // left out. The pages' streams are copied as they are. Throws
    // std::runtime_error when (pdf) cannot be read or (out) not written.
    static void write(const QByteArray& pdf, const PdfDocumentInfo& info, QIODevice& out);
    // The same for a document made in parts: the pages of (parts) in order.
    static void write(const QList<QByteArray>& parts, const PdfDocumentInfo& info, QIODevice& out);
};

} // namespace adrelo
