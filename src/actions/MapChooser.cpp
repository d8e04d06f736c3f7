/*
 * Builds the map chooser: two framed links side by side, Personal and Business, both handing their
 * targets to one shared opener. A completed click on either accepts the dialog, and an opener that
 * had nowhere to hand a target raises a warning instead. At each showing the frames and the window
 * are stretched to fit the taller of the captions set at that moment, and only then is the window
 * centred.
 */
#include "MapChooser.h"

#include "ChooserFrame.h"
#include "LinkFormat.h"
#include "LinkLabel.h"
#include "widgets/GuardedConnect.h"
#include "widgets/MessageBoxes.h"

#include <QGroupBox>
#include <algorithm>

namespace adrelo {

namespace {
constexpr int kMargin = 8;
constexpr int kInnerLeft = 12;
constexpr int kInnerTop = 28;
} // namespace

MapChooser::MapChooser(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormGMap"));
    setWindowTitle(QStringLiteral("Which Address to show in the Map ?"));
    ChooserFrame::setUp(*this, QSize(590, 198));

    // The two frames share the width, with a margin at each side and between them: a 590-wide
    // window gives (590 − 3·8) / 2 = 283 per frame.
    const int boxWidth = (width() - 3 * kMargin) / 2;
    const int boxHeight = height() - 2 * kMargin;
    // The frame and link pointers come in by reference, so each call fills the members it is
    // given.
    auto makeBox = [&](QGroupBox*& box, const char* name, const char* title, int left,
                       LinkLabel*& link, const char* linkName) {
        box = new QGroupBox(QString::fromLatin1(title), this);
        box->setObjectName(QString::fromLatin1(name));
        box->setGeometry(left, kMargin, boxWidth, boxHeight);
        link = new LinkLabel(LinkLabel::Look::Link, box);
        link->setObjectName(QString::fromLatin1(linkName));
        // As wide as the frame, as tall as the address: the window grows to it.
        link->setMaximumWidth(boxWidth - 2 * kInnerLeft);
        link->move(kInnerLeft, kInnerTop);
        link->setField(box->title());
        // Accept waits for clicked, not pressed; the target was already handed on when the button
        // went down.
        connectGuarded(link, &LinkLabel::clicked, this, &QDialog::accept);
        connectGuarded(link, &LinkLabel::notOpened, this, [this](const QString& target) {
            MessageBoxes::warning(this, LinkFormat::noProgramMessage(target));
        });
    };
    makeBox(sGroupBox1, "sGroupBox1", "Personal", kMargin, LabelPersonal, "LabelPersonal");
    makeBox(sGroupBox2, "sGroupBox2", "Business", 2 * kMargin + boxWidth, LabelBusiness,
            "LabelBusiness");
}

// Both links share the opener. With a null opener a click still closes the dialog but opens
// nothing.
void MapChooser::setLinkOpener(LinkOpener* opener) {
    LabelPersonal->setLinkOpener(opener);
    LabelBusiness->setLinkOpener(opener);
}

// The frames and the window grow to the taller address, so every line shows
// whole in the desktop's font; never smaller than designed.
void MapChooser::fitAddresses() {
    // The first showing records the designed height, and later showings size against it, so a
    // window stretched for one contact can shrink back for the next.
    if (m_designedHeight == 0) m_designedHeight = height();
    const int tallest =
        std::max(LabelPersonal->sizeHint().height(), LabelBusiness->sizeHint().height());
    // With the designed height 198, the frames are at least 198 − 16 = 182 tall. A 170-high
    // address needs 28 + 170 + 8 = 206.
    const int boxHeight = std::max(m_designedHeight - 2 * kMargin, kInnerTop + tallest + kMargin);
    for (QGroupBox* box : {sGroupBox1, sGroupBox2})
        box->resize(box->width(), boxHeight);
    for (LinkLabel* link : {LabelPersonal, LabelBusiness})
        link->resize(link->width(), link->sizeHint().height());
    // The window is the frame height plus both margins, e.g. 206 + 16 = 222.
    setFixedHeight(boxHeight + 2 * kMargin);
}

void MapChooser::showEvent(QShowEvent* event) {
    // The window is fitted before it is centred, so centring uses its final height.
    fitAddresses();
    ChooserFrame::centreOnScreen(*this);
    QDialog::showEvent(event);
}

} // namespace adrelo
