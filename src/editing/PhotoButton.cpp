/*
 * A tool button that holds one contact photo and draws its preview, fed from a file dialog, the
 * clipboard or a drag and drop. Each source ends in take, which hands the bytes to PhotoDecoder;
 * on success it replaces m_photo, sets m_changed and redraws, and on refusal it shows the
 * decoder's message and changes nothing. load sets a photo without marking it changed, so
 * changed() reports only the user's edits since the last load.
 */
#include "PhotoButton.h"

#include "widgets/GuardedConnect.h"
#include "widgets/MessageBoxes.h"

#include <QBuffer>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QStandardPaths>

namespace adrelo {

namespace {

// Preview side in logical pixels; the button is 12 larger on each axis to leave room for its
// frame.
constexpr int kPreviewSide = 80;

// Image data, or a URL naming any local file, is enough; a drag carrying only remote URLs is
// turned away at drag enter and paste is disabled for it.
bool canTake(const QMimeData& data) {
    if (data.hasImage()) return true;
    for (const QUrl& url : data.urls())
        if (url.isLocalFile()) return true;
    return false;
}

} // namespace

PhotoButton::PhotoButton(QWidget* parent) : QToolButton(parent) {
    setObjectName(QStringLiteral("ButtonPhoto"));
    setAccessibleName(QStringLiteral("Photo"));
    setToolTip(QStringLiteral("Choose, paste or drop a picture of the contact"));
    setAcceptDrops(true);
    setPopupMode(QToolButton::InstantPopup);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setIconSize(QSize(kPreviewSide, kPreviewSide));
    setFixedSize(kPreviewSide + 12, kPreviewSide + 12);

    auto* menu = new QMenu(this);
    ActionPhotoChoose = menu->addAction(QStringLiteral("Choose a Picture\u2026"));
    ActionPhotoChoose->setObjectName(QStringLiteral("ActionPhotoChoose"));
    ActionPhotoPaste = menu->addAction(QStringLiteral("Paste"));
    ActionPhotoPaste->setObjectName(QStringLiteral("ActionPhotoPaste"));
    ActionPhotoRemove = menu->addAction(QStringLiteral("Remove"));
    ActionPhotoRemove->setObjectName(QStringLiteral("ActionPhotoRemove"));
    setMenu(menu);
    connectGuarded(ActionPhotoChoose, &QAction::triggered, this, [this] { choose(); });
    connectGuarded(ActionPhotoPaste, &QAction::triggered, this, [this] {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        if (!data || !canTake(*data)) {
            MessageBoxes::info(this, QStringLiteral("The clipboard holds no picture."));
            return;
        }
        takeMimeData(*data);
    });
    connectGuarded(ActionPhotoRemove, &QAction::triggered, this, [this] { remove(); });
    // Re-evaluated each time the menu opens, because the clipboard and the photo can change
    // between openings.
    connectGuarded(menu, &QMenu::aboutToShow, this, [this] {
        ActionPhotoRemove->setEnabled(!m_photo.isNull());
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        ActionPhotoPaste->setEnabled(data && canTake(*data));
    });
    showPreview();
}

void PhotoButton::load(const ContactPhoto& photo) {
    m_photo = photo;
    m_changed = false;
    showPreview();
}

bool PhotoButton::takeFile(const QString& path) {
    const QFileInfo info(path);
    // Checked before reading: a huge file is never loaded whole.
    if (const QString refusal = PhotoDecoder::sizeRefusal(info.size()); !refusal.isEmpty()) {
        MessageBoxes::info(this, refusal);
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        MessageBoxes::info(
            this, QStringLiteral("%1 cannot be read: %2").arg(info.fileName(), file.errorString()));
        return false;
    }
    // Reads at most kMaxBytes + 1 bytes, so even a file that grew after the size check is never
    // read whole.
    return take(file.read(PhotoDecoder::kMaxBytes + 1));
}

bool PhotoButton::takeMimeData(const QMimeData& data) {
    // The first local file wins; when it is refused the image data in the same drop is not tried.
    for (const QUrl& url : data.urls())
        if (url.isLocalFile()) return takeFile(url.toLocalFile());
    const QImage image = qvariant_cast<QImage>(data.imageData());
    if (image.isNull()) return false;
    // A clipboard or dropped image is re-encoded as PNG so it reaches the decoder as bytes, the
    // same way a file does.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return take(png);
}

void PhotoButton::remove() {
    // Removing when there is no photo leaves m_changed as it was.
    if (m_photo.isNull()) return;
    m_photo = {};
    m_changed = true;
    showPreview();
}

void PhotoButton::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData() && canTake(*event->mimeData())) event->acceptProposedAction();
}

void PhotoButton::dropEvent(QDropEvent* event) {
    if (!event->mimeData()) return;
    // The drop is accepted before decoding; a refusal afterwards is reported by take's message.
    event->acceptProposedAction();
    takeMimeData(*event->mimeData());
}

void PhotoButton::choose() {
    const QString path = QFileDialog::getOpenFileName(
        this, QStringLiteral("Choose a Picture"),
        QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
        QStringLiteral("Pictures (*.jpg *.jpeg *.png *.gif *.webp);;All files (*)"));
    // An empty path means the dialog was cancelled.
    if (!path.isEmpty()) takeFile(path);
}

bool PhotoButton::take(const QByteArray& bytes) {
    const PhotoDecoder::Outcome outcome = PhotoDecoder::decode(bytes);
    if (!outcome.ok()) {
        MessageBoxes::info(this, outcome.refusal);
        return false;
    }
    m_photo = outcome.photo;
    m_changed = true;
    showPreview();
    return true;
}

void PhotoButton::showPreview() {
    const qreal ratio = devicePixelRatioF();
    const QImage thumb = PhotoDecoder::thumbnailImage(m_photo.thumbnail);
    // Sized in device pixels: at a ratio of 2 the image is 160 by 160 and, with the ratio set
    // below, still shows at 80 by 80 logical pixels, so the thumbnail stays sharp.
    QImage preview(qRound(kPreviewSide * ratio), qRound(kPreviewSide * ratio),
                   QImage::Format_ARGB32_Premultiplied);
    preview.fill(Qt::transparent);
    QPainter p(&preview);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!thumb.isNull()) {
        // The thumbnail is stretched to fill the whole square.
        p.drawImage(preview.rect(), thumb);
    } else {
        p.setPen(palette().color(QPalette::PlaceholderText));
        QFont font = this->font();
        // Scaled by the same ratio so the placeholder text appears 12 logical pixels high.
        font.setPixelSize(qRound(12 * ratio));
        p.setFont(font);
        // Shrunk by one pixel so the right and bottom border lines fall inside the image.
        p.drawRect(preview.rect().adjusted(0, 0, -1, -1));
        p.drawText(preview.rect(), Qt::AlignCenter, QStringLiteral("No photo"));
    }
    p.end();
    preview.setDevicePixelRatio(ratio);
    setIcon(QIcon(QPixmap::fromImage(preview)));
    setToolTip(m_photo.isNull()
                   ? QStringLiteral("Choose, paste or drop a picture of the contact")
                   : QStringLiteral("The contact's photo: click to change or remove it"));
}

} // namespace adrelo
