#pragma once

#include "printing/PreviewDocument.h"

#include <QString>

namespace adrelo::test {

// A document of (count) pages, "Sheet N" written on page N, for reading the
// pages back from a printed or saved PDF.
inline void makeSheets(PreviewDocument& doc, int count) {
    doc.BeginDoc();
    for (int i = 1; i <= count; ++i) {
        if (i > 1) doc.NewPage();
        doc.Canvas().textOut(1000, 1000, QStringLiteral("Sheet %1").arg(i));
    }
    doc.EndDoc();
}

} // namespace adrelo::test
