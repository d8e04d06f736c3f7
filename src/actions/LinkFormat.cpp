/*
 * Turns contact data into links and messages: mailto links, web links with a default scheme, and
 * the map caption and search link from the address parts. Query values get only the characters
 * that act in a query escaped; toUrl parses the finished text tolerantly into the QUrl the opener
 * receives.
 */
#include "LinkFormat.h"

namespace adrelo {

namespace {

// CR LF twice, so the map caption's parts are set apart by an empty line.
const QString kBlankLine = QStringLiteral("\r\n\r\n");

// Only web pages are opened as stored: any other scheme (file://, ftp://,
// ...) would hand a local file or another program to the desktop.
bool hasWebScheme(const QString& text) {
    return text.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
           text.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

// Only the characters that act inside a query are escaped; the rest of the
// value goes in as typed and is encoded at the hand-over.
QString queryValue(const QString& value) {
    // Each character is handled once, so an escape is never escaped again: "50% & up" becomes
    // "50%25 %26 up".
    QString out;
    out.reserve(value.size());
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '%':
            out += QLatin1String("%25");
            break;
        case '&':
            out += QLatin1String("%26");
            break;
        case '#':
            out += QLatin1String("%23");
            break;
        case '+':
            out += QLatin1String("%2B");
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace

// Mail links get a message that does not repeat the link; any other link is named in the message.
QString LinkFormat::noProgramMessage(const QString& link) {
    if (link.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive))
        return QStringLiteral(
            "No program is set up to open e-mail links, so the e-mail cannot be "
            "written.\nChoose a default e-mail program in your desktop's settings.");
    return QStringLiteral("No program is set up to open web links, so \"%1\" cannot be shown.\n"
                          "Choose a default web browser in your desktop's settings.")
        .arg(link);
}

QString LinkFormat::FormatWebLink(const QString& text) {
    if (hasWebScheme(text)) return text;
    return QStringLiteral("http://") + text;
}

// Empty parts still count, so a missing part leaves blank lines in a row.
QString LinkFormat::FormatMapAddress(const QString& address1, const QString& address2,
                                     const QString& city, const QString& state, const QString& zip,
                                     const QString& country) {
    return QStringList{address1, address2, city, state, zip, country}.join(kBlankLine);
}

// A space stands between the two address lines, " +" before the city, and a plus after each later
// part; since a plus reads as a space in a query, a literal '+' in a value is escaped. Example: "1
// Main St", "" and "Town" start the query as "1 Main St  +Town+".
QString LinkFormat::FormatMapLink(const QString& address1, const QString& address2,
                                  const QString& city, const QString& state, const QString& zip,
                                  const QString& country) {
    return QStringLiteral("http://maps.google.com/maps?q=") + queryValue(address1) +
           QLatin1Char(' ') + queryValue(address2) + QStringLiteral(" +") + queryValue(city) +
           QLatin1Char('+') + queryValue(state) + QLatin1Char('+') + queryValue(zip) +
           QLatin1Char('+') + queryValue(country) + QLatin1Char('+') + QStringLiteral("&ie=UTF-8");
}

// The address goes in as stored, without escaping; an empty address gives only "mailto:".
QString LinkFormat::MailTarget(const QString& address) {
    return QStringLiteral("mailto:") + address;
}

// TolerantMode accepts common mistakes such as unencoded spaces, so map links with spaces still
// parse.
QUrl LinkFormat::toUrl(const QString& link) {
    return QUrl(link, QUrl::TolerantMode);
}

} // namespace adrelo
