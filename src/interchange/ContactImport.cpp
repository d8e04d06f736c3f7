/*
 * Reads contact files (vCard, or CSV with a header row) into mapped cards, plans an import against
 * the book, and writes that plan. readFiles opens each file and picks its format. A large UTF-8
 * file goes to PieceReader, which reads pieces on up to four threads and falls back to one read
 * from the first piece that reports a problem; any other file goes whole through readCards. Cards
 * go to a sink: read() keeps them per file, while plan() feeds them straight to Planner, which
 * skips empty cards, refusals and duplicates of the book's contacts and assigns groups through
 * GroupTable. write() stores new groups and contacts in one transaction under one undo step.
 * Cancelling travels internally as a thrown Cancelled.
 */
#include "ContactImport.h"

#include "CardMapper.h"
#include "ContactRows.h"
#include "CsvColumns.h"
#include "CsvReader.h"
#include "FilePieces.h"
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
#include <QScopeGuard>
#include <QSet>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace adrelo {

namespace {

const QString kContacts = QStringLiteral("_contacts");
const QString kCategories = QStringLiteral("_categories");

// Thrown by progress checks to leave nested readers and loops at once; readFiles and write catch
// it and turn it into their return value.
struct Cancelled {};

// Bytes per piece when a file is read on several threads; a file of less
// than two pieces is read in one go.
std::atomic<qsizetype> g_pieceSize{qsizetype(1) << 19};

// Looks up the stored width of every text field of the contacts table, indexed by Field number;
// readFiles gives them to the CardMapper.
FieldWidths widthsOf(Database& db) {
    FieldWidths widths{};
    for (int i = 0; i < kTextFieldCount; ++i)
        widths[size_t(i)] = db.fieldWidth(kContacts, ContactFields::column(Field(i)));
    return widths;
}

// Groups keyed by case-folded name, so "Work" and "work" are one group. groups and allWorkOnly
// share indices; byFolded and stated point into them.
struct GroupTable {
    QHash<QString, int> byFolded; // folded name -> index into groups
    QList<ImportPlan::Group> groups;
    QList<bool> allWorkOnly;
    QHash<int, bool> stated; // index -> kind the file gave

    // Existing groups come in with their stored business flag and isNew false. A later row whose
    // name folds to one already loaded is skipped, so the first row wins.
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
        // A name already known, from the book or an earlier card, is left as it is. The kind is
        // recorded as stated, so later contacts' fields cannot override it.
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
        // Counts one more contact for the group. Only a new group's kind is decided here; an
        // existing group keeps its stored kind.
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
        // Only the first kind a file states for a new group is kept; later statements are ignored.
        if (business && g.isNew && !stated.contains(*it)) stated.insert(*it, *business);
        // Recomputed on every use, so the guess follows all contacts so far. For example, a new
        // group gets a work-only contact, then one that is not: allWorkOnly becomes false and the
        // group is private, unless a kind was stated.
        if (g.isNew) g.business = stated.value(*it, allWorkOnly[*it]);
        return g.name;
    }
};

// Builds the set of identity keys of every stored contact; Planner counts a card whose identity is
// in this set as an exact duplicate.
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

// Each bool adds 0 or 1, so this counts the groups the import will create.
int ImportPlan::newGroups() const {
    int n = 0;
    for (const Group& g : groups)
        n += g.isNew;
    return n;
}

// Example: 3 contacts all going into "Family" give "3 contacts imported into Family"; spread over
// two groups they give "3 contacts imported into 2 groups". New groups without contacts are not
// counted.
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

// Builds the text shown before importing, one statement per line, with indented lines listing
// groups and problems.
QString ImportPlan::summary() const {
    QStringList lines;
    lines << (contacts.size() == 1
                  ? QStringLiteral("1 contact will be imported.")
                  : QStringLiteral("%1 contacts will be imported.").arg(contacts.size()));
    if (photos > 0)
        lines << (photos == 1 ? QStringLiteral("1 of them has a photo.")
                              : QStringLiteral("%1 of them have a photo.").arg(photos));
    for (const Group& g : groups) {
        // An existing group that receives nothing is left out; a new group is listed even with 0
        // contacts, as a declared empty group is.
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
    // The remainder after files and notices is exactly the problems with a line above 0 that are
    // not notices.
    if (problems.size() > files + notices) {
        const qsizetype count = problems.size() - files - notices;
        lines << (count == 1 ? QStringLiteral("1 line could not be read:")
                             : QStringLiteral("%1 lines could not be read:").arg(count));
        for (const ImportProblem& p : problems)
            if (p.line > 0 && !p.notice) lines << QStringLiteral("  ") + p.text();
    }
    return lines.join(u'\n');
}

// The suffix decides first. Otherwise the first 4096 bytes are decoded and trimmed: "contacts.dat"
// beginning with "begin:vcard" reads as vCard, anything else as CSV.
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
    // A binary file yields this one problem and no cards.
    if (TextDecoder::looksBinary(bytes))
        return {
            ImportProblem{fileName, 1, QStringLiteral("the file holds binary data, not contacts")}};
    QList<int> fallback;
    // fallback receives the lines that were not UTF-8; each becomes a notice rather than an error.
    const QString text = TextDecoder::decodeLines(bytes, &fallback);
    // bytes was taken by value and readFiles moves its buffer in, so clearing it frees the raw
    // bytes while the decoded text is parsed.
    bytes = QByteArray();
    QList<ImportProblem> notices;
    for (const int line : fallback)
        notices << ImportProblem{fileName, line, QStringLiteral("not UTF-8, read as Windows-1252"),
                                 true};
    if (format == Format::VCard) return notices + VCardReader::read(text, fileName, sink);

    // The first CSV row becomes the header that maps columns to fields; each later row is turned
    // into a card by it.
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
    // A header is known but none of its columns maps to a field.
    if (columns && columns->knownColumns() == 0)
        problems.prepend(ImportProblem{fileName, 1,
                                       QStringLiteral("no column of the header row is a contact "
                                                      "field; every value goes to Notes")});
    // No row was read and the reader reported nothing.
    if (!columns && problems.isEmpty())
        problems << ImportProblem{fileName, 1, QStringLiteral("the file is empty")};
    return notices + problems;
}

// Applies to later reads only; it is clamped to at least 1 byte. Because the value is atomic, a
// write and a read on different threads do not race.
void ContactImport::setPieceSize(qsizetype bytes) {
    g_pieceSize = std::max<qsizetype>(1, bytes);
}

FieldWidths ContactImport::widths(Database& db) {
    return widthsOf(db);
}

namespace {

using CardSink = std::function<void(const QString& fileName, ReadContacts::Card&&)>;

// The outcome of one piece. failure keeps an exception thrown on a helper thread, so the
// handing-on loop can rethrow it in file order.
struct PieceRead {
    QList<ReadContacts::Card> cards;
    QList<ImportProblem> problems;
    std::exception_ptr failure;
};

// Reads a large valid UTF-8 file in pieces, several at once, and hands on
// the cards in file order. A piece that reports any problem may have been
// cut where the reader was not at rest (inside a card, a quoted field or an
// agent), so the file is read on from that piece's start in one go: a file
// that reads cleanly is read in parallel, any other exactly as before.
class PieceReader {
public:
    using Percent = std::function<bool(qsizetype byte)>;

    // Holds the bytes and the mapper by reference; both must outlive the reader. textStart is past
    // any byte order mark.
    PieceReader(const QByteArray& bytes, qsizetype textStart, ContactImport::Format format,
                const QString& fileName, const CardMapper& mapper)
        : m_bytes(bytes), m_start(textStart), m_format(format), m_file(fileName), m_mapper(mapper) {
    }

    // The file's problems; throws Cancelled when `percent` says so.
    QList<ImportProblem> run(const Percent& percent,
                             const std::function<void(ReadContacts::Card&&)>& onCard) {
        // The delimiter is detected from the header row alone, then pieces are cut with it so no
        // cut falls inside a CSV record.
        if (m_format == ContactImport::Format::Csv) {
            const qsizetype end = FilePieces::headerEnd(m_bytes, m_start);
            m_delimiter = CsvReader::detectDelimiter(
                QString::fromUtf8(m_bytes.constData() + m_start, end - m_start));
            m_pieces = FilePieces::csv(m_bytes, m_start, g_pieceSize, char(m_delimiter.unicode()));
        } else {
            m_pieces = FilePieces::vcard(m_bytes, m_start, g_pieceSize);
        }
        QList<ImportProblem> problems;
        qsizetype next = 0;
        // The header row is read first, alone: the other rows need it.
        for (; next < m_pieces.size() && m_format == ContactImport::Format::Csv && !m_columns;
             ++next) {
            PieceRead read = readPiece(m_pieces[next]);
            if (!read.problems.isEmpty()) {
                // Read again from its start: the header row too, if it was in it.
                m_columns.reset();
                // The header may have been cut, so it is forgotten and read again from this
                // piece's start, together with the rest of the file.
                return finish(readRest(next, percent, onCard));
            }
            for (ReadContacts::Card& card : read.cards)
                onCard(std::move(card));
            // Progress is the byte where the piece ends.
            if (!percent(m_pieces[next].to)) throw Cancelled{};
        }
        // For vCard every piece is read in parallel; for CSV, those after the header's piece.
        if (next < m_pieces.size()) problems = readInParallel(next, percent, onCard);
        return finish(problems);
    }

private:
    // Adds the same header and empty-file problems that readCards gives, so a read in pieces
    // reports like a read in one go.
    QList<ImportProblem> finish(QList<ImportProblem> problems) const {
        if (m_format != ContactImport::Format::Csv) return problems;
        if (m_columns && m_columns->knownColumns() == 0)
            problems.prepend(ImportProblem{m_file, 1,
                                           QStringLiteral("no column of the header row is a "
                                                          "contact field; every value goes to "
                                                          "Notes")});
        if (!m_columns && problems.isEmpty())
            problems << ImportProblem{m_file, 1, QStringLiteral("the file is empty")};
        return problems;
    }

    // Reads one piece; lines counted from its first line in the file.
    PieceRead readPiece(const FilePiece& piece) const {
        PieceRead out;
        readText(
            piece.from, piece.to, piece.firstLine,
            [&](ReadContacts::Card&& card) { out.cards << std::move(card); }, out.problems);
        return out;
    }

    void readText(qsizetype from, qsizetype to, int firstLine,
                  const std::function<void(ReadContacts::Card&&)>& onCard,
                  QList<ImportProblem>& problems) const {
        // Decodes just this piece's bytes.
        QString text = QString::fromUtf8(m_bytes.constData() + from, to - from);
        // fromUtf8 drops a byte order mark at the start; inside the file
        // it is a character like any other, as a reading in one go has it.
        if (QByteArrayView(m_bytes.constData() + from, to - from).startsWith("\xEF\xBB\xBF"))
            text.prepend(QChar(0xFEFF));
        const int shift = firstLine - 1;
        QList<ImportProblem> read;
        if (m_format == ContactImport::Format::VCard) {
            read = VCardReader::read(text, m_file, [&](RawCard&& card) {
                card.line += shift;
                for (CardProperty& p : card.properties)
                    p.line += shift;
                // Mapping happens here, on the thread that read the piece, so helpers share the
                // mapping work.
                onCard(ReadContacts::Card{card.line, card.skippedPictures, m_mapper.map(card)});
            });
        } else {
            read = CsvReader::read(text, m_file, m_delimiter, [&](CsvReader::Row&& row) {
                row.line += shift;
                // Only the calling thread reads before the header is known.
                if (!m_columns) {
                    m_columns.emplace(row.fields);
                    return;
                }
                const RawCard card = m_columns->card(row.fields, m_file, row.line);
                onCard(ReadContacts::Card{card.line, card.skippedPictures, m_mapper.map(card)});
            });
        }
        for (ImportProblem& p : read)
            if (p.line > 0) p.line += shift;
        problems << read;
    }

    // From piece `first` to the end in one go, on the calling thread.
    QList<ImportProblem> readRest(qsizetype first, const Percent& percent,
                                  const std::function<void(ReadContacts::Card&&)>& onCard) const {
        // Reads from the piece's start to the end of the file, not just the piece.
        QList<ImportProblem> problems;
        const FilePiece& piece = m_pieces[first];
        qsizetype lines = 0;
        const qsizetype total = std::max<qsizetype>(1, m_bytes.count('\n'));
        int cards = 0;
        readText(
            piece.from, m_bytes.size(), piece.firstLine,
            [&](ReadContacts::Card&& card) {
                lines = card.line;
                // Only every 500th card checks progress, keeping the callback off the per-card
                // path.
                if (++cards % 500 == 0 && !percent(m_bytes.size() * std::min(lines, total) / total))
                    throw Cancelled{};
                onCard(std::move(card));
            },
            problems);
        return problems;
    }

    QList<ImportProblem> readInParallel(qsizetype first, const Percent& percent,
                                        const std::function<void(ReadContacts::Card&&)>& onCard);

    const QByteArray& m_bytes;
    qsizetype m_start;
    ContactImport::Format m_format;
    QString m_file;
    const CardMapper& m_mapper;
    QChar m_delimiter;
    QList<FilePiece> m_pieces;
    mutable std::optional<CsvColumns> m_columns;
};

QList<ImportProblem>
PieceReader::readInParallel(qsizetype first, const Percent& percent,
                            const std::function<void(ReadContacts::Card&&)>& onCard) {
    // One slot per piece holds its result until it is handed on. claimed and taken are shared
    // under lock.
    const qsizetype count = m_pieces.size();
    std::mutex lock;
    std::condition_variable changed;
    std::vector<std::optional<PieceRead>> done(static_cast<size_t>(count));
    qsizetype claimed = first; // the next piece nobody reads yet
    qsizetype taken = first;   // the next piece to hand on
    bool stop = false;
    // Pieces read but not handed on are held: a few per thread at most.
    const int threads = std::clamp(QThread::idealThreadCount(), 1, 4);
    // Pieces may be claimed only up to taken + ahead - 1: with 4 threads and taken at 10, pieces
    // 10 to 17. This bounds the results held in memory.
    const qsizetype ahead = 2 * threads;

    // Claims the next piece that may be read now, or -1.
    const auto claim = [&]() -> qsizetype {
        if (stop || claimed >= count || claimed >= taken + ahead) return -1;
        return claimed++;
    };
    // The lock is released during the read so others can claim and hand on. It is taken again to
    // store the result and wake every waiter.
    const auto readOne = [&](qsizetype i, std::unique_lock<std::mutex>& held) {
        held.unlock();
        PieceRead read;
        try {
            read = readPiece(m_pieces[i]);
        } catch (...) {
            read.failure = std::current_exception();
        }
        held.lock();
        done[size_t(i)] = std::move(read);
        changed.notify_all();
    };
    std::vector<std::thread> helpers;
    const auto stopHelpers = [&] {
        {
            const std::lock_guard<std::mutex> guard(lock);
            stop = true;
        }
        changed.notify_all();
        for (std::thread& t : helpers)
            t.join();
        helpers.clear();
    };
    // Cancelling or a failure leaves by an exception: the threads end first.
    const auto joinAtEnd = qScopeGuard(stopHelpers);
    // threads - 1 helpers are started; the calling thread reads too.
    for (int t = 1; t < threads; ++t) {
        try {
            helpers.emplace_back([&] {
                std::unique_lock<std::mutex> held(lock);
                for (;;) {
                    changed.wait(
                        held, [&] { return stop || claimed >= count || claimed < taken + ahead; });
                    const qsizetype i = claim();
                    if (i < 0) return;
                    readOne(i, held);
                }
            });
        } catch (const std::system_error&) {
            // If a thread cannot be started, the threads already running and the calling thread
            // read everything.
            break; // no more threads: the calling one reads the rest
        }
    }

    // Hands pieces on strictly in file order. While waiting for piece i, the calling thread reads
    // any piece it can claim, piece i itself if nobody has it.
    for (qsizetype i = first; i < count; ++i) {
        PieceRead read;
        {
            std::unique_lock<std::mutex> held(lock);
            while (!done[size_t(i)]) {
                const qsizetype mine = claim();
                if (mine >= 0)
                    readOne(mine, held);
                else
                    changed.wait(held);
            }
            read = std::move(*done[size_t(i)]);
            done[size_t(i)].reset();
            // Moving taken widens the claim window; the notify below wakes helpers waiting for
            // room.
            taken = i + 1;
        }
        changed.notify_all();
        // A failure surfaces in file order; the guard joins the helpers before the exception
        // leaves.
        if (read.failure) std::rethrow_exception(read.failure);
        // A problem means the piece may have been cut badly. Helpers stop, results of later pieces
        // are dropped, and the file is read in one go from this piece's start. Cards of earlier
        // pieces are already handed on.
        if (!read.problems.isEmpty()) {
            stopHelpers();
            return readRest(i, percent, onCard);
        }
        for (ReadContacts::Card& card : read.cards)
            onCard(std::move(card));
        if (!percent(m_pieces[i].to)) throw Cancelled{};
    }
    return {};
}

// Reads the files one after the other, handing on each mapped card and
// then the file with its problems (without cards). True when cancelled.
bool readFiles(const QStringList& files, const FieldWidths& widths,
               const ContactImport::ReadProgress& progress, const CardSink& onCard,
               const std::function<void(ReadContacts::File&&)>& onFile) {
    // One mapper, built from the field widths, serves every file.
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
                onFile(std::move(read));
                continue;
            }
            QByteArray bytes = file.readAll();
            const ContactImport::Format format = ContactImport::formatOf(path, bytes);
            // Overall percent over all files: the second of 4 files (n = 1) half read gives (100 +
            // 50) / 4 = 37. With no callback it never cancels.
            const auto tell = [&](qsizetype done, qsizetype total) {
                return !progress || progress(int((n * 100 + 100 * done / total) / files.size()));
            };
            // A large file that is UTF-8 throughout is read in pieces. The
            // check reads every byte: once.
            if (bytes.size() >= 2 * g_pieceSize &&
                TextDecoder::detect(bytes) == TextDecoder::Encoding::Utf8 &&
                !TextDecoder::looksBinary(bytes, TextDecoder::Encoding::Utf8)) {
                // Skips a UTF-8 byte order mark at the file's start.
                const qsizetype start = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
                PieceReader pieces(bytes, start, format, read.name, mapper);
                read.problems << pieces.run(
                    [&](qsizetype byte) { return tell(byte, bytes.size()); },
                    [&](ReadContacts::Card&& card) { onCard(read.name, std::move(card)); });
            } else {
                // Lines tell how far the reading is.
                const qsizetype lines = std::max<qsizetype>(1, bytes.count('\n'));
                int cards = 0;
                const auto sink = [&](RawCard&& card) {
                    // Only every 500th card checks progress, by line count.
                    if (++cards % 500 == 0 && !tell(std::min<qsizetype>(card.line, lines), lines))
                        throw Cancelled{};
                    onCard(read.name,
                           ReadContacts::Card{card.line, card.skippedPictures, mapper.map(card)});
                };
                read.problems << ContactImport::readCards(std::move(bytes), read.name, format,
                                                          sink);
            }
            onFile(std::move(read));
            // Progress is checked again after each file, so cancelling between files is noticed
            // too.
            if (progress && !progress(int((n + 1) * 100 / files.size()))) throw Cancelled{};
        }
    } catch (const Cancelled&) {
        return true;
    }
    return false;
}

// Compares cards with the book one at a time, in the order read.
class Planner {
public:
    // Loads the book's groups and contact identities once; every card is compared with these.
    Planner(Database& db, const QStringList& paths, const QString& fallbackGroup)
        : m_fallback(fallbackGroup) {
        m_plan.files = paths;
        m_groups.loadExisting(db);
        // Only the book's own contacts make a duplicate: two equal contacts
        // of one file are two people.
        m_existing = existingIdentities(db);
    }

    // The order matters: group-only cards, then empty cards, then refusals are dropped before any
    // group spelling, notice or duplicate check.
    void add(const QString& fileName, CardMapper::Result r, int line, int pictures) {
        ++m_plan.cardsRead;
        m_plan.picturesSkipped += pictures;
        if (r.groupOnly) {
            // A group-only card counts as read but is no contact; it just declares its group,
            // private unless it says otherwise.
            if (!r.group.isEmpty()) m_groups.declare(r.group, r.businessGroup.value_or(false));
            return;
        }
        if (r.empty) {
            ++m_plan.emptyCards;
            return;
        }
        if (!r.refusal.isEmpty()) {
            m_plan.problems << ImportProblem{fileName, line, r.refusal};
            return;
        }
        // A card without a group goes to the fallback group, if one is given.
        const QString group = r.group.isEmpty() ? m_fallback : r.group;
        if (!group.isEmpty()) {
            // A group that exists under another letter case keeps its spelling.
            const auto it = m_groups.byFolded.constFind(group.toCaseFolded());
            // The stored spelling is set before the identity is taken below, so the identity sees
            // the group name as stored.
            r.record[Field::CategorieName] =
                it != m_groups.byFolded.constEnd() ? m_groups.groups[*it].name : group;
        }
        if (!r.cut.isEmpty()) m_plan.problems << ImportProblem{fileName, line, r.cut, true};
        if (!r.photoNote.isEmpty())
            m_plan.problems << ImportProblem{fileName, line, r.photoNote, true};
        // Into an empty book no digest is worth making.
        if (!m_existing.isEmpty() && m_existing.contains(r.record.identity())) {
            ++m_plan.duplicates;
            return;
        }
        // Groups are used only after the duplicate check, so a skipped duplicate neither counts
        // toward a group nor creates one.
        if (!group.isEmpty())
            r.record[Field::CategorieName] = m_groups.use(group, r.workOnly, r.businessGroup);
        if (!r.record.photo.isNull()) ++m_plan.photos;
        m_plan.contacts << std::move(r.record);
    }

    // A file's problems follow the problems of its cards.
    void endFile(const QList<ImportProblem>& problems) { m_plan.problems << problems; }

    // Existing groups that receive no contact are left out. The plan is moved out, so finish is
    // called once.
    ImportPlan finish() {
        for (const ImportPlan::Group& g : m_groups.groups)
            if (g.contacts > 0 || g.isNew) m_plan.groups << g;
        return std::move(m_plan);
    }

private:
    QString m_fallback;
    ImportPlan m_plan;
    GroupTable m_groups;
    QSet<QByteArray> m_existing;
};

} // namespace

// Cards are buffered, then attached to their file when readFiles hands on that file after its
// cards.
ReadContacts ContactImport::read(const QStringList& files, const FieldWidths& widths,
                                 const ReadProgress& progress) {
    ReadContacts out;
    out.paths = files;
    QList<ReadContacts::Card> cards;
    out.cancelled = readFiles(
        files, widths, progress,
        [&](const QString&, ReadContacts::Card&& card) { cards << std::move(card); },
        [&](ReadContacts::File&& file) {
            // exchange empties the buffer for the next file.
            file.cards = std::exchange(cards, {});
            out.files << std::move(file);
        });
    return out;
}

ImportPlan ContactImport::plan(Database& db, const QStringList& files,
                               const QString& fallbackGroup) {
    // Each card goes into the plan as it is read: the cards are not held
    // beside the plan's contacts.
    Planner planner(db, files, fallbackGroup);
    // With no progress callback nothing cancels, so readFiles's result is not needed.
    readFiles(
        files, widthsOf(db), {},
        [&](const QString& name, ReadContacts::Card&& card) {
            planner.add(name, std::move(card.result), card.line, card.pictures);
        },
        [&](ReadContacts::File&& file) { planner.endFile(file.problems); });
    return planner.finish();
}

// Plans from cards already read, so one read can be planned again, for example with another
// fallback group. Each card's result is copied.
ImportPlan ContactImport::plan(Database& db, const ReadContacts& read,
                               const QString& fallbackGroup) {
    Planner planner(db, read.paths, fallbackGroup);
    for (const ReadContacts::File& file : read.files) {
        for (const ReadContacts::Card& card : file.cards)
            planner.add(file.name, card.result, card.line, card.pictures);
        planner.endFile(file.problems);
    }
    return planner.finish();
}

// Returns false when cancelled through progress; a missing text column raises DbError.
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
    // The birthday column sits after the text fields, at position kTextFieldCount, matching
    // setValue below.
    fields << info.fieldIndex(fieldName(Field::Birthday));
    const TableInfo& groupInfo = db.tableInfo(kCategories);
    const QList<int> groupFields{groupInfo.fieldIndex(QStringLiteral("Name")),
                                 groupInfo.fieldIndex(QStringLiteral("Business"))};
    const int total = int(plan.contacts.size());
    PhotoStore photos(db);
    // Names the undo step by the number of contacts, singular for one.
    const UndoJournal::Step step(db, total == 1 ? QStringLiteral("Import 1 Contact")
                                                : QStringLiteral("Import %1 Contacts").arg(total));
    try {
        // A Cancelled thrown inside leaves the transaction by exception and is caught below.
        db.transaction([&] {
            // New groups are written before the contacts that name them.
            for (const ImportPlan::Group& g : plan.groups)
                if (g.isNew) db.writeRow(kCategories, 0, groupFields, {g.name, g.business ? 1 : 0});
            Database::Inserter rows(db, kContacts, fields);
            for (int n = 0; n < total; ++n) {
                // Progress is checked every 250 contacts, starting at the first.
                if (progress && n % 250 == 0 && !progress(n, total)) throw Cancelled{};
                const ContactRecord& c = plan.contacts[n];
                // An empty text is stored as null.
                for (int i = 0; i < kTextFieldCount; ++i)
                    if (!c.text[size_t(i)].isEmpty()) rows.setText(i, c.text[size_t(i)]);
                if (c.birthday) rows.setValue(kTextFieldCount, DateValue::toStored(*c.birthday));
                const qint64 id = rows.insert();
                // The photo is stored under the new row's id, so it needs the insert first.
                if (!c.photo.isNull()) photos.put(id, c.photo);
            }
            // The last progress call can still cancel after every row is inserted.
            if (progress && !progress(total, total)) throw Cancelled{};
        });
    } catch (const Cancelled&) {
        return false;
    }
    return true;
}

} // namespace adrelo
