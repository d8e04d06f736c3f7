/*
 * Builds the three-row link chooser by hand: each row is a caption label and a link label at fixed
 * positions, made from a table whose reference members store each new widget straight into its
 * public field. A pressed link accepts the dialog, and a link that no program opens brings up a
 * warning naming the target. The links get their opener only through setLinkOpener, which
 * LinkCommands calls before each exec.
 */
#include "LinkChooser.h"

#include "ChooserFrame.h"
#include "LinkFormat.h"
#include "LinkLabel.h"
#include "widgets/GuardedConnect.h"
#include "widgets/MessageBoxes.h"

#include <QLabel>

namespace adrelo {

namespace {
// Pixel positions inside the 509 by 125 client area: rows start 18 down and are 32 apart, giving
// tops of 18, 50 and 82.
constexpr int kTitleLeft = 16;
constexpr int kLinkLeft = 96;
constexpr int kFirstRowTop = 18;
constexpr int kRowStep = 32;
constexpr int kRightMargin = 12;
} // namespace

LinkChooser::LinkChooser(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormHyperlink"));
    setWindowTitle(QStringLiteral("Select Hyperlink"));
    ChooserFrame::setUp(*this, QSize(509, 125));

    // References to the pointer fields let one loop fill all six members.
    struct Row {
        QLabel*& title;
        const char* titleName;
        const char* titleText;
        LinkLabel*& link;
        const char* linkName;
    };
    const Row rows[] = {
        {vLabelPersonal, "vLabelPersonal", "Personal:", LabelPersonal, "LabelPersonal"},
        {vLabelAdditional, "vLabelAdditional", "Additional:", LabelAdditional, "LabelAdditional"},
        {vLabelBusiness, "vLabelBusiness", "Business:", LabelBusiness, "LabelBusiness"}};
    int top = kFirstRowTop;
    for (const Row& row : rows) {
        row.title = new QLabel(QString::fromLatin1(row.titleText), this);
        row.title->setObjectName(QString::fromLatin1(row.titleName));
        row.title->move(kTitleLeft, top);
        row.title->adjustSize();
        row.link = new LinkLabel(LinkLabel::Look::Link, this);
        row.link->setObjectName(QString::fromLatin1(row.linkName));
        // Keeps a long link from running past the right edge: 509 - 96 - 12 = 401 pixels.
        row.link->setMaximumWidth(width() - kLinkLeft - kRightMargin);
        row.link->move(kLinkLeft, top);
        // The field name is the caption without its last character, the colon, e.g. "Personal".
        row.link->setField(row.title->text().chopped(1));
        connectGuarded(row.link, &LinkLabel::clicked, this, &QDialog::accept);
        connectGuarded(row.link, &LinkLabel::notOpened, this, [this](const QString& target) {
            MessageBoxes::warning(this, LinkFormat::noProgramMessage(target));
        });
        top += kRowStep;
    }
}

void LinkChooser::setLinkOpener(LinkOpener* opener) {
    for (LinkLabel* link : {LabelPersonal, LabelAdditional, LabelBusiness})
        link->setLinkOpener(opener);
}

// Centring before every show places the reused dialog on its current screen each time it opens.
void LinkChooser::showEvent(QShowEvent* event) {
    ChooserFrame::centreOnScreen(*this);
    QDialog::showEvent(event);
}

} // namespace adrelo
