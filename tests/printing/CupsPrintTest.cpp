// Prints envelopes through the Print button's code path into real CUPS
// queues: AdreloPDF (cups-pdf) and AdreloRefuse, which refuses every job.
// ./test.sh sets both up; without them the tests skip and say why.
#include "ErrorSink.h"
#include "WaitUntil.h"
#include "WindowTestMain.h"
#include "printing/EnvelopeWindow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <pwd.h>
#include <unistd.h>

using namespace adrelo;

namespace {

const QString kBlock =
    QStringLiteral("Claire Dupont\r\n12 rue des Lilas\r\nBatiment B\r\nLyon Rhone "
                   "69003\r\nFrance");

QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000)) {
        p.kill();
        return {};
    }
    return p.exitCode() == 0 ? QString::fromUtf8(p.readAllStandardOutput()) : QString();
}

// Where cups-pdf puts its files: its Out folder (the job owner's home for
// ${HOME}) and the folder for anonymous jobs.
QStringList cupsPdfFolders() {
    QString out = QStringLiteral("${HOME}/PDF");
    QFile conf(QStringLiteral("/etc/cups/cups-pdf.conf"));
    if (conf.open(QIODevice::ReadOnly)) {
        for (const QString& line : QString::fromUtf8(conf.readAll()).split(u'\n')) {
            const QStringList parts = line.simplified().split(u' ');
            if (parts.size() == 2 && parts[0] == QLatin1String("Out")) out = parts[1];
        }
    }
    const passwd* user = getpwuid(getuid());
    out.replace(QStringLiteral("${HOME}"),
                user ? QString::fromLocal8Bit(user->pw_dir) : QDir::homePath());
    out.replace(QStringLiteral("${USER}"),
                user ? QString::fromLocal8Bit(user->pw_name) : QString());
    return {out, QStringLiteral("/var/spool/cups-pdf/ANONYMOUS")};
}

QSet<QString> pdfFiles() {
    QSet<QString> files;
    for (const QString& folder : cupsPdfFolders())
        for (const QFileInfo& f :
             QDir(folder).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files))
            files << f.absoluteFilePath();
    return files;
}

// The first new PDF that pdfinfo can read, waiting at most (seconds).
QString waitForNewPdf(const QSet<QString>& before, int seconds) {
    QString arrived;
    adrelo::test::waitUntil(
        [&] {
            for (const QString& file : pdfFiles())
                if (!before.contains(file) && !run(QStringLiteral("pdfinfo"), {file}).isEmpty()) {
                    arrived = file;
                    return true;
                }
            return false;
        },
        std::chrono::seconds(seconds));
    return arrived;
}

QString whyNotReady(const QString& queue) {
    if (QStandardPaths::findExecutable(QStringLiteral("lp")).isEmpty())
        return QStringLiteral("CUPS's lp is not installed (./test.sh installs it)");
    if (!QPrinterInfo::availablePrinterNames().contains(queue))
        return QStringLiteral("the CUPS queue %1 does not exist or cupsd is not running "
                              "(./test.sh sets it up when run as root)")
            .arg(queue);
    return {};
}

class CupsPrintTest : public ::testing::Test {
protected:
    // Prints the block through the Print button with (queue) chosen in the dialog.
    void printThrough(const QString& queue) {
        EnvelopeWindow form;
        form.setPrintChooser([&](QWidget*, QPrinter& printer, int) {
            printer.setPrinterName(queue);
            return true;
        });
        QTimer::singleShot(0, &form, [&] {
            form.btn_print->click();
            m_closed = !form.isVisible();
            if (form.isVisible()) form.reject();
        });
        form.openFor(kBlock);
    }

    QStringList m_errors;
    test::ErrorSink m_errorSink{m_errors};
    bool m_closed = false;
};

TEST_F(CupsPrintTest, EnvelopeLandsAsOneA4LandscapePageWithTheAddress) {
    const QString why = whyNotReady(QStringLiteral("AdreloPDF"));
    if (!why.isEmpty()) GTEST_SKIP() << "Skipped: " << why.toStdString();
    const QSet<QString> before = pdfFiles();
    printThrough(QStringLiteral("AdreloPDF"));
    EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join(u'\n').toStdString();
    EXPECT_TRUE(m_closed);

    const QString file = waitForNewPdf(before, 90);
    ASSERT_FALSE(file.isEmpty()) << "no PDF arrived in "
                                 << cupsPdfFolders().join(", ").toStdString();
    const QString info = run(QStringLiteral("pdfinfo"), {file});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))))
        << info.toStdString();
    // An A4 sheet printed landscape: either a landscape page, or a portrait
    // page (as the sheet goes through the printer) with the text turned along
    // its long edge.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:.*\\(A4\\)"))))
        << info.toStdString();
    const QString boxes =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")});
    const auto page =
        QRegularExpression(QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\""))
            .match(boxes);
    const auto word =
        QRegularExpression(QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" "
                                          "xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">Claire<"))
            .match(boxes);
    ASSERT_TRUE(page.hasMatch() && word.hasMatch()) << boxes.toStdString();
    const bool landscapePage = page.captured(1).toDouble() > page.captured(2).toDouble();
    const double wordWidth = word.captured(3).toDouble() - word.captured(1).toDouble();
    const double wordHeight = word.captured(4).toDouble() - word.captured(2).toDouble();
    EXPECT_EQ(landscapePage, wordWidth > wordHeight) << boxes.toStdString();
    const QString text =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    for (const QString& line : QString(kBlock).split(QStringLiteral("\r\n")))
        EXPECT_TRUE(text.contains(line)) << line.toStdString() << " not in\n" << text.toStdString();
    QFile::remove(file);
}

TEST_F(CupsPrintTest, ARefusedJobIsReportedAndTheWindowStaysOpen) {
    const QString why = whyNotReady(QStringLiteral("AdreloRefuse"));
    if (!why.isEmpty()) GTEST_SKIP() << "Skipped: " << why.toStdString();
    printThrough(QStringLiteral("AdreloRefuse"));
    EXPECT_FALSE(m_closed);
    ASSERT_EQ(m_errors.size(), 1);
    EXPECT_TRUE(m_errors[0].contains(QStringLiteral("not accepting jobs")))
        << m_errors[0].toStdString();
}

} // namespace

ADRELO_WINDOW_TEST_MAIN()
