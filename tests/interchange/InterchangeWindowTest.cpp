// Import and export through the "Data" menu of the real main window.

#include "TestDatabase.h"
#include "WindowTestMain.h"

#include "ErrorSink.h"
#include "PromptResponder.h"
#include "TestImages.h"
#include "app/MainWindow.h"
#include "interchange/ExportDialog.h"
#include "interchange/ImportDialog.h"
#include "interchange/InterchangeCommands.h"
#include "store/PhotoStore.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace adrelo;

namespace {

QString fixture(const char* name) {
    // Fixture paths rest on the same environment variable as testSourceDir, so they break if it is
    // unset.
    return qEnvironmentVariable("ADRELO_TEST_SOURCE_DIR") +
           QStringLiteral("/tests/interchange/fixtures/") + QLatin1String(name);
}

class InterchangeWindowTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_data.isValid()); }
    void TearDown() override {
        // The window is destroyed before the chooser is cleared, and the error check runs last, so
        // anything reported during teardown still fails the test.
        m_main.reset();
        InterchangeCommands::setChooser({});
        EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join(u'\n').toStdString();
    }

    void openMainWindow() {
        m_main = std::make_unique<MainWindow>();
        m_main->show();
    }

    // Chooses these files in the next file dialog and notes what it asked.
    void choose(const QStringList& files) {
        // The file list is captured by value; each request is kept so tests can check how often,
        // and for saving or opening, the dialog was asked for.
        InterchangeCommands::setChooser([this, files](const InterchangeCommands::FileRequest& r) {
            m_requests << r;
            return files;
        });
    }

    // Runs `act` on the modal dialog of that type once the menu item opens it.
    // The files are read first, on a thread of their own: the dialog may come
    // some turns of the event loop later.
    template <typename Dialog> void whenShown(std::function<void(Dialog&)> act, int tries = 500) {
        // The first check is posted with no delay, retries every 10 ms for up to 500 tries; the
        // timer runs while the modal dialog's own event loop is spinning, and is tied to m_main so
        // it is dropped if the window goes away.
        QTimer::singleShot(tries == 500 ? 0 : 10, m_main.get(), [this, act, tries] {
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            if (!dialog && tries > 0) {
                whenShown<Dialog>(act, tries - 1);
                return;
            }
            // When the tries run out the failure is recorded and any open modal is closed, so
            // trigger() can return instead of hanging.
            if (!dialog) {
                m_errors << QStringLiteral("the expected dialog did not open");
                if (QApplication::activeModalWidget()) QApplication::activeModalWidget()->close();
                return;
            }
            act(*dialog);
        });
    }

    void trigger(const char* action) {
        auto* a = m_main->findChild<QAction*>(QLatin1String(action));
        ASSERT_NE(a, nullptr);
        // trigger() returns only after the modal dialog closes, so the checks that follow see the
        // finished import or export.
        a->trigger();
    }

    QTreeWidget& tree() { return *m_main->findChild<QTreeWidget*>(QStringLiteral("Tree")); }

    QStringList treeTexts() {
        QStringList out;
        // Reads only the first top-level node and its direct children, e.g. "All Contacts"
        // followed by each group.
        QTreeWidgetItem* root = tree().topLevelItem(0);
        out << root->text(0);
        for (int i = 0; i < root->childCount(); ++i)
            out << root->child(i)->text(0);
        return out;
    }

    QStringList gridFirstColumn() {
        const QAbstractItemModel& model =
            *m_main->findChild<QTableView*>(QStringLiteral("DBGrid1"))->model();
        QStringList out;
        for (int row = 0; row < model.rowCount(); ++row)
            out << model.index(row, 0).data().toString();
        return out;
    }

    void clickNode(const QString& text) {
        // value(0) gives null when no node has that exact text, which the assertion below catches.
        QTreeWidgetItem* item =
            tree().findItems(text, Qt::MatchExactly | Qt::MatchRecursive).value(0);
        ASSERT_NE(item, nullptr);
        // Scrolled into view first so the item's rectangle is on screen and the click lands on it.
        tree().scrollToItem(item);
        QTest::mouseClick(tree().viewport(), Qt::LeftButton, {},
                          tree().visualItemRect(item).center());
    }

    test::TestDataFolder m_data;
    QStringList m_errors;
    test::ErrorSink m_errorSink{m_errors};
    // No command here asks anything: a prompt is an error.
    test::PromptResponder m_responder{[this](const test::PromptResponder::Prompt& prompt) {
        m_errors << QStringLiteral("unexpected prompt: ") + prompt.text;
        return QVariant();
    }};
    QList<InterchangeCommands::FileRequest> m_requests;
    std::unique_ptr<MainWindow> m_main;
};

TEST_F(InterchangeWindowTest, ImportShowsWhatWillHappenThenTheTreeAndListShowTheContacts) {
    // Starts with no groups and no contacts, so every group in the summary is new.
    m_data.create({}, {});
    openMainWindow();
    choose({fixture("labels-3.0.vcf"), fixture("server-4.0.vcf"), fixture("phone-export-2.1.vcf")});
    QString summary;
    whenShown<ImportDialog>([&](ImportDialog& dialog) {
        summary = dialog.findChild<QPlainTextEdit*>(QStringLiteral("ImportSummary"))->toPlainText();
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("ButtonImport")),
                          Qt::LeftButton);
    });
    trigger("M_ImportContacts");

    // One file request returns all three files, and it is an open request, not a save.
    ASSERT_EQ(m_requests.size(), 1);
    EXPECT_FALSE(m_requests.front().save);
    EXPECT_TRUE(summary.startsWith(QStringLiteral("4 contacts will be imported.\n")))
        << summary.toStdString();
    EXPECT_TRUE(summary.contains(QStringLiteral("Friends: 1 (new group)")));
    EXPECT_TRUE(summary.contains(QStringLiteral("Famille: 1 (new group)")));
    // The phone's photo is cut off: named, not stored.
    EXPECT_TRUE(summary.contains(QStringLiteral("the photo is not imported: The picture is "
                                                "damaged: its size cannot be read.")))
        << summary.toStdString();
    EXPECT_EQ(treeTexts(), (QStringList{"All Contacts", "Friends", "Famille"}));
    // Contacts from all three files appear in the grid of the whole book.
    EXPECT_EQ(gridFirstColumn(), (QStringList{"Johnny", "Éloïse", "Jürgen", "Anna"}));
    EXPECT_EQ(m_main->announcement(), QStringLiteral("4 contacts imported into 2 groups"));

    clickNode(QStringLiteral("Famille"));
    // Selecting a group narrows the grid to that group's contacts.
    EXPECT_EQ(gridFirstColumn(), QStringList{"Éloïse"});
}

TEST_F(InterchangeWindowTest, CancelInThePreviewWritesNothing) {
    // One existing group with one contact, which must still be the whole content after the cancel.
    m_data.create({{QStringLiteral("Friends"), false}},
                  {{QStringLiteral("Bob"), QStringLiteral("Brown"), QStringLiteral("Friends")}});
    openMainWindow();
    choose({fixture("google.csv")});
    whenShown<ImportDialog>([&](ImportDialog& dialog) {
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("ButtonCancel")),
                          Qt::LeftButton);
    });
    trigger("M_ImportContacts");
    EXPECT_EQ(treeTexts(), (QStringList{"All Contacts", "Friends"}));
    EXPECT_EQ(gridFirstColumn(), QStringList{"Bob"});
}

TEST_F(InterchangeWindowTest, ExportOfTheChosenGroup) {
    // Carl sits in another group, so the file must not contain him.
    m_data.create({{QStringLiteral("Friends"), false}, {QStringLiteral("Work"), true}},
                  {{QStringLiteral("Bob"), QStringLiteral("Brown"), QStringLiteral("Friends")},
                   {QStringLiteral("Ann"), QStringLiteral("Adams"), QStringLiteral("Friends")},
                   {QStringLiteral("Carl"), QStringLiteral("Young"), QStringLiteral("Work")}});
    openMainWindow();
    // The group chosen in the tree before the menu item is what the dialog offers as its
    // preselected choice.
    clickNode(QStringLiteral("Friends"));
    QTemporaryDir out;
    const QString target = out.filePath(QStringLiteral("friends.vcf"));
    choose({target});
    bool groupOffered = false;
    whenShown<ExportDialog>([&](ExportDialog& dialog) {
        auto* group = dialog.findChild<QRadioButton*>(QStringLiteral("RadioExportGroup"));
        groupOffered = group->isEnabled() && group->isChecked() &&
                       group->text() == QStringLiteral("The group \u201cFriends\u201d");
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("ButtonExport")),
                          Qt::LeftButton);
    });
    trigger("M_ExportContacts");

    EXPECT_TRUE(groupOffered);
    EXPECT_EQ(m_main->announcement(), QStringLiteral("2 contacts exported to friends.vcf"));
    ASSERT_EQ(m_requests.size(), 1);
    EXPECT_TRUE(m_requests.front().save);
    // The proposed file name comes from the group's name, even though a different file is then
    // chosen.
    EXPECT_TRUE(m_requests.front().proposedPath.endsWith(QStringLiteral("/Friends.vcf")));
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(file.readAll());
    // Each exported contact opens its own vCard 4.0 block, so two contacts give two of each line.
    EXPECT_EQ(written.count(QStringLiteral("BEGIN:VCARD\r\nVERSION:4.0\r\n")), 2);
    EXPECT_EQ(written.count(QStringLiteral("CATEGORIES:Friends\r\n")), 2);
    EXPECT_TRUE(written.contains(QStringLiteral("N:Adams;Ann;;;\r\n")));
    EXPECT_TRUE(written.contains(QStringLiteral("N:Brown;Bob;;;\r\n")));
    EXPECT_FALSE(written.contains(QStringLiteral("Carl")));
}

TEST_F(InterchangeWindowTest, ExportCarriesPhotosAndCsvSaysItHasNone) {
    m_data.create({{QStringLiteral("Friends"), false}},
                  {{QStringLiteral("Bob"), QStringLiteral("Brown"), QStringLiteral("Friends")},
                   {QStringLiteral("Ann"), QStringLiteral("Adams"), QStringLiteral("Friends")}});
    const QByteArray png = adrelo::test::encodedImage(30, 20, "png");
    {
        // A separate connection stores a photo for the record with key 1 and is closed at the end
        // of the block, before the window opens the same file.
        Database db;
        db.setDatabaseFileName(m_data.databasePath());
        db.open();
        PhotoStore(db).put(1, PhotoDecoder::decode(png).photo);
    }
    openMainWindow();
    clickNode(QStringLiteral("Friends"));
    QTemporaryDir out;
    const QString target = out.filePath(QStringLiteral("friends.vcf"));
    choose({target});
    QList<bool> noteShown;
    whenShown<ExportDialog>([&](ExportDialog& dialog) {
        auto* format = dialog.findChild<QComboBox*>(QStringLiteral("ComboExportFormat"));
        auto* note = dialog.findChild<QLabel*>(QStringLiteral("LabelExportPhotos"));
        // Each format is set in turn and the note's visibility recorded; ending on index 0 leaves
        // that format selected for the export.
        for (int i : {2, 1, 0}) {
            format->setCurrentIndex(i);
            noteShown << note->isVisibleTo(&dialog);
        }
        // A wrong note text empties the list, so the comparison below fails instead of passing on
        // visibility alone.
        if (note->text() != QStringLiteral("CSV has no photos: they are not exported."))
            noteShown.clear();
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("ButtonExport")),
                          Qt::LeftButton);
    });
    trigger("M_ExportContacts");
    // The note shows only for index 2, the format the note text names as CSV.
    EXPECT_EQ(noteShown, (QList<bool>{true, false, false}));
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Unfolded, the one photo is the stored bytes.
    const QByteArray written = file.readAll().replace("\r\n ", "");
    EXPECT_EQ(written.count("PHOTO:"), 1);
    // The photo is written as a data URI whose base64 payload equals the PNG bytes that were
    // stored.
    EXPECT_TRUE(written.contains("PHOTO:data:image/png;base64," + png.toBase64() + "\r\n"));
}

} // namespace

// Supplies the program entry point for these window tests.
ADRELO_WINDOW_TEST_MAIN()
