#pragma once

#include <QApplication>

namespace adrelo {

// The application object. An error that escapes a handler is shown in a
// message box; that handler ends and the program goes on.
class AdreloApplication : public QApplication {
    Q_OBJECT
public:
    AdreloApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

protected:
    // A dialog that opens larger than its screen is fitted onto it.
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace adrelo
