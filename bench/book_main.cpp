// Speed and memory of the address book print on the generated address books:
// the pages made, the PDF saved, the book window from its command to the
// first page painted (offscreen), and the memory the window then holds. Each
// figure comes from fresh processes; the median of the runs is reported as
// "name_SIZE: value unit".
#include "BenchData.h"

#include "printing/BookPages.h"
#include "printing/BookPrintWindow.h"
#include "printing/PreviewDocument.h"
#include "printing/PrintPreview.h"
#include "printing/TableBookCursor.h"
#include "store/ContactSchema.h"
#include "store/Database.h"
#include "store/Query.h"
#include "store/TableCursor.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QToolButton>
#include <algorithm>
#include <cstdio>
#include <map>

using namespace adrelo;

namespace {

// Reads /proc/self/status and finds the "VmRSS:" line. It drops the six-character key, trims, and
// takes the first space-separated token, so "VmRSS:   123456 kB" gives 123456. It returns 0 when
// the file can't be opened or has no such line, and the memory figure then reads 0.
long rssKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}

// The contact list as the main window holds it.
struct ContactList {
    // The schema setup comes first. The table is named and made case-insensitive before open(),
    // and the index is set only after it.
    explicit ContactList(const QString& folder) {
        ContactSchema::startupSetup(db, query, table, folder);
        table.setTableName(QStringLiteral("_contacts"));
        table.setCaseInsensitive(true);
        table.open();
        table.setIndexName(QStringLiteral("ParNom"));
    }
    // Declared before query and table because members are built in declaration order, and both of
    // those take db.
    Database db;
    Query query{db};
    TableCursor table{db};
};

// Uses nanoseconds so that sub-millisecond times survive: 2,500,000 ns gives 2.5 ms.
double msSince(const QElapsedTimer& timer) {
    return timer.nsecsElapsed() / 1e6;
}

// Prints "pages_ms pdf_ms pages".
int pagesChild(int argc, char** argv, const QString& folder) {
    // No widgets here, so a QGuiApplication is enough.
    QGuiApplication app(argc, argv);
    ContactList list(folder);
    PreviewDocument doc;
    doc.setFont(QFont(QStringLiteral("Tahoma"), 8));
    // The frame from the A4 portrait layout with 10 mm margins, grown by one unit to the right and
    // bottom.
    const QRect frame =
        doc.GetPageSetupParameters(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                               QMarginsF(10, 10, 10, 10)))
            .adjusted(0, 0, 1, 1);
    // Connected before BeginDoc, so every new page emitted while drawing gets its frame.
    QObject::connect(&doc, &PreviewDocument::OnNewPage,
                     [&] { DrawPageFrame(doc.Canvas(), frame); });
    QElapsedTimer timer;
    // Started after the book is opened and the layout set, so only making the pages is timed.
    timer.start();
    doc.BeginDoc();
    TableBookCursor cursor(list.table);
    DrawBookPages(doc.Canvas(), cursor, frame);
    doc.EndDoc();
    const double pagesMs = msSince(timer);
    QTemporaryDir dir;
    // Restarted so that the PDF time excludes making the pages. The temporary directory and its
    // PDF go away when the function returns.
    timer.restart();
    doc.SaveAsPDF(dir.filePath(QStringLiteral("book.pdf")));
    const double pdfMs = msSince(timer);
    // Three space-separated fields, which runChild splits and main checks for a count of three.
    std::printf("%.1f %.1f %d\n", pagesMs, pdfMs, doc.TotalPages());
    return 0;
}

// Notes when the preview first paints a page.
class FirstPaint : public QObject {
public:
    FirstPaint(BookPrintWindow& form, const QElapsedTimer& timer) : m_form(form), m_timer(timer) {}
    double ms = -1;

protected:
    // Only the first paint counts, since ms stays -1 until then. A paint before any page exists is
    // ignored. Returning false lets every paint go through.
    bool eventFilter(QObject*, QEvent* event) override {
        if (ms < 0 && event->type() == QEvent::Paint && m_form.document().TotalPages() > 0)
            ms = msSince(m_timer);
        return false;
    }

private:
    BookPrintWindow& m_form;
    const QElapsedTimer& m_timer;
};

// Prints "first_page_ms all_pages_ms rss_kib".
int windowChild(int argc, char** argv, const QString& folder) {
    QApplication app(argc, argv);
    ContactList list(folder);
    BookPrintWindow form;
    form.resize(1280, 900);
    QElapsedTimer timer;
    // Declared after form and timer, so it is destroyed before the objects it refers to.
    FirstPaint paint(form, timer);
    // Installed before the timer starts, so no paint of the preview's viewport is missed.
    form.m_pagePreview->viewport()->installEventFilter(&paint);
    timer.start();
    // What the book command does, shown without a modal loop of its own.
    if (list.table.recordCount() > 0) {
        form.setContacts(&list.table);
        form.show();
    }
    // Waits until pages exist, the document reports psReady and the first page was painted. Each
    // turn blocks for events for up to 50 ms instead of spinning, so allMs is the moment the last
    // of the three holds.
    while (form.document().TotalPages() == 0 || form.document().State() != PreviewState::psReady ||
           paint.ms < 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    const double allMs = msSince(timer);
    std::printf("%.1f %.1f %ld\n", paint.ms, allMs, rssKiB());
    return 0;
}

// Shows the window maximised on the list, saves what it shows as a picture
// and, when a file is named, the book as a PDF through the PDF button.
int screenshotChild(int argc, char** argv, const QString& folder, const QString& png,
                    const QString& pdf) {
    QApplication app(argc, argv);
    ContactList list(folder);
    BookPrintWindow form;
    form.setContacts(&list.table);
    form.setWindowState(Qt::WindowMaximized);
    form.show();
    while (form.document().TotalPages() == 0 || form.document().State() != PreviewState::psReady)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    // Moves the preview to page 2 so the picture shows that page rather than the first.
    form.document().setCurrentPage(2);
    QElapsedTimer settle;
    settle.start();
    // Runs events for 1.5 s so that layout and painting finish before the grab.
    while (!settle.hasExpired(1500))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // A failed save exits with 1.
    if (!form.grab().save(png)) return 1;
    if (!pdf.isEmpty()) {
        // The chooser is replaced by one that returns the given path, so the click saves without a
        // dialog.
        form.setPdfFileChooser([&](QWidget*) { return pdf; });
        form.btnSavePDF->click();
    }
    return 0;
}

QList<double> runChild(const QString& mode, const QString& folder) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets every child run without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    // Reruns this executable, which main dispatches on the mode argument. The wait allows up to
    // 600000 ms, ten minutes.
    p.start(QCoreApplication::applicationFilePath(), {mode, folder});
    p.waitForFinished(600000);
    QList<double> values;
    for (const QByteArray& v : p.readAllStandardOutput().trimmed().split(' '))
        values << v.toDouble();
    // A child that exited with an error yields an empty list, so main's size check drops that run.
    if (p.exitCode() != 0) values.clear();
    return values;
}

// Sorts its own copy and takes index size/2. With 5 values that is the middle one, index 2. With 4
// values it is the upper of the two middle ones, also index 2. An empty list gives 0.
double median(QList<double> values) {
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    // The child modes are handled before anything else. --pages and --window need a folder, and
    // --screenshot also needs a picture path, with the PDF path optional.
    if (argc > 2 && QByteArray(argv[1]) == "--pages")
        return pagesChild(argc, argv, QString::fromLocal8Bit(argv[2]));
    if (argc > 2 && QByteArray(argv[1]) == "--window")
        return windowChild(argc, argv, QString::fromLocal8Bit(argv[2]));
    if (argc > 3 && QByteArray(argv[1]) == "--screenshot")
        return screenshotChild(argc, argv, QString::fromLocal8Bit(argv[2]),
                               QString::fromLocal8Bit(argv[3]),
                               argc > 4 ? QString::fromLocal8Bit(argv[4]) : QString());
    QCoreApplication app(argc, argv);
    QString dataDir = QStringLiteral(ADRELO_BENCH_DATA_DIR);
    QList<int> sizes{10000, 100000};
    int runs = 5;
    for (const QString& arg : app.arguments().mid(1)) {
        // "--data-dir=" has 11 characters, so mid(11) is the path. In the same way "--runs=" takes
        // mid(7) and "--sizes=" takes mid(8).
        if (arg.startsWith(u"--data-dir=")) dataDir = arg.mid(11);
        // A missing or non-numeric count becomes at least 1 run.
        if (arg.startsWith(u"--runs=")) runs = std::max(1, arg.mid(7).toInt());
        if (arg.startsWith(u"--sizes=")) {
            sizes.clear();
            // A comma list such as "1000,10000". Empty pieces are skipped, and a non-number
            // becomes 0.
            for (const QString& s : arg.mid(8).split(u',', Qt::SkipEmptyParts))
                sizes << s.toInt();
        }
    }
    const bench::BenchData data(dataDir);
    for (int size : sizes) {
        data.ensure(size);
        std::map<QString, QList<double>> figures;
        // Holds the count from the last run that succeeded, or 0 if none did.
        int pages = 0;
        for (int run = 0; run < runs; ++run) {
            const QList<double> made = runChild(QStringLiteral("--pages"), data.folder(size));
            // Only complete three-value answers are kept, so a failed run leaves its figures out
            // of the median.
            if (made.size() == 3) {
                figures["book_pages"] << made[0];
                figures["book_pdf"] << made[1];
                pages = int(made[2]);
            }
            const QList<double> window = runChild(QStringLiteral("--window"), data.folder(size));
            if (window.size() == 3) {
                figures["book_window_first_page"] << window[0];
                figures["book_window_all_pages"] << window[1];
                // KiB divided by 1024 gives MB.
                figures["rss_book"] << window[2] / 1024.0;
            }
        }
        const QString label = adrelo::bench::sizeLabel(size);
        // std::map walks the names in sorted order. The lines come out as book_pages, book_pdf,
        // book_window_all_pages, book_window_first_page, rss_book, and only names starting with
        // "rss" are in MB.
        for (const auto& [name, values] : figures)
            std::printf("%s_%s: %.0f %s\n", qPrintable(name), qPrintable(label), median(values),
                        name.startsWith(u"rss") ? "MB" : "ms");
        std::printf("book_pages_count_%s: %d pages\n", qPrintable(label), pages);
    }
    return 0;
}
