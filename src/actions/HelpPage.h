#pragma once

#include <QString>
#include <QStringList>

namespace adrelo {

// The user guide that "Online Help" opens: a local page, found beside the
// program (as built) or in a share folder (as installed).
class HelpPage {
public:
    // The guide's path below any of the folders searched.
    static QString relativePath();
    // Where the guide is looked for, in order.
    static QStringList candidates(const QString& programFolder);
    // The first candidate that exists; empty when none does.
    static QString find(const QString& programFolder);
    // The file link handed to the opener.
    static QString link(const QString& path);
};

} // namespace adrelo
