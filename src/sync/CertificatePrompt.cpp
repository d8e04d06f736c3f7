/*
 * Decides what certificate an account keeps before it is saved. checkWhileWaiting runs one
 * handshake through CertificateProbe while the window is disabled, and confirm maps the outcome:
 * nothing needed, the current trust kept, or an untrusted certificate shown with its fingerprint
 * for a yes or no. A refusal gives std::nullopt.
 */
#include "CertificatePrompt.h"

#include "CertificateTrust.h"
#include "widgets/MessageBoxes.h"

#include <QGuiApplication>
#include <QWidget>

namespace adrelo {

namespace {

// The handshake takes a moment: the window paints but takes no input.
CertificateCheck checkWhileWaiting(QWidget* window, const QUrl& url, const QByteArray& trusted) {
    // Built before the check and destroyed after it, so the cursor and the window come back even
    // if the check throws.
    struct Busy {
        QWidget* w;
        explicit Busy(QWidget* window) : w(window) {
            w->setEnabled(false);
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        }
        ~Busy() {
            QGuiApplication::restoreOverrideCursor();
            w->setEnabled(true);
        }
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;
    } busy(window);
    return CertificateProbe::check(url, trusted);
}

} // namespace

std::optional<QByteArray> CertificatePrompt::confirm(QWidget* window, const QUrl& url,
                                                     const QByteArray& trusted) {
    const CertificateCheck check = checkWhileWaiting(window, url, trusted);
    switch (check.outcome) {
    case CertificateCheck::Valid:
        // An empty digest means the account needs no trusted certificate, and any earlier one is
        // dropped.
        return QByteArray();
    case CertificateCheck::Trusted:
    case CertificateCheck::Unreachable: // the sync checks it again
        return trusted;
    case CertificateCheck::Untrusted:
        break;
    }
    const QString text =
        CertificateTrust::untrusted(check.host, check.reasons, trusted) +
        QStringLiteral("\n\nSHA-256 fingerprint:\n%1\n\nTrust it only if it is the fingerprint "
                       "your server shows (its administrator can tell you). Trust this "
                       "certificate for this account only? With No, the account is not saved.")
            .arg(CertificateTrust::fingerprintText(check.sha256));
    // Defaults to No, so a stray Enter does not trust the certificate.
    if (!MessageBoxes::yesNo(window, text, MessageBoxes::DefaultNo)) return std::nullopt;
    return check.sha256;
}

} // namespace adrelo
