#include "ChooserFrame.h"

#include <QDialog>
#include <QScreen>

namespace adrelo {

void ChooserFrame::setUp(QDialog& chooser, QSize clientSize) {
    chooser.setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint);
    chooser.setFixedSize(clientSize);
    // Same type as the main window: the layouts are made for its small font.
    chooser.setAttribute(Qt::WA_WindowPropagation);
}

void ChooserFrame::centreOnScreen(QDialog& chooser) {
    if (const QScreen* screen = chooser.screen()) {
        const QRect area = screen->availableGeometry();
        chooser.move(area.center() - QPoint(chooser.width() / 2, chooser.height() / 2));
    }
}

} // namespace adrelo
