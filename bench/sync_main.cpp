// Sync with a real local Radicale holding 10,000 cards: the first sync into
// an empty book, a sync with nothing changed, and one with a contact changed
// on each side. Beside each time stand the time spent waiting for the
// server's answers and the number of requests. After the run one line per
// figure: "name_SIZE: value unit".

#include "BenchData.h"
#include "ContactGenerator.h"
#include "FigureReporter.h"
#include "RadicaleServer.h"

#include "store/ContactSchema.h"
#include "store/Database.h"
#include "store/Query.h"
#include "store/TableCursor.h"
#include "sync/CardMerge.h"
#include "sync/DavClient.h"
#include "sync/SyncBook.h"
#include "sync/SyncEngine.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <iterator>
#include <memory>

using namespace adrelo;
using namespace adrelo::bench;
using adrelo::test::RadicaleServer;

namespace {

constexpr int kCards = 10000;

BenchData* g_data = nullptr;
RadicaleServer* g_server = nullptr;
QList<QByteArray> g_cards; // as written into the server's storage

QString cardName(int i) {
    return QStringLiteral("bench-%1").arg(i, 5, 10, QLatin1Char('0'));
}

// An empty address book as the program makes it on first start.
struct Book {
    QTemporaryDir dir;
    Database db;
    Book() {
        Query query(db);
        TableCursor table(db);
        ContactSchema::startupSetup(db, query, table, dir.path() + u'/');
        if (!db.isOpen()) db.open();
    }
};

struct Measured {
    SyncResult result;
    double ms = 0;
    double serverMs = 0;
    int requests = 0;
};

Measured syncOnce(Database& db) {
    DavClient client(QString::fromLatin1(RadicaleServer::kUser),
                     QString::fromLatin1(RadicaleServer::kPassword));
    SyncEngine engine(db, client, g_server->book());
    QElapsedTimer timer;
    timer.start();
    Measured m;
    m.result = engine.run();
    m.ms = double(timer.nsecsElapsed()) / 1e6;
    m.serverMs = client.waitedMs();
    m.requests = client.requestCount();
    return m;
}

void report(benchmark::State& state, const char* name, const Measured& m) {
    state.SetIterationTime(m.ms / 1000.0);
    state.counters[std::string(name) + "_server_ms"] = m.serverMs;
    state.counters[std::string(name) + "_requests"] = m.requests;
}

// The book every later figure starts from: the first sync done once.
Book& syncedBook() {
    static std::unique_ptr<Book> book;
    if (!book) {
        book = std::make_unique<Book>();
        syncOnce(book->db);
    }
    return *book;
}

void syncFirst(benchmark::State& state) {
    for (auto _ : state) {
        Book book;
        const Measured m = syncOnce(book.db);
        if (m.result.received != kCards) {
            state.SkipWithError("the first sync did not receive every card");
            return;
        }
        report(state, "sync_first", m);
    }
}

void syncNothingChanged(benchmark::State& state) {
    Book& book = syncedBook();
    for (auto _ : state) {
        const Measured m = syncOnce(book.db);
        const SyncResult& r = m.result;
        if (r.received + r.sent + r.removedHere + r.removedThere != 0) {
            state.SkipWithError("a sync with nothing changed moved cards");
            return;
        }
        report(state, "sync_nothing_changed", m);
    }
}

// One contact changed here and another card changed there, as another
// client would, before each timed sync.
void syncOneChange(benchmark::State& state) {
    Book& book = syncedBook();
    DavClient other(QString::fromLatin1(RadicaleServer::kUser),
                    QString::fromLatin1(RadicaleServer::kPassword));
    static int round = 0;
    for (auto _ : state) {
        ++round;
        SyncBook here(book.db);
        QHash<qint64, ContactRecord> contacts = here.contacts();
        auto it = std::next(contacts.begin(), (round * 37) % contacts.size());
        (*it)[Field::Notes] = QStringLiteral("Changed here, round %1").arg(round);
        here.write(it.key(), *it, false);

        const int there = (round * 53 + 5000) % kCards;
        QByteArray card = g_cards[there];
        card.replace("END:VCARD",
                     "NOTE:Changed there\\, round " + QByteArray::number(round) + "\r\nEND:VCARD");
        other.send("PUT", g_server->book().resolved(QUrl(cardName(there) + QStringLiteral(".vcf"))),
                   card, {{"Content-Type", "text/vcard; charset=utf-8"}});

        const Measured m = syncOnce(book.db);
        if (m.result.received != 1 || m.result.sent != 1) {
            state.SkipWithError("one change on each side did not give one each way");
            return;
        }
        report(state, "sync_one_change", m);
    }
}

bool copyFolder(const QString& from, const QString& to) {
    QDir().mkpath(to);
    return QProcess::execute(QStringLiteral("cp"),
                             {QStringLiteral("-a"), from + QStringLiteral("/."), to}) == 0;
}

// The cards are the generated book's contacts as we would send them, written
// straight into Radicale's storage folder, one .vcf file per card. Radicale
// reads each file once into its cache (.Radicale.cache: each card parsed,
// and the history behind sync tokens), which takes minutes for 10,000 cards;
// that first read is done outside the figures, as a server in use has long
// done it, and the folder with its cache is kept in `kept` for later runs.
bool fillServer(const QString& kept) {
    Database db;
    db.setDatabaseFileName(g_data->folder(kCards) + ContactSchema::databaseFileName());
    db.open();
    // Beside the folder, not in it, where Radicale would take it for a card.
    const QString stamp = kept + QStringLiteral(".version");
    const QByteArray version = QByteArray::number(ContactGenerator::kVersion) + '\n';
    QFile stampFile(stamp);
    const bool reused = stampFile.open(QIODevice::ReadOnly) && stampFile.readAll() == version;
    if (reused) {
        if (!copyFolder(kept, g_server->bookFolder())) return false;
        for (int i = 0; i < kCards; ++i) {
            QFile f(g_server->bookFolder() + u'/' + cardName(i) + QStringLiteral(".vcf"));
            if (!f.open(QIODevice::ReadOnly)) return false;
            g_cards << f.readAll();
        }
    } else {
        for (const ContactRecord& r : SyncBook(db).contacts())
            g_cards << CardMerge::fresh(r, cardName(int(g_cards.size())));
        for (qsizetype i = 0; i < g_cards.size(); ++i) {
            QFile f(g_server->bookFolder() + u'/' + cardName(int(i)) + QStringLiteral(".vcf"));
            if (!f.open(QIODevice::WriteOnly) || f.write(g_cards[i]) != g_cards[i].size())
                return false;
        }
    }
    QElapsedTimer timer;
    timer.start();
    DavClient client(QString::fromLatin1(RadicaleServer::kUser),
                     QString::fromLatin1(RadicaleServer::kPassword));
    client.setTimeout(0);
    const qsizetype listed = client.syncCollection(g_server->book(), QString()).changed.size();
    std::fprintf(stderr, "Radicale listed %lld cards (%s cache) in %.1f s\n",
                 static_cast<long long>(listed), reused ? "kept" : "new",
                 double(timer.elapsed()) / 1000.0);
    if (listed != kCards) return false;
    if (!reused) {
        QDir(kept).removeRecursively();
        if (!copyFolder(g_server->bookFolder(), kept)) return false;
        QFile done(stamp);
        if (done.open(QIODevice::WriteOnly)) done.write(version);
    }
    return true;
}

// Each repetition one timed sync, its own time measured.
void registerTimed(const char* name, void (*run)(benchmark::State&), int repetitions) {
    benchmark::RegisterBenchmark(name, run)
        ->Arg(kCards)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(repetitions)
        ->ReportAggregatesOnly(true);
}

void registerAll() {
    registerTimed("sync_first", syncFirst, 3);
    registerTimed("sync_nothing_changed", syncNothingChanged, 9);
    registerTimed("sync_one_change", syncOneChange, 9);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QString dataDir = QStringLiteral(ADRELO_BENCH_DATA_DIR);
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg.startsWith(u"--data-dir="))
            dataDir = arg.mid(11);
        else
            rest.push_back(argv[i]);
    }
    int restCount = int(rest.size());
    benchmark::Initialize(&restCount, rest.data());
    if (benchmark::ReportUnrecognizedArguments(restCount, rest.data())) return 1;
    if (!RadicaleServer::available()) {
        std::fprintf(stderr, "Radicale is not installed (setup.sh installs it)\n");
        return 1;
    }

    BenchData data(dataDir);
    g_data = &data;
    data.ensure(kCards);
    RadicaleServer server;
    g_server = &server;
    const QString kept = dataDir + QStringLiteral("/radicale-%1").arg(sizeLabel(kCards));
    if (!server.running() || !fillServer(kept)) {
        std::fprintf(stderr, "Radicale could not be started and filled\n");
        return 1;
    }

    registerAll();
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.printFigures({kCards});
    return 0;
}
