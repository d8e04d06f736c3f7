#pragma once

#include <QColor>
#include <functional>

class QPainter;
class QPicture;

namespace adrelo {

// Plays a page picture onto (painter) under its current transform and clip.
// QPicture, played straight onto a device of another resolution (a PDF
// writer, a printer), rescales its text by the resolution ratio and so puts
// it out of place; this goes through a device of the picture's own
// resolution that hands every drawing call on to (painter).
// Colours of pens and brushes pass through (recolour) when given.
void replayPicture(QPainter& painter, const QPicture& picture,
                   const std::function<QColor(const QColor&)>& recolour = {});

} // namespace adrelo
