/*
 * Tests of a contact's photo through the real windows: taking a picture from a file, the clipboard
 * or a drop, refusing files that are not pictures, removing it, and dropping it with the contact.
 * editContact selects the contact, registers a handler that checks the modal dialog is the editor
 * and runs a step, then opens the editor; each step here ends with save. What was written is read
 * back through storedPhoto on a separate connection, and what the card shows through cardAvatar,
 * whose colours sample and near compare.
 */
#include "EditingWindowFixture.h"
#include "MainWindowControls.h"
#include "TestImages.h"
#include "WindowTestMain.h"
#include "app/CardPane.h"
#include "app/ContactAvatar.h"
#include "editing/PhotoButton.h"
#include "store/PhotoStore.h"

#include <QClipboard>
#include <QDropEvent>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QMimeData>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

using namespace adrelo;
using namespace adrelo::test;

namespace {

class PhotoWindowTest : public EditingWindowFixture {
protected:
    // The handler is set before M_EditContact opens the editor; the step runs inside the open
    // dialog.
    void editContact(const QString& firstname, std::function<void(ContactEditor&)> step) {
        selectContact(firstname);
        whenModal([this, step](QWidget& dialog) {
            EXPECT_EQ(&dialog, &editor());
            step(editor());
        });
        trigger("M_EditContact");
    }
    static void save(ContactEditor& e) { QTest::mouseClick(e.ButtonSave, Qt::LeftButton); }

    // The file is closed when it leaves scope, so its bytes are on disk before the path is used.
    QString writeFile(const QString& name, const QByteArray& bytes) {
        const QString path = m_data.root() + u'/' + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // A separate Database on the file reads back what the save wrote; the row is found by the
    // contact's Id, looked up by first name.
    ContactPhoto storedPhoto(const QString& firstname) const {
        Database db;
        db.setDatabaseFileName(m_data.databasePath());
        db.open();
        return PhotoStore(db).photo(contactField(firstname, QStringLiteral("Id")).toLongLong());
    }

    // The picture before the name on the card, as the card shows it.
    QImage cardAvatar() {
        // A missing or hidden label gives a null image, which the tests assert against.
        const QLabel* label = CardPane::avatarLabel(*m_card(form()));
        if (!label || !label->isVisibleTo(m_card(form()))) return {};
        return label->pixmap().toImage();
    }
};

// The colour near the lower left of the avatar: inside the circle, off the
// test image's white diagonal.
QColor sample(const QImage& avatar) {
    // For a 90 by 90 avatar this is pixel (30, 60).
    return avatar.pixelColor(avatar.width() / 3, avatar.height() * 2 / 3);
}

// Each channel must differ by at most 23, so small changes from encoding and scaling pass: (210,
// 55, 40) against (200, 60, 30) differs by 10, 5 and 10.
bool near(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) < 24 && std::abs(a.green() - b.green()) < 24 &&
           std::abs(a.blue() - b.blue()) < 24;
}

// Before any photo the card shows an initials avatar coloured from the full name.
TEST_F(PhotoWindowTest, ChosenFileIsSavedAndShownOnTheCard) {
    createFixture();
    start();
    const QByteArray jpeg = encodedImage(100, 100, "jpeg", QColor(200, 60, 30));
    const QString path = writeFile(QStringLiteral("bob.jpg"), jpeg);
    selectContact(QStringLiteral("Bob"));
    form().DetailContact();
    const QImage initials = cardAvatar();
    ASSERT_FALSE(initials.isNull());
    EXPECT_EQ(sample(initials),
              ContactAvatar::colourOf(
                  QStringLiteral("Bob ") +
                  contactField(QStringLiteral("Bob"), QStringLiteral("Lastname")).toString()));
    editContact(QStringLiteral("Bob"), [&](ContactEditor& e) {
        EXPECT_TRUE(e.ButtonPhoto->photo().isNull());
        EXPECT_TRUE(e.ButtonPhoto->takeFile(path));
        EXPECT_TRUE(e.ButtonPhoto->changed());
        save(e);
    });
    // The stored bytes equal the file's bytes, so the JPEG is kept as given.
    EXPECT_EQ(storedPhoto(QStringLiteral("Bob")).bytes, jpeg);
    const QImage shown = cardAvatar();
    ASSERT_FALSE(shown.isNull());
    EXPECT_TRUE(near(sample(shown), QColor(200, 60, 30))) << sample(shown).name().toStdString();
    // Only the name's line makes room for it.
    const QTextDocument& card = *m_card(form())->document();
    // Only the first block, the name's line, has a left margin; the next one has neither a left
    // nor a top margin.
    EXPECT_GT(card.firstBlock().blockFormat().leftMargin(), 0);
    EXPECT_EQ(card.firstBlock().next().blockFormat().leftMargin(), 0);
    EXPECT_EQ(card.firstBlock().next().blockFormat().topMargin(), 0);
    // Drawn for the screen's pixels: crisp at 2x as at 1x.
    EXPECT_EQ(shown.devicePixelRatio(), m_card(form())->devicePixelRatioF());
}

TEST_F(PhotoWindowTest, RefusedFileKeepsThePhotoAndSaysWhy) {
    createFixture();
    start();
    // A text file named .jpg and an empty .png: both are refused, each with its own message, and
    // changed() stays false, so saving stores no photo.
    const QString text = writeFile(QStringLiteral("letter.jpg"), "Dear Bob,\nhello.\n");
    const QString empty = writeFile(QStringLiteral("empty.png"), {});
    editContact(QStringLiteral("Bob"), [&](ContactEditor& e) {
        EXPECT_FALSE(e.ButtonPhoto->takeFile(text));
        EXPECT_FALSE(e.ButtonPhoto->takeFile(empty));
        EXPECT_FALSE(e.ButtonPhoto->changed());
        save(e);
    });
    EXPECT_EQ(m_responder.texts(),
              (QStringList{QStringLiteral("This is not a picture Adrelo can read (JPEG, PNG, GIF "
                                          "or WebP)."),
                           QStringLiteral("The image is empty (0 bytes).")}));
    EXPECT_TRUE(storedPhoto(QStringLiteral("Bob")).isNull());
}

TEST_F(PhotoWindowTest, PastedAndDroppedPicturesAreTakenAndRemoveClearsThePhoto) {
    createFixture();
    start();
    QImage copied(40, 40, QImage::Format_RGB32);
    copied.fill(QColor(20, 160, 60));
    // A pasted image is stored as PNG.
    QGuiApplication::clipboard()->setImage(copied);
    editContact(QStringLiteral("Bob"), [&](ContactEditor& e) {
        e.ButtonPhoto->ActionPhotoPaste->trigger();
        EXPECT_EQ(e.ButtonPhoto->photo().type, QByteArray("png"));
        save(e);
    });
    EXPECT_EQ(storedPhoto(QStringLiteral("Bob")).type, QByteArray("png"));

    const QByteArray gif = animatedGif(2);
    const QString path = writeFile(QStringLiteral("wave.gif"), gif);
    editContact(QStringLiteral("Eve"), [&](ContactEditor& e) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
        // Straight to the button: outside a real drag the application routes
        // drop events to the drag manager's target.
        static_cast<QObject*>(e.ButtonPhoto)->event(&drop);
        EXPECT_FALSE(e.ButtonPhoto->photo().isNull())
            << m_responder.texts().join(u'|').toStdString();
        save(e);
    });
    // The first frame, stored as a still picture.
    EXPECT_EQ(storedPhoto(QStringLiteral("Eve")).type, QByteArray("png"));

    // Remove clears Bob's photo on save; Eve's, saved in between, must stay.
    editContact(QStringLiteral("Bob"), [&](ContactEditor& e) {
        EXPECT_FALSE(e.ButtonPhoto->photo().isNull());
        e.ButtonPhoto->ActionPhotoRemove->trigger();
        EXPECT_TRUE(e.ButtonPhoto->photo().isNull());
        save(e);
    });
    EXPECT_TRUE(storedPhoto(QStringLiteral("Bob")).isNull());
    EXPECT_FALSE(storedPhoto(QStringLiteral("Eve")).isNull());
}

TEST_F(PhotoWindowTest, DeletingAContactDeletesItsPhoto) {
    createFixture();
    start();
    const QString path = writeFile(QStringLiteral("eve.png"), encodedImage(30, 30, "png"));
    editContact(QStringLiteral("Eve"), [&](ContactEditor& e) {
        EXPECT_TRUE(e.ButtonPhoto->takeFile(path));
        save(e);
    });
    // Eve's Id is read before the delete, while her row still exists.
    const qint64 eve = contactField(QStringLiteral("Eve"), QStringLiteral("Id")).toLongLong();
    selectContact(QStringLiteral("Eve"));
    // Appended to the queued answers, so the delete question gets yes.
    m_responder.answers.push_back(true);
    trigger("M_DeleteContact");
    EXPECT_EQ(dbValue(QStringLiteral("select count(*) as V from _photos where Id = :I"),
                      {{QStringLiteral("I"), eve}})
                  .toInt(),
              0);
}

} // namespace

ADRELO_WINDOW_TEST_MAIN()
