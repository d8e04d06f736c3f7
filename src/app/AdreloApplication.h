#pragma once

#include <QApplication>

namespace adrelo {

// The application object. Every handler a user sets off is connected
// through connectGuarded, so its errors end in the message box there; an
// error that still escapes to Qt's event handling is caught here as a last
// net, shown the same way, and counted.
class AdreloApplication : public QApplication {
    Q_OBJECT
public:
    AdreloApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Errors that reached the last net: a handler left unguarded.
    int lastNetErrors() const { return m_lastNetErrors; }

protected:
    // A dialog that opens larger than its screen is fitted onto it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int m_lastNetErrors = 0;
};

} // namespace adrelo
