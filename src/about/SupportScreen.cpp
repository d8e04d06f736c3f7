/*
 * Builds the donation screen: two clickable donation cards in a left column, the texts and a
 * donate button on the right, and a single-shot timer that closes the window. A show by the
 * program starts the timer through FormShow, and a hide by the program stops it, so each time the
 * reused screen is shown it counts the full interval again. The button and both cards open the
 * same donation page through AboutLinks. Every widget is created with the dialog as parent, so the
 * dialog owns them all.
 */
#include "SupportScreen.h"

#include "AboutLinks.h"
#include "AboutPictures.h"
#include "ClickableLabel.h"
#include "widgets/GuardedConnect.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QPixmap>
#include <QShowEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace adrelo {

namespace {

// Plain text format keeps any markup-like characters in the texts from being read as rich text.
QLabel* textLabel(QWidget* parent, const QString& name, const char* text) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Builds a 150 by 150 donation card tinted by the variant passed to AboutPictures::donationCard;
// the fixed size keeps the layout from stretching the picture, and the tooltip shows the page a
// click opens.
ClickableLabel* picture(QWidget* parent, const QString& name, int variant) {
    auto* label = new ClickableLabel(parent);
    label->setObjectName(name);
    label->setAccessibleName(QStringLiteral("Donate"));
    label->setToolTip(AboutLinks::donationPage());
    label->setPixmap(QPixmap::fromImage(AboutPictures::donationCard(QSize(150, 150), variant)));
    label->setFixedSize(150, 150);
    return label;
}

} // namespace

SupportScreen::SupportScreen(QWidget* parent) : QDialog(parent) {
    // The object name is TFormSplashScreen's, not this class's own name.
    setObjectName(QStringLiteral("TFormSplashScreen"));
    setWindowTitle(QStringLiteral("Support Adrelo"));
    // A tool window with only a title and a close box; the fixed size below leaves no way to
    // resize it.
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(699, 398);

    // Variants 1 and 2 give the two cards their different tints.
    sImage1 = picture(this, QStringLiteral("sImage1"), 1);
    sImage3 = picture(this, QStringLiteral("sImage3"), 2);

    sLabel1 = textLabel(this, QStringLiteral("sLabel1"),
                        "Your donation helps to maintain and improve Adrelo");
    QFont big = sLabel1->font();
    big.setBold(true);
    // Four points larger than the label's default font, e.g. 9 becomes 13.
    big.setPointSize(big.pointSize() + 4);
    sLabel1->setFont(big);
    // Line breaks stand where the texts have them.
    sLabel2 =
        textLabel(this, QStringLiteral("sLabel2"),
                  "If you have a major credit card (Visa, MasterCard, American Express) or a \n"
                  "PayPal account, donating is easy. To donate with PayPal just use the form \n"
                  "to the left and enter the donation amount.");
    sLabel3 = textLabel(this, QStringLiteral("sLabel3"),
                        "Your donation goes directly to help maintain and further develop \n"
                        "Adrelo as well as cover the ongoing costs.");
    sLabel4 =
        textLabel(this, QStringLiteral("sLabel4"),
                  "If you find use of our free software product saves you money then please \n"
                  "consider donating a small amount today. Your donation will help secure it's \n"
                  "continuing development into the future.\n\nThank you!\n\n"
                  "Donation is not required to download or use Adrelo (it is very \n"
                  "much appreciated though). This product is available free of charge.");
    // The text names ten seconds to match Timer1's 10000 ms; a test that shortens the interval
    // leaves this text as it is.
    sLabel5 = textLabel(this, QStringLiteral("sLabel5"), "This window will close in 10 seconds");

    ButtonPaypal = new QToolButton(this);
    ButtonPaypal->setObjectName(QStringLiteral("ButtonPaypal"));
    ButtonPaypal->setAccessibleName(QStringLiteral("Donate"));
    ButtonPaypal->setToolTip(AboutLinks::donationPage());
    ButtonPaypal->setCursor(Qt::PointingHandCursor);
    ButtonPaypal->setAutoRaise(true);
    // The icon size equals the rendered picture's size, so the 110 by 30 image is drawn without
    // scaling.
    ButtonPaypal->setIconSize(QSize(110, 30));
    ButtonPaypal->setIcon(QPixmap::fromImage(AboutPictures::donateButton(QSize(110, 30))));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(10000);
    // Single shot: it fires once per start and closes the dialog.
    Timer1->setSingleShot(true);

    // Pictures stand in a left column, the texts take all extra width (stretch 1), and the
    // countdown line with the button sits under the texts.
    auto* pictures = new QVBoxLayout;
    pictures->addWidget(sImage1);
    pictures->addWidget(sImage3);
    pictures->addStretch(1);
    auto* texts = new QVBoxLayout;
    texts->addWidget(sLabel1);
    texts->addSpacing(6);
    texts->addWidget(sLabel2);
    texts->addWidget(sLabel3);
    texts->addWidget(sLabel4);
    texts->addStretch(1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(sLabel5);
    bottom->addStretch(1);
    bottom->addWidget(ButtonPaypal);
    texts->addLayout(bottom);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(pictures);
    layout->addSpacing(8);
    layout->addLayout(texts, 1);

    connectGuarded(Timer1, &QTimer::timeout, this, &SupportScreen::Timer1Timer);
    connectGuarded(ButtonPaypal, &QToolButton::clicked, this, &SupportScreen::ButtonPaypalClick);
    connectGuarded(sImage1, &ClickableLabel::clicked, this, &SupportScreen::sImage1Click);
    connectGuarded(sImage3, &ClickableLabel::clicked, this, &SupportScreen::sImage3Click);
}

// The base handling runs first; a spontaneous show from the window system, such as restoring a
// minimized window, leaves the timer alone, so only a show by the program starts the countdown.
void SupportScreen::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

// Only a hide by the program stops the timer; a spontaneous hide such as minimizing lets it run
// on, so the screen still closes on time.
void SupportScreen::hideEvent(QHideEvent* event) {
    if (!event->spontaneous()) Timer1->stop();
    QDialog::hideEvent(event);
}

// start() on a running timer restarts it with the full interval.
void SupportScreen::FormShow() {
    Timer1->start();
}

// For a dialog, closing a visible window rejects it, so a modal exec() returns the rejected
// result.
void SupportScreen::Timer1Timer() {
    close();
}

void SupportScreen::ButtonPaypalClick() {
    AboutLinks::open(AboutLinks::donationPage());
}

void SupportScreen::sImage1Click() {
    AboutLinks::open(AboutLinks::donationPage());
}

void SupportScreen::sImage3Click() {
    AboutLinks::open(AboutLinks::donationPage());
}

} // namespace adrelo
