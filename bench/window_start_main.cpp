// Start-up to the main window shown, with the real windows (offscreen), on
// the generated address books: one fresh process per run, so every run pays
// the whole start and its memory is its own. Each run then types the
// keystroke texts into the search box.
#include "BenchData.h"
#include "KeystrokeTexts.h"

#include "app/AdreloApplication.h"
#include "app/ProgramWindows.h"
#include "store/ContactSchema.h"
#include "store/Database.h"
#include "store/PhotoStore.h"
#include "store/Query.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>

namespace {

// Reads the resident set size in KiB from the process status file. The "VmRSS:" line holds the
// number and then "kB", so after dropping the six-character tag, the first space-separated word is
// the number. Gives 0 when the file can't be opened or has no such line, so a run still reports
// both figures.
long rssKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}

// Takes the first visible top-level window that holds a line edit named "Editsearch"; a hidden
// window with such a box is skipped. Gives nullptr when the main window isn't showing, and then no
// keystrokes are timed.
QLineEdit* searchBox() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* box = top->findChild<QLineEdit*>(QStringLiteral("Editsearch"));
            box && top->isVisible())
            return box;
    return nullptr;
}

// Until the event loop is idle: the grid and the card have painted.
void settle() {
    // Three fixed passes, not a test for an empty queue: handling one batch of posted events can
    // post more, such as a search result that then schedules painting.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// One letter at a time; each keystroke is timed up to the idle loop. The
// box is emptied (untimed) before each text, as a user would.
void typeKeystrokes() {
    // The box must be found after the main window is shown; without it the function returns and
    // the child prints an empty second line.
    QLineEdit* box = searchBox();
    if (!box) return;
    box->setFocus();
    for (const QString& text : adrelo::bench::keystrokeTexts()) {
        // Ctrl+A then Backspace selects and deletes the whole text, so each text is typed into an
        // empty box; the settle after it lets the search for the emptied box finish before any
        // timing starts.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Backspace);
        settle();
        for (QChar letter : text) {
            QElapsedTimer timer;
            timer.start();
            // The key code is the upper-case letter's code point, which equals Qt::Key for ASCII
            // letters and digits (Qt::Key_A is 'A'), while the event's text is the letter as
            // written, so lower case is what the box receives.
            const auto key = Qt::Key(letter.toUpper().unicode());
            QTest::sendKeyEvent(QTest::Press, box, key, QString(letter), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, box, key, QString(letter), Qt::NoModifier);
            settle();
            // Nanoseconds for each keystroke are printed space-separated on one line, which the
            // parent reads as the child's second output line.
            std::printf("%lld ", static_cast<long long>(timer.nsecsElapsed()));
        }
    }
}

// A copy of the book of `size` in which `photos` contacts, spread evenly,
// have a photo of a common size (300 x 300 JPEG, a few different ones);
// made once and kept beside the book.
QString bookWithPhotos(const adrelo::bench::BenchData& data, int size, int photos) {
    QString folder = data.folder(size);
    // data.folder() ends in a separator, which is dropped so the suffix joins the folder name:
    // with photos = 50 the copy lives in that name plus "-photos50/".
    folder.chop(1);
    folder += QStringLiteral("-photos%1/").arg(photos);
    const QString book = folder + adrelo::ContactSchema::databaseFileName();
    // The stamp is written only after the copy is complete, so a copy left unfinished is rebuilt
    // from scratch; changing the stamp text forces every cached copy to be rebuilt.
    const QByteArray stamp = QByteArrayLiteral("photos 1\n");
    QFile version(folder + QStringLiteral("version"));
    if (version.open(QIODevice::ReadOnly) && version.readAll() == stamp && QFile::exists(book))
        return folder;
    version.close();
    // Whatever was there before is removed so no stale photos or files survive into the new copy.
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    QFile::copy(data.folder(size) + adrelo::ContactSchema::databaseFileName(), book);
    QList<adrelo::ContactPhoto> samples;
    // Eight pictures with background hues 45 degrees apart, each with a head-and-shoulders shape
    // in the opposite hue: for i = 1, background 45 and figure (45 + 180) % 360 = 225. The lower
    // ellipse is centred at y = 330, below the 300-pixel edge, so only its top shows.
    for (int i = 0; i < 8; ++i) {
        QImage image(300, 300, QImage::Format_RGB32);
        image.fill(QColor::fromHsv(i * 45, 120, 200));
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor::fromHsv((i * 45 + 180) % 360, 160, 160));
        p.drawEllipse(QPointF(150, 120), 70, 80);
        p.drawEllipse(QPointF(150, 330), 130, 110);
        p.end();
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG", 85);
        // Each picture is encoded as JPEG at quality 85 and passed through the program's photo
        // decoder; the photo part of its result is what gets stored.
        samples << adrelo::PhotoDecoder::decode(jpeg).photo;
    }
    adrelo::Database db;
    db.setDatabaseFileName(book);
    db.open();
    adrelo::Query q(db);
    // Ids in ascending order make the choice of contacts the same on every build of the copy.
    q.setText(QStringLiteral("select Id from _contacts order by Id"));
    q.open();
    QList<qint64> ids;
    for (q.first(); !q.eof(); q.next())
        ids << q.value(QStringLiteral("Id")).toLongLong();
    q.close();
    adrelo::PhotoStore store(db);
    // Photos are spread at even steps: 1000 contacts and 50 photos give step 20, so contacts at
    // positions 0, 20, ..., 980. The inner max avoids division by zero when photos is 0, and the
    // outer one keeps the step at least 1 when photos exceed the contacts; the loop also stops at
    // the end of the ids.
    const int step = std::max<int>(1, int(ids.size() / std::max(1, photos)));
    // All puts run in one transaction; sample n % 8 cycles through the eight pictures.
    db.transaction([&] {
        for (int n = 0, at = 0; n < photos && at < ids.size(); ++n, at += step)
            store.put(ids[at], samples[n % samples.size()]);
    });
    db.close();
    // The stamp is written last, after the database is closed.
    if (version.open(QIODevice::WriteOnly)) version.write(stamp);
    return folder;
}

// Runs in the child process: the timer starts before the application object exists and stops once
// the main window is shown and one round of events has been handled. It prints "nanoseconds KiB"
// on the first line and the keystroke times on the second.
int child(int argc, char** argv) {
    QElapsedTimer timer;
    timer.start();
    adrelo::AdreloApplication app(argc, argv);
    adrelo::ProgramWindows windows;
    windows.showMain();
    QCoreApplication::processEvents();
    std::printf("%lld %ld\n", static_cast<long long>(timer.nsecsElapsed()), rssKiB());
    typeKeystrokes();
    std::printf("\n");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // The child is this same executable started with --child; that branch never builds the
    // parent's QCoreApplication.
    if (argc > 1 && QByteArray(argv[1]) == "--child") return child(argc, argv);
    QCoreApplication app(argc, argv);
    QString dataDir = QStringLiteral(ADRELO_BENCH_DATA_DIR);
    QList<int> sizes{1000, 10000, 100000};
    // The search as it was before it ignored accents, to compare with.
    bool heedAccents = false;
    // Contacts with a photo in each book (--photos=N); the figures are named "_photos".
    int photos = 0;
    // Options: --data-dir=PATH, --heed-accents, --photos=N and --sizes=1000,10000. The mid()
    // offsets are the lengths of the option prefixes, e.g. 11 for "--data-dir=". A size that isn't
    // a number reads as 0.
    for (const QString& arg : app.arguments().mid(1)) {
        if (arg.startsWith(u"--data-dir=")) dataDir = arg.mid(11);
        if (arg == u"--heed-accents") heedAccents = true;
        if (arg.startsWith(u"--photos=")) photos = arg.mid(9).toInt();
        if (arg.startsWith(u"--sizes=")) {
            sizes.clear();
            for (const QString& s : arg.mid(8).split(u',', Qt::SkipEmptyParts))
                sizes << s.toInt();
        }
    }
    const adrelo::bench::BenchData data(dataDir);
    QStringList figures;
    for (int size : sizes) {
        data.ensure(size);
        // A fresh temporary home for each size, removed when the loop body ends; the XDG variables
        // below point the child's data, runtime and config folders into it.
        QTemporaryDir home;
        QDir(home.path()).mkpath(QStringLiteral("data/adrelo"));
        QDir(home.path()).mkpath(QStringLiteral("runtime"));
        // Settings of its own: the defaults, never the user's.
        QDir(home.path()).mkpath(QStringLiteral("config/adrelo"));
        if (heedAccents) {
            QFile settings(home.path() + QStringLiteral("/config/adrelo/adrelo.conf"));
            if (settings.open(QIODevice::WriteOnly))
                settings.write("[Search]\nignoreAccents=false\n");
        }
        const QString folder =
            photos > 0 ? bookWithPhotos(data, size, std::min(photos, size)) : data.folder(size);
        // The child finds its address book as contacts.abs in its data folder; a symbolic link
        // avoids copying the book.
        QFile::link(folder + QStringLiteral("contacts.abs"),
                    home.path() + QStringLiteral("/data/adrelo/contacts.abs"));
        QList<double> ms;
        QList<double> mb;
        QList<double> keystrokeMs;
        // Five runs, each a new process. A run whose first line isn't exactly two fields, such as
        // after a crash or the 120-second timeout, is left out of the figures.
        for (int run = 0; run < 5; ++run) {
            QProcess p;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            env.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/data"));
            env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path() + QStringLiteral("/runtime"));
            env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
            p.setProcessEnvironment(env);
            p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child")});
            p.waitForFinished(120000);
            const QList<QByteArray> lines = p.readAllStandardOutput().split('\n');
            const QList<QByteArray> out = lines.value(0).trimmed().split(' ');
            if (out.size() != 2) continue;
            // Nanoseconds become milliseconds and KiB become MB.
            ms << out[0].toDouble() / 1e6;
            mb << out[1].toDouble() / 1024.0;
            // Keystroke times from all runs are pooled into one list before the median is taken.
            for (const QByteArray& ns : lines.value(1).simplified().split(' '))
                if (!ns.isEmpty()) keystrokeMs << ns.toDouble() / 1e6;
        }
        if (ms.isEmpty()) continue;
        // Each figure is the element at size / 2 of the sorted list: the middle of five runs is
        // index 2, and for an even count it is the upper of the two middle values.
        std::sort(ms.begin(), ms.end());
        std::sort(mb.begin(), mb.end());
        std::sort(keystrokeMs.begin(), keystrokeMs.end());
        const QString label =
            adrelo::bench::sizeLabel(size) + (photos > 0 ? QStringLiteral("_photos") : QString());
        figures << QStringLiteral("window_startup_%1: %2 ms")
                       .arg(label)
                       .arg(ms[ms.size() / 2], 0, 'f', 0);
        figures << QStringLiteral("rss_window_shown_%1: %2 MB")
                       .arg(label)
                       .arg(mb[mb.size() / 2], 0, 'f', 0);
        // The keystroke figure's name gains "heeding_accents_" when accents were heeded, so both
        // kinds of figure can sit side by side.
        if (!keystrokeMs.isEmpty())
            figures << QStringLiteral("window_keystroke_%1%2: %3 ms")
                           .arg(heedAccents ? QStringLiteral("heeding_accents_") : QString(), label)
                           .arg(keystrokeMs[keystrokeMs.size() / 2], 0, 'f', 2);
    }
    for (const QString& f : figures)
        std::printf("%s\n", qPrintable(f));
    return 0;
}
