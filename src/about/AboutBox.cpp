/*
 * Builds the About dialog: a fixed-size, non-modal tool window with a drawn logo, title, version,
 * clickable web address, read-only credits text, and donate and close buttons. Clicks go through
 * connectGuarded to slots that open a link through AboutLinks or close the box. The version text
 * is filled in by FormShow each time the program shows the box, which also puts focus on Close.
 * Escape, whether pressed on the dialog or inside the credits text, closes the box through
 * escapeClose.
 */
#include "AboutBox.h"

#include "AboutLinks.h"
#include "AboutPictures.h"
#include "ClickableLabel.h"
#include "widgets/GuardedConnect.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace adrelo {

namespace {

const char* const kCredits =
    "Adrelo is free software: you may use it, copy it and give it away at no cost.\n"
    "\n"
    "It comes with no warranty of any kind. Keep backup copies of your address book "
    "(Data > Save as Database Backup).\n"
    "\n"
    "Made by the Adrelo team. Pictures and icons are drawn by the program itself.";

} // namespace

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFrmAbout"));
    setWindowTitle(QStringLiteral("About Program"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(false);
    // Fixed size, so the layout below only arranges the widgets and never resizes the window.
    setFixedSize(366, 394);

    PLogo = new QFrame(this);
    PLogo->setObjectName(QStringLiteral("PLogo"));
    PLogo->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PLogo->setStyleSheet(QStringLiteral("#PLogo { background: black; }"));
    ILogo = new QLabel(PLogo);
    ILogo->setObjectName(QStringLiteral("ILogo"));
    ILogo->setFixedSize(120, 100);
    // The pixmap is drawn at the label's exact 120 x 100 size, so it is shown without scaling.
    ILogo->setPixmap(QPixmap::fromImage(AboutPictures::logo(QSize(120, 100))));
    auto* logoLayout = new QVBoxLayout(PLogo);
    logoLayout->setContentsMargins(2, 2, 2, 2);
    logoLayout->addWidget(ILogo);

    LTitle = new QLabel(QStringLiteral("Adrelo"), this);
    LTitle->setObjectName(QStringLiteral("LTitle"));
    QFont titleFont = LTitle->font();
    titleFont.setBold(true);
    // The title is eight points larger than the label's default font.
    titleFont.setPointSize(titleFont.pointSize() + 8);
    LTitle->setFont(titleFont);
    LVersionMPUI = new QLabel(QStringLiteral("version"), this);
    LVersionMPUI->setObjectName(QStringLiteral("LVersionMPUI"));
    VersionMPUI = new QLabel(this);
    VersionMPUI->setObjectName(QStringLiteral("VersionMPUI"));
    // Selectable, so the version can be copied.
    VersionMPUI->setTextInteractionFlags(Qt::TextSelectableByMouse);

    LURL = new ClickableLabel(this);
    LURL->setObjectName(QStringLiteral("LURL"));
    LURL->setText(AboutLinks::webAddress());
    // The desktop's link colour, which a dark palette keeps readable.
    LURL->setForegroundRole(QPalette::Link);
    QFont linkFont = LURL->font();
    linkFont.setUnderline(true);
    LURL->setFont(linkFont);
    // The label's accessible name is the address itself, since its only text is the link.
    LURL->setAccessibleName(AboutLinks::webAddress());

    MCredits = new QPlainTextEdit(QString::fromUtf8(kCredits), this);
    MCredits->setObjectName(QStringLiteral("MCredits"));
    MCredits->setReadOnly(true);
    MCredits->setAccessibleName(tr("Credits"));
    MCredits->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The filter lets eventFilter see Escape before the text edit does.
    MCredits->installEventFilter(this);

    ButtonPaypal = new QToolButton(this);
    ButtonPaypal->setObjectName(QStringLiteral("ButtonPaypal"));
    ButtonPaypal->setAccessibleName(QStringLiteral("Donate"));
    ButtonPaypal->setToolTip(AboutLinks::donationPage());
    ButtonPaypal->setCursor(Qt::PointingHandCursor);
    ButtonPaypal->setAutoRaise(true);
    // The icon size equals the drawn image's size, so the picture is not scaled.
    ButtonPaypal->setIconSize(QSize(110, 30));
    ButtonPaypal->setIcon(QPixmap::fromImage(AboutPictures::donateButton(QSize(110, 30))));

    BClose = new QPushButton(QStringLiteral("Close"), this);
    BClose->setObjectName(QStringLiteral("BClose"));
    // As the default button, Close also answers Enter.
    BClose->setDefault(true);

    auto* head = new QVBoxLayout;
    head->addWidget(LTitle);
    head->addWidget(LVersionMPUI);
    head->addWidget(VersionMPUI);
    head->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addWidget(PLogo);
    top->addLayout(head, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(ButtonPaypal);
    bottom->addStretch(1);
    bottom->addWidget(BClose);
    // The logo sits beside the title, version and a stretch; the credits take any spare height;
    // the donate and close buttons sit at the two ends of the bottom row.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(LURL);
    layout->addWidget(MCredits, 1);
    layout->addLayout(bottom);

    connectGuarded(BClose, &QPushButton::clicked, this, &AboutBox::BCloseClick);
    connectGuarded(LURL, &ClickableLabel::clicked, this, &AboutBox::LURLClick);
    connectGuarded(ButtonPaypal, &QToolButton::clicked, this, &AboutBox::ButtonPaypalClick);
}

// Only "FileVersion" has a value, the ADRELO_VERSION build macro; any other identifier gives an
// empty string.
QString AboutBox::GetVersionInfo(const QString& AIdent) {
    // The build's project version stands in for a version record.
    if (AIdent == QStringLiteral("FileVersion")) return QStringLiteral(ADRELO_VERSION);
    return QString();
}

void AboutBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as restoring a minimised window; only
    // shows the program asks for refresh the version and move focus, so a restored box keeps its
    // focus.
    if (!event->spontaneous()) FormShow();
}

void AboutBox::FormShow() {
    VersionMPUI->setText(FileVersion());
    BClose->setFocus();
}

void AboutBox::BCloseClick() {
    close();
}

void AboutBox::LURLClick() {
    AboutLinks::open(LURL->text());
}

void AboutBox::ButtonPaypalClick() {
    AboutLinks::open(AboutLinks::donationPage());
}

void AboutBox::escapeClose() {
    BClose->setFocus();
    close();
}

void AboutBox::keyPressEvent(QKeyEvent* event) {
    // Escape is taken here so it closes the box through escapeClose instead of reaching QDialog's
    // own Escape handling.
    if (event->key() == Qt::Key_Escape) {
        escapeClose();
        return;
    }
    QDialog::keyPressEvent(event);
}

// The notice keeps the keys it uses; Escape still closes the box from there.
bool AboutBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == MCredits && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        escapeClose();
        // Returning true keeps Escape from reaching the text edit.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace adrelo
