// Speed and memory of import and export on a generated book of 100,000
// contacts. Each import runs in a fresh process into an empty address book,
// so its peak memory is its own. After the run one line per figure:
// "name: value unit".

#include "BenchData.h"

#include "interchange/ContactExport.h"
#include "interchange/ContactImport.h"
#include "interchange/ContactRows.h"

#include "store/ContactSchema.h"
#include "store/Database.h"
#include "store/DateValue.h"
#include "store/Query.h"
#include "store/TableCursor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

using namespace adrelo;
using namespace adrelo::bench;

namespace {

// Both the size of the generated book and the count each import must reach. kRuns is the number of
// child processes per figure.
constexpr int kContacts = 100000;
constexpr int kRuns = 3;

// Finds the line starting with key in /proc/self/status and skips qstrlen(key) characters. "VmHWM:
// 812345 kB" gives 812345, and a missing file or key gives -1.
long statusKiB(const char* key) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qsizetype(qstrlen(key))).trimmed().split(' ').first().toLong();
    return -1;
}

long peakResidentKiB() {
    // VmHWM is the peak resident set of this process. Each import runs in its own process, so the
    // peak covers only its setup and that import.
    return statusKiB("VmHWM:");
}

// Processor time of this process so far: the figure to trust when other
// work shares the machine.
double cpuMs() {
    // Zero-initialised, then filled with this process's user and system time. Each timeval becomes
    // ms, so 2 s and 500000 µs give 2500 ms.
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    const auto ms = [](const timeval& t) {
        return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3;
    };
    return ms(use.ru_utime) + ms(use.ru_stime);
}

// Takes index size/2 of a sorted copy. That is the middle of kRuns = 3 values, and an empty list
// gives 0.
double median(QList<double> v) {
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}

// Child: imports one file into a new, empty address book; prints "ms KiB cpu-ms".
int importChild(const QString& file) {
    // ADRELO_BENCH_PIECE_SIZE=0 reads the file in one go, on one thread.
    if (qEnvironmentVariableIsSet("ADRELO_BENCH_PIECE_SIZE")) {
        const qsizetype size = qEnvironmentVariable("ADRELO_BENCH_PIECE_SIZE").toLongLong();
        // A positive value is the piece size in bytes. 0 or a non-number becomes 1 << 40 bytes,
        // 1,099,511,627,776.
        ContactImport::setPieceSize(size > 0 ? size : qsizetype(1) << 40);
    }
    QTemporaryDir dir;
    Database db;
    Query query(db);
    TableCursor table(db);
    // The empty book lives in a temporary directory. Its path gets a trailing slash because the
    // folder is used as a prefix, as in folder + databaseFileName elsewhere.
    ContactSchema::startupSetup(db, query, table, dir.path() + u'/');
    db.open();
    QElapsedTimer timer;
    // Started after setup, so only planning and writing are timed, both in wall and processor
    // time.
    timer.start();
    const double cpuStart = cpuMs();
    const ImportPlan plan = ContactImport::plan(db, {file});
    const double planMs = double(timer.nsecsElapsed()) / 1e6;
    // Peak and held memory right after planning, used only by the verbose line below.
    const long planPeak = peakResidentKiB();
    const long planned = statusKiB("VmRSS:");
    ContactImport::write(db, plan);
    // Written to stderr so that stdout stays the three numbers runChild parses. The write time is
    // the total so far minus planMs.
    if (qEnvironmentVariableIsSet("ADRELO_BENCH_VERBOSE"))
        std::fprintf(stderr, "plan %.0f ms (peak %ld MB, %ld MB held), write %.0f ms\n", planMs,
                     planPeak / 1024, planned / 1024, double(timer.nsecsElapsed()) / 1e6 - planMs);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    // Checked after writing. Exit code 1 makes runChild drop every figure of this import.
    if (plan.contacts.size() != kContacts) {
        std::fprintf(stderr, "imported %lld contacts, expected %d\n",
                     static_cast<long long>(plan.contacts.size()), kContacts);
        return 1;
    }
    // The peak is read after writing, so it covers both phases.
    std::printf("%.1f %ld %.1f\n", ms, peakResidentKiB(), cpuMs() - cpuStart);
    return 0;
}

// Child: reads the book and writes it in one format; prints "ms KiB cpu-ms".
int exportChild(const QString& folder, const QString& file, const QString& format) {
    QElapsedTimer timer;
    // Unlike the import, opening and reading the book fall inside the timed span here.
    timer.start();
    const double cpuStart = cpuMs();
    Database db;
    db.setDatabaseFileName(folder + ContactSchema::databaseFileName());
    db.open();
    TableCursor cursor(db);
    cursor.setTableName(QStringLiteral("_contacts"));
    cursor.setIndexName(QStringLiteral("ParNom"));
    cursor.open();
    // All contacts are collected in memory before anything is written.
    const QList<StoredContact> contacts = ContactRows(cursor).collect();
    ContactExport::writeFile(file, contacts,
                             format == u"csv" ? ContactExport::Format::Csv
                                              : ContactExport::Format::VCard40);
    std::printf("%.1f %ld %.1f\n", double(timer.nsecsElapsed()) / 1e6, peakResidentKiB(),
                cpuMs() - cpuStart);
    return 0;
}

// Every cell is quoted and inner quotes are doubled, so a"b becomes "a""b". It works on a copy
// because replace changes the string in place.
QByteArray googleCell(const QString& value) {
    QString v = value;
    return '"' + v.replace(u'"', QStringLiteral("\"\"")).toUtf8() + '"';
}

// The book as Google's CSV export writes it: its own headers, numbers with
// their "+" code, the group behind "* myContacts ::: ".
void writeGoogleCsv(const QString& folder, const QString& file) {
    // Opens the book without an index name, so rows come in the cursor's default order. If the
    // output can't be opened, it returns without writing.
    Database db;
    db.setDatabaseFileName(folder + ContactSchema::databaseFileName());
    db.open();
    TableCursor cursor(db);
    cursor.setTableName(QStringLiteral("_contacts"));
    cursor.open();
    const QList<StoredContact> contacts = ContactRows(cursor).collect();
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly)) return;
    // Twenty header columns, matching the twenty cells built below in the same order. Lines end in
    // CRLF.
    out.write("First Name,Last Name,Birthday,Notes,Labels,E-mail 1 - Label,E-mail 1 - Value,"
              "Phone 1 - Label,Phone 1 - Value,Phone 2 - Label,Phone 2 - Value,"
              "Address 1 - Label,Address 1 - Street,Address 1 - City,Address 1 - Postal Code,"
              "Address 1 - Country,Organization Name,Organization Title,Website 1 - Label,"
              "Website 1 - Value\r\n");
    for (const StoredContact& c : contacts) {
        const ContactRecord& r = c.record;
        const auto phone = [&](Field f) { return ContactExport::phoneText(r, f, false); };
        const QStringList cells{r[Field::Firstname],
                                r[Field::Lastname],
                                r.birthday ? DateValue::toDate(*r.birthday).toString(Qt::ISODate)
                                           : QString(),
                                r[Field::Notes],
                                QStringLiteral("* myContacts ::: ") + r[Field::CategorieName],
                                QStringLiteral("* Home"),
                                r[Field::PersonalEmail1],
                                QStringLiteral("Mobile"),
                                phone(Field::PersonalMobilePhone),
                                QStringLiteral("Work"),
                                phone(Field::BusinessPhone1),
                                QStringLiteral("Home"),
                                r[Field::PersonalAddress1],
                                r[Field::PersonalCity],
                                r[Field::PersonalZip],
                                r[Field::PersonalCountry],
                                r[Field::BusinessCompany],
                                r[Field::BusinessTitle],
                                QStringLiteral("Home Page"),
                                r[Field::PersonalWebpage]};
        QByteArray line;
        for (const QString& cell : cells) {
            // Puts a comma before every cell except the first.
            if (!line.isEmpty()) line += ',';
            line += googleCell(cell);
        }
        out.write(line + "\r\n");
    }
}

// ms and cpuMs are medians of the runs, and peakMB is the largest peak. All stay 0 when runChild
// fails.
struct Figure {
    double ms = 0;
    double peakMB = 0;
    double cpuMs = 0;
};

Figure runChild(const QStringList& args) {
    QList<double> ms, kib, cpu;
    for (int run = 0; run < kRuns; ++run) {
        QProcess child;
        // The child's stderr, such as the verbose line or a count mismatch, appears on this
        // console.
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), args);
        // A timeout or a failed exit abandons the whole figure and returns zeros.
        if (!child.waitForFinished(600000) || child.exitCode() != 0) {
            std::fprintf(stderr, "%s failed\n", qPrintable(args.join(u' ')));
            return {};
        }
        // simplified() folds the trailing newline and any runs of spaces. value() gives an empty
        // token, and so 0, for a missing field.
        const QList<QByteArray> out = child.readAllStandardOutput().simplified().split(' ');
        ms << out.value(0).toDouble();
        kib << out.value(1).toDouble();
        cpu << out.value(2).toDouble();
    }
    // Peak memory takes the maximum over the runs rather than the median, divided by 1024 for MB.
    return {median(ms), *std::max_element(kib.begin(), kib.end()) / 1024.0, median(cpu)};
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Child modes first, each recognised only with its exact argument count.
    if (args.size() == 3 && args[1] == u"--import-child") return importChild(args[2]);
    if (args.size() == 5 && args[1] == u"--export-child")
        return exportChild(args[2], args[3], args[4]);
    // The Google file alone, to time its import by hand.
    if (args.size() == 4 && args[1] == u"--write-google") {
        writeGoogleCsv(args[2], args[3]);
        return 0;
    }

    QString dataDir = QStringLiteral(ADRELO_BENCH_DATA_DIR);
    for (const QString& a : args.mid(1))
        if (a.startsWith(u"--data-dir=")) dataDir = a.mid(11);
    BenchData data(dataDir);
    data.ensure(kContacts);
    const QString folder = data.folder(kContacts);
    // The exported and generated files live here and are removed when main returns.
    QTemporaryDir out;
    const QString vcf = out.filePath(QStringLiteral("book.vcf"));
    const QString csv = out.filePath(QStringLiteral("book.csv"));

    // The exports must run before the imports, since the imports read the vcf and csv files the
    // exports write.
    const Figure exportVcard =
        runChild({QStringLiteral("--export-child"), folder, vcf, QStringLiteral("vcard")});
    const Figure exportCsv =
        runChild({QStringLiteral("--export-child"), folder, csv, QStringLiteral("csv")});
    const Figure importVcard = runChild({QStringLiteral("--import-child"), vcf});
    const Figure importCsv = runChild({QStringLiteral("--import-child"), csv});
    const QString google = out.filePath(QStringLiteral("google.csv"));
    // Written in this process and outside every figure.
    writeGoogleCsv(folder, google);
    const Figure importGoogle = runChild({QStringLiteral("--import-child"), google});

    std::printf("export_vcard_100k: %.0f ms\n", exportVcard.ms);
    std::printf("export_csv_100k: %.0f ms\n", exportCsv.ms);
    std::printf("import_vcard_100k: %.0f ms\n", importVcard.ms);
    std::printf("import_csv_100k: %.0f ms\n", importCsv.ms);
    std::printf("import_google_csv_100k: %.0f ms\n", importGoogle.ms);
    std::printf("export_vcard_100k_cpu: %.0f ms\n", exportVcard.cpuMs);
    std::printf("export_csv_100k_cpu: %.0f ms\n", exportCsv.cpuMs);
    std::printf("import_vcard_100k_cpu: %.0f ms\n", importVcard.cpuMs);
    std::printf("import_csv_100k_cpu: %.0f ms\n", importCsv.cpuMs);
    std::printf("import_google_csv_100k_cpu: %.0f ms\n", importGoogle.cpuMs);
    std::printf("export_vcard_100k_peak_rss: %.0f MB\n", exportVcard.peakMB);
    std::printf("import_vcard_100k_peak_rss: %.0f MB\n", importVcard.peakMB);
    std::printf("import_csv_100k_peak_rss: %.0f MB\n", importCsv.peakMB);
    std::printf("import_google_csv_100k_peak_rss: %.0f MB\n", importGoogle.peakMB);
    // Bytes divided by 1048576 give MiB.
    std::printf("vcard_file_100k: %.0f MB\n", double(QFile(vcf).size()) / 1048576.0);
    return 0;
}
