#pragma once

#include <QString>
#include <QUrl>

namespace adrelo {

// Link texts for the e-mail, web page and map commands, and their hand-over
// as URLs.
class LinkFormat {
public:
    // A page that starts with "http://" or "https://" (any case) is kept as
    // stored; anything else, other schemes included, gets "http://" in front.
    static QString FormatWebLink(const QString& text);

    // The six values, each on its own line with a blank line between.
    static QString FormatMapAddress(const QString& address1, const QString& address2,
                                    const QString& city, const QString& state, const QString& zip,
                                    const QString& country);

    // Search link of the web map for the six values. Values are inserted as
    // they stand, except & # + %, which would cut or change the query.
    static QString FormatMapLink(const QString& address1, const QString& address2,
                                 const QString& city, const QString& state, const QString& zip,
                                 const QString& country);

    // "mailto:" + the address as stored.
    static QString MailTarget(const QString& address);

    // What the user is told when the desktop has no program for the link's
    // kind (e-mail or web).
    static QString noProgramMessage(const QString& link);

    // The composed link as a valid URL: blanks and characters outside ASCII
    // are encoded, escapes already in the text are kept.
    static QUrl toUrl(const QString& link);
};

} // namespace adrelo
