#pragma once

#include <QSize>

class QDialog;

namespace adrelo {

// The frame shared by the small chooser windows: a fixed-size tool window
// centred on the screen.
class ChooserFrame {
public:
    static void setUp(QDialog& chooser, QSize clientSize);
    static void centreOnScreen(QDialog& chooser);
};

} // namespace adrelo
