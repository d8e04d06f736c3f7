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
};

} // namespace adrelo
