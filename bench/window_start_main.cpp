// Start-up to the main window shown, with the real windows (offscreen), on
// the generated address books: one fresh process per run, so every run pays
// the whole start and its memory is its own. Each run then types the
// keystroke texts into the search box.
#include "BenchData.h"
#include "KeystrokeTexts.h"

#include "app/AdreloApplication.h"
#include "app/ProgramWindows.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>

namespace {

long rssKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}

QLineEdit* searchBox() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* box = top->findChild<QLineEdit*>(QStringLiteral("Editsearch"));
            box && top->isVisible())
            return box;
    return nullptr;
}

// Until the event loop is idle: the grid and the card have painted.
void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// One letter at a time; each keystroke is timed up to the idle loop. The
// box is emptied (untimed) before each text, as a user would.
void typeKeystrokes() {
    QLineEdit* box = searchBox();
    if (!box) return;
    box->setFocus();
    for (const QString& text : adrelo::bench::keystrokeTexts()) {
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Backspace);
        settle();
        for (QChar letter : text) {
            QElapsedTimer timer;
            timer.start();
            const auto key = Qt::Key(letter.toUpper().unicode());
            QTest::sendKeyEvent(QTest::Press, box, key, QString(letter), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, box, key, QString(letter), Qt::NoModifier);
            settle();
            std::printf("%lld ", static_cast<long long>(timer.nsecsElapsed()));
        }
    }
}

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
    if (argc > 1 && QByteArray(argv[1]) == "--child") return child(argc, argv);
    QCoreApplication app(argc, argv);
    QString dataDir = QStringLiteral(ADRELO_BENCH_DATA_DIR);
    QList<int> sizes{1000, 10000, 100000};
    // The search as it was before it ignored accents, to compare with.
    bool heedAccents = false;
    for (const QString& arg : app.arguments().mid(1)) {
        if (arg.startsWith(u"--data-dir=")) dataDir = arg.mid(11);
        if (arg == u"--heed-accents") heedAccents = true;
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
        QFile::link(data.folder(size) + QStringLiteral("contacts.abs"),
                    home.path() + QStringLiteral("/data/adrelo/contacts.abs"));
        QList<double> ms;
        QList<double> mb;
        QList<double> keystrokeMs;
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
            ms << out[0].toDouble() / 1e6;
            mb << out[1].toDouble() / 1024.0;
            for (const QByteArray& ns : lines.value(1).simplified().split(' '))
                if (!ns.isEmpty()) keystrokeMs << ns.toDouble() / 1e6;
        }
        if (ms.isEmpty()) continue;
        std::sort(ms.begin(), ms.end());
        std::sort(mb.begin(), mb.end());
        std::sort(keystrokeMs.begin(), keystrokeMs.end());
        const QString label = adrelo::bench::sizeLabel(size);
        figures << QStringLiteral("window_startup_%1: %2 ms")
                       .arg(label)
                       .arg(ms[ms.size() / 2], 0, 'f', 0);
        figures << QStringLiteral("rss_window_shown_%1: %2 MB")
                       .arg(label)
                       .arg(mb[mb.size() / 2], 0, 'f', 0);
        if (!keystrokeMs.isEmpty())
            figures << QStringLiteral("window_keystroke_%1%2: %3 ms")
                           .arg(heedAccents ? QStringLiteral("heeding_accents_") : QString(), label)
                           .arg(keystrokeMs[keystrokeMs.size() / 2], 0, 'f', 2);
    }
    for (const QString& f : figures)
        std::printf("%s\n", qPrintable(f));
    return 0;
}
