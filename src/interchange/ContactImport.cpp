#include "ContactImport.h"

#include "CardMapper.h"
#include "ContactRows.h"
#include "CsvColumns.h"
#include "CsvReader.h"
#include "TextDecoder.h"
#include "VCardReader.h"

#include "store/Database.h"
#include "store/DateValue.h"
#include "store/DbError.h"
#include "store/PhotoStore.h"
#include "store/TableCursor.h"
#include "store/TableInfo.h"
#include "store/UndoJournal.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace adrelo {

namespace {

const QString kContacts = QStringLiteral("_contacts");
const QString kCategories = QStringLiteral("_categories");

struct Cancelled {};

FieldWidths widthsOf(Database& db) {
    FieldWidths widths{};
    for (int i = 0; i < kTextFieldCount; ++i)
        widths[size_t(i)] = db.fieldWidth(kContacts, ContactFields::column(Field(i)));
    return widths;
}

struct GroupTable {
    QHash<QString, int> byFolded; // folded name -> index into groups
    QList<ImportPlan::Group> groups;
    QList<bool> allWorkOnly;
    QHash<int, bool> stated; // index -> kind the file gave

    void loadExisting(Database& db) {
        if (!db.tableExists(kCategories)) return;
        TableCursor c(db);
        c.setTableName(kCategories);
        c.open();
        const int name = c.fieldIndex(QStringLiteral("Name"));
        const int business = c.fieldIndex(QStringLiteral("Business"));
        for (int row = 0; row < c.recordCount(); ++row) {
            const QString n = c.rowText(row, name);
            if (byFolded.contains(n.toCaseFolded())) continue;
            byFolded.insert(n.toCaseFolded(), int(groups.size()));
            groups << ImportPlan::Group{n, c.rowValue(row, business).toInt() != 0, false, 0};
            allWorkOnly << true;
        }
    }

    // A group that goes without contacts (our own export's group card).
    void declare(const QString& name, bool business) {
        const QString key = name.toCaseFolded();
        if (byFolded.contains(key)) return;
        byFolded.insert(key, int(groups.size()));
        groups << ImportPlan::Group{name, business, true, 0};
        allWorkOnly << business;
        stated.insert(int(groups.size() - 1), business);
    }

    // The group's name as stored, creating it when new. A kind the file
    // states wins over the guess from the contacts' fields.
    QString use(const QString& name, bool workOnly, std::optional<bool> business) {
        const QString key = name.toCaseFolded();
        auto it = byFolded.find(key);
        if (it == byFolded.end()) {
            it = byFolded.insert(key, int(groups.size()));
            groups << ImportPlan::Group{name, false, true, 0};
            allWorkOnly << true;
        }
        ImportPlan::Group& g = groups[*it];
        ++g.contacts;
        allWorkOnly[*it] = allWorkOnly[*it] && workOnly;
        if (business && g.isNew && !stated.contains(*it)) stated.insert(*it, *business);
        if (g.isNew) g.business = stated.value(*it, allWorkOnly[*it]);
        return g.name;
    }
};

QSet<QByteArray> existingIdentities(Database& db) {
    QSet<QByteArray> ids;
    TableCursor c(db);
    c.setTableName(kContacts);
    c.open();
    const ContactRows rows(c);
    ids.reserve(rows.count());
    // A contact stored with blanks around a value (before the editor
    // dropped them) is the one a file brings back without them.
    for (int row = 0; row < rows.count(); ++row) {
        ContactRecord r = rows.record(row);
        r.trimOuterBlanks();
        ids.insert(r.identity());
    }
    return ids;
}

} // namespace

int ImportPlan::newGroups() const {
    int n = 0;
    for (const Group& g : groups)
        n += g.isNew;
    return n;
}

QString ImportPlan::doneText() const {
    QString count = contacts.size() == 1
                        ? QStringLiteral("1 contact imported")
                        : QStringLiteral("%1 contacts imported").arg(contacts.size());
    QStringList into;
    for (const Group& g : groups)
        if (g.contacts > 0) into << g.name;
    if (into.size() == 1) return count + QStringLiteral(" into ") + into.front();
    if (into.size() > 1) return count + QStringLiteral(" into %1 groups").arg(into.size());
    return count;
}

QString ImportPlan::summary() const {
    QStringList lines;
    lines << (contacts.size() == 1
                  ? QStringLiteral("1 contact will be imported.")
                  : QStringLiteral("%1 contacts will be imported.").arg(contacts.size()));
    if (photos > 0)
        lines << (photos == 1 ? QStringLiteral("1 of them has a photo.")
                              : QStringLiteral("%1 of them have a photo.").arg(photos));
    for (const Group& g : groups) {
        if (g.contacts == 0 && !g.isNew) continue;
        lines << QStringLiteral("  %1: %2%3")
                     .arg(g.name)
                     .arg(g.contacts)
                     .arg(g.isNew ? (g.business ? QStringLiteral(" (new business group)")
                                                : QStringLiteral(" (new group)"))
                                  : QString());
    }
    if (duplicates > 0)
        lines << QStringLiteral("%1 exact duplicates of contacts already here will be skipped.")
                     .arg(duplicates);
    if (emptyCards > 0)
        lines << (emptyCards == 1 ? QStringLiteral("1 empty card is skipped.")
                                  : QStringLiteral("%1 empty cards are skipped.").arg(emptyCards));
    if (picturesSkipped > 0)
        lines << (picturesSkipped == 1
                      ? QStringLiteral("1 picture is not imported.")
                      : QStringLiteral("%1 pictures are not imported.").arg(picturesSkipped));
    const qsizetype files = std::count_if(problems.begin(), problems.end(),
                                          [](const auto& p) { return p.line <= 0 && !p.notice; });
    const qsizetype notices = std::count_if(problems.begin(), problems.end(),
                                            [](const ImportProblem& p) { return p.notice; });
    if (files > 0) {
        lines << (files == 1 ? QStringLiteral("1 file could not be read:")
                             : QStringLiteral("%1 files could not be read:").arg(files));
        for (const ImportProblem& p : problems)
            if (p.line <= 0 && !p.notice) lines << QStringLiteral("  ") + p.text();
    }
    if (notices > 0) {
        lines << QStringLiteral("Read, but check:");
        for (const ImportProblem& p : problems)
            if (p.notice) lines << QStringLiteral("  ") + p.text();
    }
    if (problems.size() > files + notices) {
        const qsizetype count = problems.size() - files - notices;
        lines << (count == 1 ? QStringLiteral("1 line could not be read:")
                             : QStringLiteral("%1 lines could not be read:").arg(count));
        for (const ImportProblem& p : problems)
            if (p.line > 0 && !p.notice) lines << QStringLiteral("  ") + p.text();
    }
    return lines.join(u'\n');
}

ContactImport::Format ContactImport::formatOf(const QString& path, const QByteArray& bytes) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"vcf" || suffix == u"vcard") return Format::VCard;
    if (suffix == u"csv" || suffix == u"txt" || suffix == u"tsv") return Format::Csv;
    const QString head = TextDecoder::decode(bytes.left(4096)).trimmed();
    return head.startsWith(QLatin1String("BEGIN:VCARD"), Qt::CaseInsensitive) ? Format::VCard
                                                                              : Format::Csv;
}

QList<ImportProblem> ContactImport::readCards(QByteArray bytes, const QString& fileName,
                                              Format format,
                                              const std::function<void(RawCard&&)>& sink) {
    if (TextDecoder::looksBinary(bytes))
        return {
            ImportProblem{fileName, 1, QStringLiteral("the file holds binary data, not contacts")}};
    QList<int> fallback;
    const QString text = TextDecoder::decodeLines(bytes, &fallback);
    bytes = QByteArray();
    QList<ImportProblem> notices;
    for (const int line : fallback)
        notices << ImportProblem{fileName, line, QStringLiteral("not UTF-8, read as Windows-1252"),
                                 true};
    if (format == Format::VCard) return notices + VCardReader::read(text, fileName, sink);

    const QChar delimiter = CsvReader::detectDelimiter(text);
    std::optional<CsvColumns> columns;
    QList<ImportProblem> problems =
        CsvReader::read(text, fileName, delimiter, [&](CsvReader::Row&& row) {
            if (!columns) {
                columns.emplace(row.fields);
                return;
            }
            sink(columns->card(row.fields, fileName, row.line));
        });
    if (columns && columns->knownColumns() == 0)
        problems.prepend(ImportProblem{fileName, 1,
                                       QStringLiteral("no column of the header row is a contact "
                                                      "field; every value goes to Notes")});
    if (!columns && problems.isEmpty())
        problems << ImportProblem{fileName, 1, QStringLiteral("the file is empty")};
    return notices + problems;
}

FieldWidths ContactImport::widths(Database& db) {
    return widthsOf(db);
}

ReadContacts ContactImport::read(const QStringList& files, const FieldWidths& widths,
                                 const ReadProgress& progress) {
    ReadContacts out;
    out.paths = files;
    const CardMapper mapper(widths);
    try {
        for (qsizetype n = 0; n < files.size(); ++n) {
            const QString& path = files[n];
            ReadContacts::File read;
            read.name = QFileInfo(path).fileName();
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) {
                read.problems << ImportProblem{read.name, 0,
                                               file.exists() ? file.errorString()
                                                             : QStringLiteral("file not found")};
                out.files << std::move(read);
                continue;
            }
            QByteArray bytes = file.readAll();
            const Format format = formatOf(path, bytes);
            // Lines tell how far the reading is.
            const qsizetype lines = std::max<qsizetype>(1, bytes.count('\n'));
            int cards = 0;
            const auto sink = [&](RawCard&& card) {
                if (progress && ++cards % 500 == 0 &&
                    !progress(int((n * 100 + 100 * std::min<qsizetype>(card.line, lines) / lines) /
                                  files.size())))
                    throw Cancelled{};
                read.cards << ReadContacts::Card{card.line, card.skippedPictures, mapper.map(card)};
            };
            read.problems << readCards(std::move(bytes), read.name, format, sink);
            out.files << std::move(read);
            if (progress && !progress(int((n + 1) * 100 / files.size()))) throw Cancelled{};
        }
    } catch (const Cancelled&) {
        out.cancelled = true;
    }
    return out;
}

ImportPlan ContactImport::plan(Database& db, const QStringList& files,
                               const QString& fallbackGroup) {
    return plan(db, read(files, widthsOf(db)), fallbackGroup);
}

ImportPlan ContactImport::plan(Database& db, const ReadContacts& read,
                               const QString& fallbackGroup) {
    ImportPlan plan;
    plan.files = read.paths;
    GroupTable groups;
    groups.loadExisting(db);
    // Only the book's own contacts make a duplicate: two equal contacts
    // of one file are two people.
    const QSet<QByteArray> existing = existingIdentities(db);

    for (const ReadContacts::File& file : read.files) {
        for (const ReadContacts::Card& card : file.cards) {
            ++plan.cardsRead;
            plan.picturesSkipped += card.pictures;
            CardMapper::Result r = card.result;
            if (r.groupOnly) {
                if (!r.group.isEmpty()) groups.declare(r.group, r.businessGroup.value_or(false));
                continue;
            }
            if (r.empty) {
                ++plan.emptyCards;
                continue;
            }
            if (!r.refusal.isEmpty()) {
                plan.problems << ImportProblem{file.name, card.line, r.refusal};
                continue;
            }
            const QString group = r.group.isEmpty() ? fallbackGroup : r.group;
            if (!group.isEmpty()) {
                // A group that exists under another letter case keeps its spelling.
                const auto it = groups.byFolded.constFind(group.toCaseFolded());
                r.record[Field::CategorieName] =
                    it != groups.byFolded.constEnd() ? groups.groups[*it].name : group;
            }
            if (!r.cut.isEmpty()) plan.problems << ImportProblem{file.name, card.line, r.cut, true};
            if (!r.photoNote.isEmpty())
                plan.problems << ImportProblem{file.name, card.line, r.photoNote, true};
            if (existing.contains(r.record.identity())) {
                ++plan.duplicates;
                continue;
            }
            if (!group.isEmpty())
                r.record[Field::CategorieName] = groups.use(group, r.workOnly, r.businessGroup);
            if (!r.record.photo.isNull()) ++plan.photos;
            plan.contacts << std::move(r.record);
        }
        plan.problems << file.problems;
    }
    for (const ImportPlan::Group& g : groups.groups)
        if (g.contacts > 0 || g.isNew) plan.groups << g;
    return plan;
}

bool ContactImport::write(Database& db, const ImportPlan& plan, const Progress& progress) {
    const TableInfo& info = db.tableInfo(kContacts);
    QList<int> fields;
    for (int i = 0; i < kTextFieldCount; ++i) {
        const int pos = info.fieldIndex(ContactFields::column(Field(i)));
        if (pos < 0)
            throw DbError(QStringLiteral("The contacts table has no field %1")
                              .arg(ContactFields::column(Field(i))));
        fields << pos;
    }
    fields << info.fieldIndex(fieldName(Field::Birthday));
    const TableInfo& groupInfo = db.tableInfo(kCategories);
    const QList<int> groupFields{groupInfo.fieldIndex(QStringLiteral("Name")),
                                 groupInfo.fieldIndex(QStringLiteral("Business"))};
    const int total = int(plan.contacts.size());
    PhotoStore photos(db);
    const UndoJournal::Step step(db, total == 1 ? QStringLiteral("Import 1 Contact")
                                                : QStringLiteral("Import %1 Contacts").arg(total));
    try {
        db.transaction([&] {
            for (const ImportPlan::Group& g : plan.groups)
                if (g.isNew) db.writeRow(kCategories, 0, groupFields, {g.name, g.business ? 1 : 0});
            QVariantList values;
            for (int n = 0; n < total; ++n) {
                if (progress && n % 250 == 0 && !progress(n, total)) throw Cancelled{};
                const ContactRecord& c = plan.contacts[n];
                values.clear();
                for (const QString& t : c.text)
                    values << (t.isEmpty() ? QVariant() : QVariant(t));
                values << (c.birthday ? DateValue::toStored(*c.birthday) : QVariant());
                const qint64 id = db.writeRow(kContacts, 0, fields, values);
                if (!c.photo.isNull()) photos.put(id, c.photo);
            }
            if (progress && !progress(total, total)) throw Cancelled{};
        });
    } catch (const Cancelled&) {
        return false;
    }
    return true;
}

} // namespace adrelo
