#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

namespace adrelo {

class Database;
class GroupList;
class TableCursor;

// "Import Contacts…" and "Export Contacts…": the file choice, the preview,
// the progress with Cancel, and the export's choice of contacts and format.
class InterchangeCommands {
public:
    struct FileRequest {
        bool save = false;
        QString caption;
        QString filter;
        QString proposedPath; // save only
    };
    // Returns the chosen files (none: cancelled). Tests put their own choice
    // here instead of the real dialogs.
    using Chooser = std::function<QStringList(const FileRequest&)>;
    // An empty chooser restores the real dialogs.
    static void setChooser(Chooser chooser);

    // Reads the chosen files, shows what will happen and writes it when
    // confirmed. When contacts were written, a line that says so: the caller
    // then shows them. With `files` given, those are read and no file dialog
    // opens. The groups offered for contacts without one are the list's.
    static std::optional<QString> importContacts(QWidget* parent, Database& db,
                                                 const GroupList& groups,
                                                 const QString& activeGroup,
                                                 const QStringList& files = {});

    // Writes all contacts, the active group's or those `shown` lists; a line
    // that says so when a file was written.
    static std::optional<QString> exportContacts(QWidget* parent, Database& db,
                                                 const TableCursor& shown,
                                                 const QString& activeGroup);
};

} // namespace adrelo
