#pragma once

#include <QFlags>
#include <QString>

namespace adrelo {

// What a preview document is busy with; psReady when idle.
enum class PreviewState {
    psReady,
    psCreating,
    psPrinting,
    psEditing,
    psReplacing,
    psInserting,
    psLoading,
    psSaving,
    psSavingPDF,
    psSavingTIF
};

// How the zoom is chosen: a percent of its own (zsZoomOther) or fitted to the
// view's width, height, or whole page.
enum class ZoomState { zsZoomOther, zsZoomToWidth, zsZoomToHeight, zsZoomToFit };

// Where grayscale applies: on screen, on the printout.
enum class GrayscaleOption { gsPreview = 0x1, gsPrint = 0x2 };
Q_DECLARE_FLAGS(GrayscaleOptions, GrayscaleOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(GrayscaleOptions)

enum class PaperOrientation { poPortrait, poLandscape };

// Document information written into saved PDF files.
struct PdfDocumentInfo {
    QString Title;
    QString Subject;
    QString Author;
    QString Creator;
    QString Producer;
};

} // namespace adrelo
