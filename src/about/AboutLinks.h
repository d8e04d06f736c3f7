#pragma once

#include <QString>
#include <QUrl>
#include <functional>

namespace adrelo {

// The maker's web address and donation page, and how they are opened: handed
// to the desktop's handler. Whether that worked is not learnt. Tests put a
// recorder in place of the desktop.
class AboutLinks {
public:
    using Opener = std::function<void(const QUrl&)>;

    static QString webAddress() { return QStringLiteral("https://adrelo.example.org/"); }
    static QString donationPage() { return QStringLiteral("https://adrelo.example.org/donate"); }

    static void open(const QString& address);
    // An empty opener restores the desktop's handler.
    static void setOpener(Opener opener);
};

} // namespace adrelo
