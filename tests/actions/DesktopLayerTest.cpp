/*
 * Tests the desktop layer without a GUI, using QtTest instead of gtest. DesktopTelephony turns a
 * desktop entry's Exec line into a program and its arguments, and launchCommand resolves that
 * program to a runnable file. HelpPage lists the places where the documentation may lie, in
 * priority order, and turns the page found into a file URL. Files are written into temporary
 * folders, and the XDG data variables are pointed at them for the duration of the help-page test.
 */
#include "actions/DesktopTelephony.h"
#include "actions/HelpPage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace adrelo;

namespace {

// Parent folders are created first. A failing QVERIFY records the failure and returns from this
// helper only; the calling test goes on.
void writeFile(const QString& path, const QByteArray& text, bool executable = false) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    // The owner's execute bits are what let launchCommand accept the script as a runnable program.
    if (executable)
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
}

} // namespace

class DesktopLayerTest : public QObject {
    Q_OBJECT

private slots:
    void splitExec_data() {
        QTest::addColumn<QString>("exec");
        QTest::addColumn<QStringList>("expected");
        // Field codes such as %u are placeholders, and splitExec drops each of them.
        QTest::newRow("program and url code") << "softphone %u" << QStringList{"softphone"};
        QTest::newRow("every field code dropped")
            << "app --call %U %f %F %i %c %k" << QStringList{"app", "--call"};
        QTest::newRow("quoted program with a blank")
            << "\"/opt/My Phone/phone\" --dial %u" << QStringList{"/opt/My Phone/phone", "--dial"};
        // A backslash-escaped quote inside a quoted argument becomes a literal quote, so this row
        // yields three arguments.
        QTest::newRow("escaped quote inside quotes")
            << "sh -c \"echo \\\"hi\\\"\"" << QStringList{"sh", "-c", "echo \"hi\""};
        // A doubled percent sign becomes a single literal "%".
        QTest::newRow("literal percent") << "app 100%%" << QStringList{"app", "100%"};
        QTest::newRow("extra blanks") << "  app   -x  " << QStringList{"app", "-x"};
        QTest::newRow("empty") << "" << QStringList{};
    }
    void splitExec() {
        QFETCH(QString, exec);
        QFETCH(QStringList, expected);
        QCOMPARE(DesktopTelephony::splitExec(exec), expected);
    }

    void launchCommandResolvesTheProgram() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString program = dir.filePath(QStringLiteral("phone"));
        writeFile(program, "#!/bin/sh\n", true);
        const QString entry = dir.filePath(QStringLiteral("phone.desktop"));
        // The [Desktop Action Other] group comes first with its own Exec; the expected result
        // shows that only the Exec under [Desktop Entry] is used.
        writeFile(entry, "[Desktop Action Other]\nExec=elsewhere\n"
                         "[Desktop Entry]\nType=Application\nName=Phone\nExec=" +
                             program.toUtf8() + " --dial %u\n");
        // The absolute program path and "--dial" are kept, and %u is dropped.
        QCOMPARE(DesktopTelephony::launchCommand(entry), (QStringList{program, "--dial"}));

        const QString onPath = dir.filePath(QStringLiteral("sh.desktop"));
        writeFile(onPath, "[Desktop Entry]\nExec=sh %u\n");
        // A bare name like "sh" is looked up; only executability is checked, since where sh lives
        // differs between systems.
        const QStringList shell = DesktopTelephony::launchCommand(onPath);
        QCOMPARE(shell.size(), 1);
        QVERIFY(QFileInfo(shell.first()).isExecutable());
    }

    void launchCommandIsEmptyWhenNothingCanBeInvoked_data() {
        QTest::addColumn<QByteArray>("entry");
        // Each row must give an empty command, and so must an entry file that does not exist at
        // all.
        QTest::newRow("missing program")
            << QByteArray("[Desktop Entry]\nExec=/nonexistent/phone %u\n");
        QTest::newRow("unknown program")
            << QByteArray("[Desktop Entry]\nExec=no-such-phone-xyz %u\n");
        QTest::newRow("no Exec line") << QByteArray("[Desktop Entry]\nName=Phone\n");
        QTest::newRow("Exec outside the entry") << QByteArray("[Desktop Action A]\nExec=sh\n");
    }
    void launchCommandIsEmptyWhenNothingCanBeInvoked() {
        QFETCH(QByteArray, entry);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("phone.desktop"));
        writeFile(path, entry);
        QVERIFY(DesktopTelephony::launchCommand(path).isEmpty());
        QVERIFY(DesktopTelephony::launchCommand(dir.filePath(QStringLiteral("absent.desktop")))
                    .isEmpty());
    }

    void helpPageIsLookedForBesideTheProgramFirst() {
        QTemporaryDir root;
        QVERIFY(root.isValid());
        // The old values are saved and restored at the end, because other tests in the same
        // process read these variables.
        const QByteArray dataDirs = qgetenv("XDG_DATA_DIRS");
        const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(root.filePath(QStringLiteral("home"))));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(root.filePath(QStringLiteral("system"))));

        const QString bin = root.filePath(QStringLiteral("prefix/bin"));
        // With bin = root/prefix/bin, the first candidate is bin/Adrelo/documentation.html, the
        // second is prefix/share beside the bin folder, and the XDG system folder appears later in
        // the list.
        const QStringList candidates = HelpPage::candidates(bin);
        QCOMPARE(candidates.value(0), bin + QStringLiteral("/Adrelo/documentation.html"));
        QCOMPARE(candidates.value(1),
                 root.filePath(QStringLiteral("prefix/share/Adrelo/documentation.html")));
        QVERIFY(
            candidates.contains(root.filePath(QStringLiteral("system/Adrelo/documentation.html"))));
        // While no candidate file exists, find returns an empty string.
        QVERIFY(HelpPage::find(bin).isEmpty());

        // Pages are written from lowest priority to highest, so each new write must take over the
        // result: system, then prefix/share, then beside the program.
        writeFile(root.filePath(QStringLiteral("system/Adrelo/documentation.html")), "<p>s</p>");
        QCOMPARE(HelpPage::find(bin),
                 root.filePath(QStringLiteral("system/Adrelo/documentation.html")));
        writeFile(root.filePath(QStringLiteral("prefix/share/Adrelo/documentation.html")),
                  "<p>i</p>");
        QCOMPARE(HelpPage::find(bin),
                 root.filePath(QStringLiteral("prefix/share/Adrelo/documentation.html")));
        writeFile(bin + QStringLiteral("/Adrelo/documentation.html"), "<p>b</p>");
        QCOMPARE(HelpPage::find(bin), bin + QStringLiteral("/Adrelo/documentation.html"));

        qputenv("XDG_DATA_DIRS", dataDirs);
        qputenv("XDG_DATA_HOME", dataHome);
    }

    void helpLinkIsAFileLink() {
        QCOMPARE(HelpPage::link(QStringLiteral("/usr/share/Adrelo/documentation.html")),
                 QStringLiteral("file:///usr/share/Adrelo/documentation.html"));
        // A blank in the path is percent-encoded as %20 in the file URL.
        QCOMPARE(HelpPage::link(QStringLiteral("/home/a b/Adrelo/documentation.html")),
                 QStringLiteral("file:///home/a%20b/Adrelo/documentation.html"));
    }
};

QTEST_GUILESS_MAIN(DesktopLayerTest)
#include "DesktopLayerTest.moc"
