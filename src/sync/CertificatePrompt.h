#pragma once

#include <QByteArray>
#include <QUrl>
#include <optional>

class QWidget;

namespace adrelo {

// Before an https account is kept: the server's certificate is checked, and
// one the system's authorities do not vouch for is shown by its fingerprint
// for the user to trust for this account only, or not.
class CertificatePrompt {
public:
    // The SHA-256 the account trusts from now on (empty: none is needed);
    // nothing when the user refused the certificate. `window` takes no input
    // during the check.
    static std::optional<QByteArray> confirm(QWidget* window, const QUrl& url,
                                             const QByteArray& trusted);
};

} // namespace adrelo
