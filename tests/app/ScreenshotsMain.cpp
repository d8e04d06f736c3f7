// Not a test: shows the main window and every dialog over a small address
// book and saves a picture of each, to look at how they fit a scale factor
// or a palette. adrelo_screenshots OUTDIR [--dark]
#include "FakePasswords.h"
#include "MainWindowControls.h"
#include "TestDatabase.h"
#include "about/AboutBox.h"
#include "about/SupportScreen.h"
#include "actions/LinkChooser.h"
#include "actions/MapChooser.h"
#include "actions/PhoneChooser.h"
#include "app/AdreloApplication.h"
#include "app/MainWindow.h"
#include "app/ProgramWindows.h"
#include "columns/SetColumnsDialog.h"
#include "editing/ContactEditor.h"
#include "editing/GroupDialog.h"
#include "interchange/ImportDialog.h"
#include "printing/BookPrintWindow.h"
#include "printing/EnvelopeChoices.h"
#include "printing/LabelWindow.h"
#include "reminders/BirthdaysWindow.h"
#include "store/PhotoStore.h"
#include "store/Query.h"
#include "sync/SyncAccountsDialog.h"
#include "sync/SyncStore.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPalette>
#include <QStyleFactory>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace adrelo;
using namespace adrelo::test;

namespace {

// Used only when --dark is given, together with the Fusion style; any role not set here keeps the
// default of a freshly built QPalette.
QPalette darkPalette() {
    QPalette p;
    p.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
    p.setColor(QPalette::WindowText, QColor(0xe6, 0xe6, 0xe6));
    p.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    p.setColor(QPalette::AlternateBase, QColor(0x26, 0x26, 0x26));
    p.setColor(QPalette::Text, QColor(0xe6, 0xe6, 0xe6));
    p.setColor(QPalette::Button, QColor(0x33, 0x33, 0x33));
    p.setColor(QPalette::ButtonText, QColor(0xe6, 0xe6, 0xe6));
    p.setColor(QPalette::Highlight, QColor(0x35, 0x84, 0xe4));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, QColor(0x33, 0x33, 0x33));
    p.setColor(QPalette::ToolTipText, QColor(0xe6, 0xe6, 0xe6));
    p.setColor(QPalette::Link, QColor(0x78, 0xb4, 0xff));
    p.setColor(QPalette::PlaceholderText, QColor(0x99, 0x99, 0x99));
    return p;
}

// Opens a Database of its own on the test folder's file and fills the card fields of every contact
// whose Firstname is 'anna', so the card pictures have addresses, phones, a web page and notes to
// show; the empty second argument passes no bound values.
void fillCard(const test::TestDataFolder& data) {
    Database db;
    db.setDatabaseFileName(data.databasePath());
    db.open();
    db.execute(QStringLiteral(
                   "update _contacts set PersonalEmail1 = 'anna@example.org', PersonalHomePhone = "
                   "'030 1234567', PersonalCity = 'Berlin', PersonalAddress1 = 'Hauptstraße 1', "
                   "BusinessCompany = 'Example GmbH', BusinessEmail = 'anna.brown@example.com', "
                   "BusinessPhone1 = '030 7654321', PersonalWebpage = 'https://example.org', "
                   "BusinessAddress1 = 'Unter den Linden 5', BusinessCity = 'Berlin', "
                   "BusinessCountry = 'Germany', PersonalCountry = 'United Kingdom', "
                   "Notes = 'met at the fair' where Firstname = 'anna'"),
               {});
}

// A picture to stand for a photo: a sky, a sun and a hill, 640 x 480, as
// JPEG; stored, it is scaled to 512 px like any large photo.
QByteArray samplePhoto() {
    QImage image(640, 480, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient sky(0, 0, 0, 480);
    sky.setColorAt(0, QColor(70, 130, 200));
    sky.setColorAt(1, QColor(200, 225, 245));
    p.fillRect(image.rect(), sky);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(250, 200, 60));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(420, 170), 90, 90);
    p.setBrush(QColor(60, 140, 70));
    // The hill's centre lies below the image's bottom edge (560 > 480), so only the top of its
    // ellipse shows.
    p.drawEllipse(QPointF(200, 560), 420, 240);
    p.end();
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    // Quality 90; the returned bytes are what PhotoDecoder::decode receives further down.
    image.save(&buffer, "JPEG", 90);
    return out;
}

} // namespace

int main(int argc, char** argv) {
    AdreloApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QDir out(args.value(1, QStringLiteral(".")));
    // The flag is looked for anywhere in the arguments, while the output directory is always the
    // first one, falling back to the current directory.
    if (args.contains(QStringLiteral("--dark"))) {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(darkPalette());
    }
    test::TestDataFolder data;
    data.createThreeGroupsFiveContacts();
    fillCard(data);

    ProgramWindows windows;
    windows.showMain();
    (void)QTest::qWaitForWindowExposed(windows.FormMain);
    MainWindow& main = *windows.FormMain;
    // Picks the third child of the first top-level tree item and calls TreeClick directly after
    // it; the grid's first row is then selected and DetailContact shows that contact on the card.
    Tree(main)->setCurrentItem(Tree(main)->topLevelItem(0)->child(2));
    main.TreeClick();
    DBGrid1(main)->selectRow(0);
    main.DetailContact();
    // The waits here and below let layout and painting finish before grab() takes the widget's
    // pixels.
    QTest::qWait(300);
    main.grab().save(out.filePath(QStringLiteral("main.png")));
    // The card without a photo (initials), then with one.
    m_card(main)->grab().save(out.filePath(QStringLiteral("card-initials.png")));
    // The photo goes to the Id in the current row of main.table(), which is the contact already on
    // the card; DetailContact runs again so the card reloads and shows the photo instead of the
    // initials.
    PhotoStore(main.database())
        .put(main.table().text(QStringLiteral("Id")).toLongLong(),
             PhotoDecoder::decode(samplePhoto()).photo);
    main.DetailContact();
    QTest::qWait(200);
    m_card(main)->grab().save(out.filePath(QStringLiteral("card-photo.png")));
    // The settings menu, for its check mark.
    if (auto* settings = main.findChild<QMenu*>(QStringLiteral("M_Settings"))) {
        // The menu is popped up at a point inside the main window, grabbed once exposed, then
        // hidden so it does not cover the dialogs that follow.
        settings->popup(main.mapToGlobal(QPoint(40, 40)));
        (void)QTest::qWaitForWindowExposed(settings);
        QTest::qWait(200);
        settings->grab().save(out.filePath(QStringLiteral("M_Settings.png")));
        settings->hide();
    }

    // The column lists filled as the menu would fill them.
    windows.FormSetColumns->attach(main.database(), main.query(), {});
    // One account listed, its password in a keyring of the program's own.
    adrelo::test::FakePasswords passwords;
    // The password is kept under the same URL as the account saved next, so the account dialog can
    // find it in the fake keyring.
    passwords.write(QStringLiteral("https://dav.example.org/"), QStringLiteral("secret"));
    SyncStore(main.database())
        .saveAccount({QStringLiteral("https://dav.example.org/"), QStringLiteral("ann")});
    // Its address books as last found: one for the whole book, one for a group.
    QString firstGroup;
    {
        // The query sits in its own block so it is destroyed right after reading; with no groups,
        // firstGroup stays empty.
        Query groups(main.database());
        groups.setText(QStringLiteral("select Name from _categories order by Name"));
        groups.open();
        groups.first();
        if (!groups.eof()) firstGroup = groups.fieldText(QStringLiteral("Name"));
    }
    // Three books: Contacts marked true with no group, Work marked true only when a first group
    // was found and tied to that group, and Old phone marked false.
    SyncStore(main.database())
        .saveBooks(QStringLiteral("https://dav.example.org/"),
                   {{QStringLiteral("https://dav.example.org/ann/contacts/"),
                     QStringLiteral("Contacts"),
                     true,
                     {}},
                    {QStringLiteral("https://dav.example.org/ann/work/"), QStringLiteral("Work"),
                     !firstGroup.isEmpty(), firstGroup},
                    {QStringLiteral("https://dav.example.org/ann/old/"),
                     QStringLiteral("Old phone"),
                     false,
                     {}}});
    // Given the fake keyring instead of the system one, so no real password store is touched.
    windows.FormSyncAccounts->attach(main.database(), passwords);
    const QList<QWidget*> dialogs = {
        windows.FormNewGroup,   windows.FormNewEditContact, windows.FrmAbout,
        windows.FormSetColumns, windows.FormHyperlink,      windows.FormSkype,
        windows.FormAnnif,      windows.FormSyncAccounts,   windows.FormSplashScreen};
    // Each dialog is shown, grabbed and hidden in turn; its picture is named after its objectName,
    // so two dialogs sharing a name would overwrite each other's picture.
    for (QWidget* dialog : dialogs) {
        dialog->show();
        (void)QTest::qWaitForWindowExposed(dialog);
        // The account chosen, so its address books show.
        if (auto* accounts = dialog->findChild<QListWidget*>(QStringLiteral("SyncAccountList")))
            accounts->setCurrentRow(0);
        QTest::qWait(200);
        dialog->grab().save(out.filePath(dialog->objectName() + QStringLiteral(".png")));
        dialog->hide();
    }

    // Windows their commands fill: the map chooser with the card's addresses,
    // the book with its pages, a DL envelope with a sender.
    EnvelopeChoices envelope;
    envelope.size = QStringLiteral("DL");
    envelope.senderOn = true;
    envelope.sender = QStringLiteral("Sam Sender\n2 Oak Lane\nBath BA1 1AA");
    // Saved before any command is triggered.
    envelope.save();
    // trigger() does not return while a modal window it opens is running, so a timer started
    // beforehand polls every 50 ms inside that window's event loop; once a modal widget is active
    // it stops, waits 1.5 s for the content to fill, grabs and closes the window, and trigger()
    // then returns. A command not found, or one that opens no modal window, simply leaves the
    // timer to die at the end of the iteration.
    for (const char* command :
         {"M_ShowInGoogleMaps", "M_BookPrintPreview", "M_PrintPersonalEnvelope"}) {
        QTimer grabber;
        QObject::connect(&grabber, &QTimer::timeout, [&] {
            QWidget* shown = QApplication::activeModalWidget();
            if (!shown) return;
            grabber.stop();
            QTest::qWait(1500);
            shown->grab().save(out.filePath(shown->objectName() + QStringLiteral(".png")));
            shown->close();
        });
        grabber.start(50);
        if (auto* action = main.findChild<QAction*>(QString::fromLatin1(command)))
            action->trigger();
    }

    // A full L7160 sheet of 21 labels.
    QList<LabelContact> labels;
    // n runs 1 to 21, giving each label its own name, street and postcode so the sheet shows that
    // every position is filled; the second member of each LabelContact is left empty.
    for (int n = 1; n <= 21; ++n)
        labels << LabelContact{
            {QStringLiteral("Anna Berg %1").arg(n), QStringLiteral("%1 Elm Street").arg(n),
             QStringLiteral("Leeds LS%1 4AP").arg(n), QStringLiteral("United Kingdom")},
            {}};
    windows.FormLabels->setContacts(labels);
    windows.FormLabels->show();
    (void)QTest::qWaitForWindowExposed(windows.FormLabels);
    QTest::qWait(500);
    windows.FormLabels->grab().save(out.filePath(QStringLiteral("FormLabels.png")));
    windows.FormLabels->hide();

    // The import preview, opened as a file handed to the program opens it.
    const QString card = data.root() + QStringLiteral("/friends.vcf");
    // A single vCard in the test folder; if the file cannot be opened nothing is written, yet its
    // path is still handed to openFiles.
    QFile file(card);
    if (file.open(QIODevice::WriteOnly))
        file.write("BEGIN:VCARD\r\nVERSION:3.0\r\nN:Nuñez;Ana;;;\r\nFN:Ana Nuñez\r\n"
                   "CATEGORIES:Friends\r\nEND:VCARD\r\n");
    file.close();
    QTimer grabber;
    // qobject_cast makes the timer ignore any modal widget that is not an ImportDialog; reject()
    // closes the preview without importing anything.
    QObject::connect(&grabber, &QTimer::timeout, [&] {
        auto* preview = qobject_cast<ImportDialog*>(QApplication::activeModalWidget());
        if (!preview) return;
        QTest::qWait(200);
        preview->grab().save(out.filePath(QStringLiteral("TFormImport.png")));
        preview->reject();
        grabber.stop();
    });
    grabber.start(50);
    windows.openFiles({card});
    // Keeps the event loop running so the timer can still fire if openFiles returned before the
    // preview appeared.
    QTest::qWait(3000);
    // The exit code is 0 whatever happened, since no result of grab() or save() is checked.
    return 0;
}
