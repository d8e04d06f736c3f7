#pragma once

#include <QImage>
#include <QSize>

namespace adrelo {

// The About box's logo and the donation pictures, drawn with QPainter.
class AboutPictures {
public:
    // An open address book with a person on its page, on black.
    static QImage logo(const QSize& size);
    // A rounded "Donate" button with a heart.
    static QImage donateButton(const QSize& size);
    // A larger donation card: a coin dropping into a jar; variant 1 or 2 tints it.
    static QImage donationCard(const QSize& size, int variant);
};

} // namespace adrelo
