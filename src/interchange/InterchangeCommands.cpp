/*
 * Runs the import and export commands. Import chooses files (through the chooser set by
 * setChooser, else the Qt dialogs) and reads them on a worker thread behind a progress dialog. The
 * import dialog then previews a plan and its merge matches, and the plan is written behind a
 * second, cancellable progress dialog, through ImportMerge when the dialog gives matches and
 * through ContactImport otherwise. Export asks the export dialog for scope and format, proposes a
 * file name, collects that scope's contacts, attaches photos for formats other than CSV and writes
 * the file. Both return a status line on success and nullopt whenever a step is cancelled; a
 * reading exception is rethrown on the calling thread.
 */
#include "InterchangeCommands.h"

#include "ContactExport.h"
#include "ContactImport.h"
#include "ContactRows.h"
#include "ExportDialog.h"
#include "ImportDialog.h"
#include "ImportMerge.h"

#include "contacts/GroupList.h"
#include "store/Database.h"
#include "store/DesktopFolder.h"
#include "store/PhotoStore.h"
#include "store/TableCursor.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QProgressDialog>
#include <QSet>
#include <QTimer>

#include <atomic>
#include <exception>
#include <thread>

namespace adrelo {

namespace {

// A function-local static, built on first use; setChooser replaces it, and an empty one makes
// choose() fall back to the Qt dialogs.
InterchangeCommands::Chooser& chooser() {
    static InterchangeCommands::Chooser instance;
    return instance;
}

// The desktop folder when DesktopFolder finds one, else the home folder.
QString startFolder() {
    const QString desktop = DesktopFolder::resolve();
    return desktop.isEmpty() ? QDir::homePath() : desktop;
}

// An open request gives any number of paths and starts in startFolder(). A save request gives at
// most one path and starts at request.proposedPath. An empty list means the dialog was cancelled.
QStringList choose(QWidget* parent, const InterchangeCommands::FileRequest& request) {
    if (chooser()) return chooser()(request);
    if (!request.save)
        return QFileDialog::getOpenFileNames(parent, request.caption, startFolder(),
                                             request.filter);
    // The save dialog asks before it replaces a file that exists.
    const QString path =
        QFileDialog::getSaveFileName(parent, request.caption, request.proposedPath, request.filter);
    return path.isEmpty() ? QStringList() : QStringList{path};
}

// Reuses a dialog of this type that is already a direct child of parent, so every command with the
// same parent gets the same instance; otherwise a new one is created with parent as its Qt parent.
template <typename Dialog> Dialog& dialogOf(QWidget* parent) {
    if (parent)
        if (auto* found = parent->findChild<Dialog*>(QString(), Qt::FindDirectChildrenOnly))
            return *found;
    return *new Dialog(parent);
}

// With merges given, matched contacts go through ImportMerge::write, else every contact goes
// through ContactImport::write; both return false when Cancel was pressed.
bool writeWithProgress(QWidget* parent, Database& db, const ImportPlan& plan,
                       const std::optional<ImportMatches>& merges) {
    // The range is the plan's contact count, so the done count the writer reports maps straight
    // onto the bar.
    QProgressDialog progress(QStringLiteral("Importing contacts…"), QStringLiteral("Cancel"), 0,
                             int(plan.contacts.size()), parent);
    progress.setObjectName(QStringLiteral("ImportProgress"));
    progress.setWindowTitle(QStringLiteral("Import Contacts"));
    progress.setWindowModality(Qt::WindowModal);
    // Shows up only after half a second, so a short import never opens the dialog.
    progress.setMinimumDuration(500);
    // Keeps the dialog from resetting itself when the last contact is reached.
    progress.setAutoReset(false);
    // The writer calls this after each contact. processEvents lets the dialog repaint and take a
    // Cancel click, and the return value tells the writer whether to go on.
    const auto tell = [&](int done, int) {
        progress.setValue(done);
        QCoreApplication::processEvents();
        return !progress.wasCanceled();
    };
    return merges ? ImportMerge::write(db, plan, *merges, tell)
                  : ContactImport::write(db, plan, tell);
}

// Reads the files on a thread of their own: the window keeps drawing, and
// shows how far the reading is with a Cancel button.
std::optional<ReadContacts> readWithProgress(QWidget* parent, const QStringList& files,
                                             Database& db) {
    // The field widths are read from the database here, on the GUI thread, so the worker only sees
    // the files and these widths.
    const FieldWidths widths = ContactImport::widths(db);
    // Shared by both threads: the worker writes percent and done, and the GUI thread writes
    // cancel.
    std::atomic<int> percent{0};
    std::atomic<bool> cancel{false};
    std::atomic<bool> done{false};
    ReadContacts read;
    std::exception_ptr failure;
    // Everything is captured by reference; the join below keeps read, failure and the atomics
    // alive until the worker ends.
    std::thread worker([&] {
        try {
            read = ContactImport::read(files, widths, [&](int p) {
                percent = p;
                return !cancel;
            });
        } catch (...) {
            // An exception cannot cross threads; it is stored and rethrown after the join.
            failure = std::current_exception();
        }
        done = true;
    });
    QProgressDialog progress(QStringLiteral("Reading contacts…"), QStringLiteral("Cancel"), 0, 100,
                             parent);
    progress.setObjectName(QStringLiteral("ReadProgress"));
    progress.setWindowTitle(QStringLiteral("Import Contacts"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(300);
    progress.setAutoReset(false);
    // A local event loop keeps the window responsive while the worker reads. Every 30 ms the timer
    // copies percent to the bar, passes Cancel on and quits the loop once done is set.
    QEventLoop loop;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        progress.setValue(percent);
        if (progress.wasCanceled()) cancel = true;
        if (done) loop.quit();
    });
    tick.start(30);
    loop.exec();
    // The loop only quits after done is set, so the worker is already finishing when this joins.
    worker.join();
    if (failure) std::rethrow_exception(failure);
    // The reader stopped on request, or Cancel came after reading finished; either way nothing is
    // imported.
    if (read.cancelled || cancel) return std::nullopt;
    return read;
}

} // namespace

void InterchangeCommands::setChooser(Chooser c) {
    chooser() = std::move(c);
}

std::optional<QString> InterchangeCommands::importContacts(QWidget* parent, Database& db,
                                                           const GroupList& groups,
                                                           const QString& activeGroup,
                                                           const QStringList& given) {
    // Files given by the caller skip the file dialog entirely.
    const QStringList files =
        !given.isEmpty()
            ? given
            : choose(parent,
                     {false, QStringLiteral("Import Contacts"),
                      QStringLiteral("Contacts (*.vcf *.vcard *.csv);;vCard (*.vcf *.vcard);;"
                                     "CSV (*.csv *.txt);;All files (*)"),
                      QString()});
    // No file chosen: the user cancelled.
    if (files.isEmpty()) return std::nullopt;
    const std::optional<ReadContacts> read = readWithProgress(parent, files, db);
    if (!read) return std::nullopt;
    // The import dialog gets two callbacks that both use db: one builds a plan from the read
    // contacts for a fallback group, the other finds the book contacts each planned contact looks
    // like.
    auto& dialog = dialogOf<ImportDialog>(parent);
    // Another group in the preview plans again from what was read.
    const auto plan = dialog.confirm(
        [&](const QString& fallback) { return ContactImport::plan(db, *read, fallback); },
        groups.names(), activeGroup,
        [&](const ImportPlan& first) { return ImportMerge::find(db, first.contacts); });
    // When dialog.merges() holds no value, every contact is added through ContactImport; a false
    // return from the writer means cancelled.
    if (!plan || !writeWithProgress(parent, db, *plan, dialog.merges())) return std::nullopt;
    return plan->doneText();
}

namespace {

// Every group goes with the whole book; with part of it, only the groups
// of the contacts that go.
QList<ExportGroup> groupsToExport(Database& db, const QList<StoredContact>& contacts,
                                  ExportDialog::Scope scope) {
    // Group names are compared case-folded, so "Friends" and "friends" count as the same group.
    QList<ExportGroup> groups = ContactExport::groupsOf(db);
    if (scope == ExportDialog::Scope::All) return groups;
    QSet<QString> used;
    for (const StoredContact& c : contacts)
        used.insert(c.record[Field::CategorieName].toCaseFolded());
    groups.removeIf([&](const ExportGroup& g) { return !used.contains(g.name.toCaseFolded()); });
    return groups;
}

} // namespace

std::optional<QString> InterchangeCommands::exportContacts(QWidget* parent, Database& db,
                                                           const TableCursor& shown,
                                                           const QString& activeGroup) {
    // A cursor over the whole contacts table, used for the All and Group scopes and for the total
    // offered in the dialog.
    TableCursor all(db);
    all.setTableName(QStringLiteral("_contacts"));
    all.setIndexName(QStringLiteral("ParNom"));
    all.open();
    auto& dialog = dialogOf<ExportDialog>(parent);
    const auto choice = dialog.choose(activeGroup, shown.recordCount(), all.recordCount());
    if (!choice) return std::nullopt;

    const QString suffix = ContactExport::fileSuffix(choice->format);
    const QString name =
        choice->scope == ExportDialog::Scope::Group
            ? activeGroup
            : QStringLiteral("Contacts_%1")
                  .arg(QDate::currentDate().toString(QStringLiteral("yyyy_MM_dd")));
    const QString filter =
        suffix == u"csv" ? QStringLiteral("CSV (*.csv)") : QStringLiteral("vCard (*.vcf)");
    // Slashes, backslashes and colons would turn the proposed name into a path; they become
    // underscores, so group "A/B" proposes "A_B.vcf".
    QString safeName = name;
    for (QChar& c : safeName)
        if (c == u'/' || c == u'\\' || c == u':') c = u'_';
    const QStringList target = choose(parent, {true, QStringLiteral("Export Contacts"), filter,
                                               startFolder() + u'/' + safeName + u'.' + suffix});
    if (target.isEmpty()) return std::nullopt;

    QList<StoredContact> contacts;
    if (choice->scope == ExportDialog::Scope::Shown) {
        contacts = ContactRows(shown).collect();
    } else if (choice->scope == ExportDialog::Scope::Group) {
        // The Group scope filters the whole book by case-folded group name, not the rows currently
        // shown.
        const QString folded = activeGroup.toCaseFolded();
        contacts = ContactRows(all).collect([&](const ContactRecord& r) {
            return r[Field::CategorieName].toCaseFolded() == folded;
        });
    } else {
        contacts = ContactRows(all).collect();
    }
    // The wait cursor is restored on both paths; the catch restores it before rethrowing.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // CSV carries no photos, so photos are loaded only for the other formats and matched by
        // contact id; a contact without one gets a default-constructed ContactPhoto from value().
        if (choice->format != ContactExport::Format::Csv) {
            const QHash<qint64, ContactPhoto> photos = PhotoStore(db).all();
            for (StoredContact& c : contacts)
                c.record.photo = photos.value(c.id);
        }
        ContactExport::writeFile(target.front(), contacts, choice->format,
                                 groupsToExport(db, contacts, choice->scope));
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    // The singular is used only for exactly one; three contacts give "3 contacts exported to "
    // plus the target's file name.
    const QString count = contacts.size() == 1
                              ? QStringLiteral("1 contact exported")
                              : QStringLiteral("%1 contacts exported").arg(contacts.size());
    return count + QStringLiteral(" to ") + QFileInfo(target.front()).fileName();
}

} // namespace adrelo
