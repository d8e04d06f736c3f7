/*
 * Builds a modal dialog that shows an address block laid out on an envelope, previews it and
 * prints it. The memo text, the size choice, the sender and the font, colour and margin boxes are
 * gathered by pageSettings. Afficher hands them to drawEnvelope to redraw the preview document,
 * then PrintPreview1Change fits the page tab bar to the document's page count. Envelope size,
 * custom size and sender live in m_choices, which is reloaded on each program-driven show and
 * saved whenever one of them changes. showChoices copies m_choices into the controls with their
 * signals blocked, so that copying does not trigger a save. The font, colour and print dialogs are
 * reached through chooser functions that the constructor fills and the setters can replace.
 */
#include "EnvelopeWindow.h"

#include "EnvelopeChoices.h"
#include "EnvelopePage.h"
#include "PreviewPrinter.h"
#include "PrintPreview.h"
#include "widgets/GuardedConnect.h"
#include "widgets/IconShapes.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace adrelo {

namespace {

// Small drawn pictures for the three buttons, so they look the same on every desktop.
QIcon drawnIcon(const std::function<void(QPainter&)>& draw) {
    // The drawing is made on a transparent 32 × 32 pixmap, and pictureButton shows it at 24 × 24.
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    return QIcon(pixmap);
}

QIcon shapeIcon(IconLibrary::Icon shape) {
    return drawnIcon([shape](QPainter& p) {
        // Scaling by 2 makes each IconShapes unit cover two pixels of the pixmap.
        p.scale(2, 2);
        IconShapes::paint(p, shape);
    });
}

QIcon fontIcon() {
    return drawnIcon([](QPainter& p) {
        QFont font(QStringLiteral("DejaVu Serif"));
        font.setPixelSize(26);
        font.setBold(true);
        p.setFont(font);
        p.setPen(QColor(50, 50, 50));
        p.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, QStringLiteral("A"));
    });
}

QIcon colourIcon(const QColor& colour) {
    return drawnIcon([colour](QPainter& p) {
        p.setPen(QPen(QColor(50, 50, 50), 2));
        p.setBrush(colour);
        // The 22-unit swatch starts at 5, leaving 5 on each side of the 32-pixel square (5 + 22 +
        // 5 = 32), so it sits centred.
        p.drawRoundedRect(QRectF(5, 5, 22, 22), 4, 4);
    });
}

QToolButton* pictureButton(QWidget* parent, const char* name, const QString& text,
                           const QIcon& icon) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setIcon(icon);
    button->setIconSize(QSize(24, 24));
    button->setText(text);
    button->setToolTip(text);
    button->setAccessibleName(text);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // With StrongFocus the button takes focus from both Tab and a click.
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

QLineEdit* numberBox(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setMaximumWidth(70);
    return box;
}

QLabel* label(QWidget* parent, const char* name, const QString& text, QWidget* buddy) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setBuddy(buddy);
    return l;
}

bool isEnter(const QKeyEvent* key) {
    // Both the main Return key and the keypad Enter count.
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// A typed character that is printable and not a digit; editing and
// navigation keys carry no printable text and pass.
bool isPrintableNonDigit(const QKeyEvent* key) {
    const QString text = key->text();
    // Keys with no text pass here.
    if (text.isEmpty()) return false;
    for (const QChar c : text)
        if (c.isPrint() && (c < u'0' || c > u'9')) return true;
    return false;
}

// The wait cursor for as long as it lives.
class BusyCursor {
public:
    // The override cursor is restored in the destructor, so it also comes back when printing
    // throws and unwinds through the scope.
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    // Copying is forbidden, so one wait cursor is never restored twice.
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace

EnvelopeWindow::EnvelopeWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormPreview"));
    setWindowTitle(QStringLiteral("Print Preview "));
    setWindowFlag(Qt::Tool);
    setSizeGripEnabled(true);
    // Returns nullopt when the font dialog is cancelled, and the caller then leaves the font
    // unchanged.
    m_chooseFont = [](QWidget* parent, const QFont& initial) -> std::optional<QFont> {
        bool ok = false;
        const QFont font = QFontDialog::getFont(&ok, initial, parent);
        return ok ? std::optional<QFont>(font) : std::nullopt;
    };
    m_chooseColour = [](QWidget* parent, const QColor& initial) -> std::optional<QColor> {
        // QColorDialog gives an invalid colour on cancel; that invalid colour is mapped to
        // nullopt.
        const QColor colour = QColorDialog::getColor(initial, parent);
        return colour.isValid() ? std::optional<QColor>(colour) : std::nullopt;
    };
    m_choosePrint = [](QWidget* parent, QPrinter& printer, int pages) {
        QPrintDialog dialog(&printer, parent);
        // The dialog offers pages 1..pages and preselects all of them.
        dialog.setMinMax(1, pages);
        dialog.setFromTo(1, pages);
        dialog.setPrintRange(QAbstractPrintDialog::AllPages);
        return dialog.exec() == QDialog::Accepted;
    };
    // The choices must be loaded before buildControls, because buildEnvelopeControls calls
    // showChoices, which reads m_choices.
    m_choices = EnvelopeChoices::load();
    buildControls();
    resize(600, 640);
    // An empty saved name leaves QPrinter on its default printer.
    if (!m_choices.printer.isEmpty()) m_printer.setPrinterName(m_choices.printer);
}

void EnvelopeWindow::buildControls() {
    PrintPreview1 = new PrintPreview(this);
    PrintPreview1->setObjectName(QStringLiteral("PrintPreview1"));
    PrintPreview1->setMinimumSize(200, 150);
    PrintPreview1->document()->setPrintJobTitle(QStringLiteral("Etiquettes - Adrelo"));
    // Starting font of the preview document, kept between openings, that the font dialog later
    // replaces.
    PrintPreview1->document()->setFont(QFont(QStringLiteral("Arial"), 14));

    memo = new QPlainTextEdit(this);
    memo->setObjectName(QStringLiteral("memo"));
    // No wrapping, so each visible memo line is one address line when Afficher splits the text on
    // '\n'.
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setFixedSize(158, 90);
    // Tab moves focus out of the memo instead of inserting a tab character.
    memo->setTabChangesFocus(true);

    GroupBox1 = new QGroupBox(QStringLiteral("Etiquettes"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    txt_taille = numberBox(GroupBox1, "txt_taille");
    txt_marge_hb = numberBox(GroupBox1, "txt_marge_hb");
    txt_marge_gd = numberBox(GroupBox1, "txt_marge_gd");
    Label1 = label(GroupBox1, "Label1", QStringLiteral("Font Size"), txt_taille);
    Label4 = label(GroupBox1, "Label4", QStringLiteral("Top Margin"), txt_marge_hb);
    Label5 = label(GroupBox1, "Label5", QStringLiteral("Left Margin"), txt_marge_gd);
    ButtonSelectFont =
        pictureButton(GroupBox1, "ButtonSelectFont", QStringLiteral("Font"), fontIcon());
    ButtonSelectColor = pictureButton(GroupBox1, "ButtonSelectColor", QStringLiteral("Colour"),
                                      colourIcon(Qt::black));
    btn_afficher = pictureButton(GroupBox1, "btn_afficher", QStringLiteral("Show"),
                                 shapeIcon(IconLibrary::Icon::PrinterWithMagnifier));
    btn_print = pictureButton(GroupBox1, "btn_print", QStringLiteral("Print"),
                              shapeIcon(IconLibrary::Icon::Printer));

    auto* grid = new QGridLayout(GroupBox1);
    grid->addWidget(Label1, 0, 0, 1, 2);
    grid->addWidget(txt_taille, 1, 0);
    grid->addWidget(ButtonSelectFont, 1, 1);
    grid->addWidget(ButtonSelectColor, 2, 1);
    grid->addWidget(Label4, 3, 0, 1, 2);
    grid->addWidget(txt_marge_hb, 4, 0);
    grid->addWidget(Label5, 5, 0, 1, 2);
    grid->addWidget(txt_marge_gd, 6, 0);
    // An empty row 8 units high separates the margin boxes from the two action buttons.
    grid->setRowMinimumHeight(7, 8);
    grid->addWidget(btn_afficher, 8, 0, 1, 2);
    grid->addWidget(btn_print, 9, 0, 1, 2);
    // The stretching last row keeps the controls packed at the top of the group.
    grid->setRowStretch(10, 1);

    // One tab per preview page, labelled from 1, shown along the bottom edge.
    PageNavigator = new QTabBar(this);
    PageNavigator->setObjectName(QStringLiteral("PageNavigator"));
    PageNavigator->setShape(QTabBar::RoundedSouth);
    PageNavigator->setFixedHeight(43);
    QFont tabFont(QStringLiteral("Arial"));
    tabFont.setPixelSize(19);
    tabFont.setBold(true);
    PageNavigator->setFont(tabFont);
    PageNavigator->setExpanding(false);

    // The envelope group must exist before the side column below adds it.
    buildEnvelopeControls();
    auto* side = new QVBoxLayout;
    side->addWidget(memo);
    side->addWidget(GroupBox1, 1);
    side->addWidget(GroupBoxEnvelope);
    auto* top = new QHBoxLayout;
    top->addWidget(PrintPreview1, 1);
    top->addLayout(side);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 0);
    outer->addLayout(top, 1);
    outer->addWidget(PageNavigator);
    memo->setFixedWidth(200);
    GroupBox1->setFixedWidth(200);
    GroupBoxEnvelope->setFixedWidth(200);

    // The memo and the five number boxes are filtered: Enter redisplays, and the boxes refuse
    // printable non-digits.
    for (QWidget* w :
         {static_cast<QWidget*>(memo), static_cast<QWidget*>(txt_taille),
          static_cast<QWidget*>(txt_marge_hb), static_cast<QWidget*>(txt_marge_gd),
          static_cast<QWidget*>(EditEnvelopeWidth), static_cast<QWidget*>(EditEnvelopeHeight)})
        w->installEventFilter(this);

    connectGuarded(memo, &QPlainTextEdit::textChanged, this, &EnvelopeWindow::memoChange);
    connectGuarded(btn_afficher, &QToolButton::clicked, this, &EnvelopeWindow::btn_afficherClick);
    connectGuarded(btn_print, &QToolButton::clicked, this, &EnvelopeWindow::btn_printClick);
    connectGuarded(ButtonSelectFont, &QToolButton::clicked, this,
                   &EnvelopeWindow::ButtonSelectFontClick);
    connectGuarded(ButtonSelectColor, &QToolButton::clicked, this,
                   &EnvelopeWindow::ButtonSelectColorClick);
    // currentChanged also fires while tabs are removed, and with -1 when the bar empties;
    // PageNavigatorChange ignores both cases.
    connectGuarded(PageNavigator, &QTabBar::currentChanged, this,
                   [this](int index) { PageNavigatorChange(index); });
    // Every change the document reports resizes the tab bar and reselects its current page.
    connect(PrintPreview1->document(), &PreviewDocument::OnChange, this,
            &EnvelopeWindow::PrintPreview1Change);
}

void EnvelopeWindow::buildEnvelopeControls() {
    GroupBoxEnvelope = new QGroupBox(QStringLiteral("Envelope"), this);
    GroupBoxEnvelope->setObjectName(QStringLiteral("GroupBoxEnvelope"));
    ComboEnvelopeSize = new QComboBox(GroupBoxEnvelope);
    ComboEnvelopeSize->setObjectName(QStringLiteral("ComboEnvelopeSize"));
    ComboEnvelopeSize->setAccessibleName(QStringLiteral("Envelope size"));
    // Each item carries its size key as data; showChoices finds items by it and
    // ComboEnvelopeSizeChange reads it back.
    for (const EnvelopeSize& size : envelopeSizes())
        ComboEnvelopeSize->addItem(QString::fromUtf8(size.caption), QLatin1String(size.key));
    EditEnvelopeWidth = numberBox(GroupBoxEnvelope, "EditEnvelopeWidth");
    EditEnvelopeHeight = numberBox(GroupBoxEnvelope, "EditEnvelopeHeight");
    LabelEnvelopeWidth = label(GroupBoxEnvelope, "LabelEnvelopeWidth", QStringLiteral("Width (mm)"),
                               EditEnvelopeWidth);
    LabelEnvelopeHeight = label(GroupBoxEnvelope, "LabelEnvelopeHeight",
                                QStringLiteral("Height (mm)"), EditEnvelopeHeight);
    CheckSender = new QCheckBox(QStringLiteral("Sender (return address)"), GroupBoxEnvelope);
    CheckSender->setObjectName(QStringLiteral("CheckSender"));
    memoSender = new QPlainTextEdit(GroupBoxEnvelope);
    memoSender->setObjectName(QStringLiteral("memoSender"));
    memoSender->setAccessibleName(QStringLiteral("Sender"));
    memoSender->setLineWrapMode(QPlainTextEdit::NoWrap);
    memoSender->setTabChangesFocus(true);
    memoSender->setFixedHeight(72);

    auto* grid = new QGridLayout(GroupBoxEnvelope);
    grid->addWidget(ComboEnvelopeSize, 0, 0, 1, 2);
    grid->addWidget(LabelEnvelopeWidth, 1, 0);
    grid->addWidget(LabelEnvelopeHeight, 1, 1);
    grid->addWidget(EditEnvelopeWidth, 2, 0);
    grid->addWidget(EditEnvelopeHeight, 2, 1);
    grid->addWidget(CheckSender, 3, 0, 1, 2);
    grid->addWidget(memoSender, 4, 0, 1, 2);
    // This runs before the connections below, so filling the controls saves nothing.
    showChoices();

    connectGuarded(ComboEnvelopeSize, &QComboBox::currentIndexChanged, this,
                   [this](int) { ComboEnvelopeSizeChange(); });
    connectGuarded(CheckSender, &QCheckBox::toggled, this, [this](bool) { senderChange(); });
    connectGuarded(memoSender, &QPlainTextEdit::textChanged, this, &EnvelopeWindow::senderChange);
}

void EnvelopeWindow::showChoices() {
    // The blockers release on return, so the writes below fire no change handlers.
    const QSignalBlocker size(ComboEnvelopeSize);
    const QSignalBlocker check(CheckSender);
    const QSignalBlocker sender(memoSender);
    // findData returns -1 for a saved key missing from the list, and std::max turns that into the
    // first item.
    ComboEnvelopeSize->setCurrentIndex(std::max(
        0, ComboEnvelopeSize->findData(QString::fromLatin1(envelopeSize(m_choices.size).key))));
    // The custom size is shown rounded to whole millimetres even for a preset size; the boxes are
    // then merely disabled.
    EditEnvelopeWidth->setText(QString::number(qRound(m_choices.customSize.width())));
    EditEnvelopeHeight->setText(QString::number(qRound(m_choices.customSize.height())));
    const bool custom = m_choices.size == kCustomEnvelope;
    EditEnvelopeWidth->setEnabled(custom);
    EditEnvelopeHeight->setEnabled(custom);
    CheckSender->setChecked(m_choices.senderOn);
    // The text is replaced only when it differs, so an equal sender keeps its cursor and undo
    // history.
    if (memoSender->toPlainText() != m_choices.sender) memoSender->setPlainText(m_choices.sender);
    memoSender->setEnabled(m_choices.senderOn);
}

QSizeF EnvelopeWindow::customSize() const {
    // A box left empty or unreadable keeps the size kept before.
    const auto side = [](const QLineEdit* box, double kept) {
        // envelopeNumber receives 0 as its fallback, so an unreadable box fails the range test
        // below.
        const int typed = envelopeNumber(box->text(), 0);
        // Only 20..1000 mm is accepted: "229" gives 229.0, while "15" or "abc" keeps the stored
        // side.
        return typed >= 20 && typed <= 1000 ? double(typed) : kept;
    };
    return {side(EditEnvelopeWidth, m_choices.customSize.width()),
            side(EditEnvelopeHeight, m_choices.customSize.height())};
}

void EnvelopeWindow::setOpeningBoxes() {
    const EnvelopeSize& size = envelopeSize(m_choices.size);
    QPoint opening(size.left, size.top);
    // A preset size takes its opening offsets from the size table; a custom size computes them
    // from its dimensions.
    if (m_choices.size == kCustomEnvelope) opening = customEnvelopeOpening(m_choices.customSize);
    txt_taille->setText(QString::number(EnvelopeSettings::OpeningFontSize));
    // The offset's y goes to the top margin box and its x to the left margin box.
    txt_marge_hb->setText(QString::number(opening.y()));
    txt_marge_gd->setText(QString::number(opening.x()));
}

void EnvelopeWindow::ComboEnvelopeSizeChange() {
    m_choices.size = ComboEnvelopeSize->currentData().toString();
    // The typed custom size is stored even when a preset is picked, so it is still there when
    // Custom is chosen again.
    m_choices.customSize = customSize();
    m_choices.save();
    // showChoices comes before setOpeningBoxes, so the boxes are enabled for the new size before
    // the margins are reset for it, and only then redrawn.
    showChoices();
    setOpeningBoxes();
    Afficher();
}

void EnvelopeWindow::senderChange() {
    // The check box and the sender text share this handler, so every keystroke in the sender saves
    // and redraws.
    m_choices.senderOn = CheckSender->isChecked();
    m_choices.sender = memoSender->toPlainText();
    m_choices.save();
    memoSender->setEnabled(m_choices.senderOn);
    Afficher();
}

EnvelopeSettings EnvelopeWindow::pageSettings() const {
    EnvelopeSettings settings;
    settings.setSize(envelopeSize(m_choices.size), customSize());
    settings.fontSize = envelopeNumber(txt_taille->text(), EnvelopeSettings::OpeningFontSize);
    settings.top = envelopeNumber(txt_marge_hb->text(), EnvelopeSettings::OpeningTop);
    settings.left = envelopeNumber(txt_marge_gd->text(), EnvelopeSettings::OpeningLeft);
    // A sender is added only when ticked and not blank; its text is split on '\n', so "A\n\nB"
    // gives three lines, the middle one empty.
    if (CheckSender->isChecked() && !memoSender->toPlainText().trimmed().isEmpty())
        settings.sender = memoSender->toPlainText().split(u'\n');
    return settings;
}

int EnvelopeWindow::openFor(const QString& block) {
    QString text = block;
    // CRLF becomes LF so that splitting on '\n' leaves no trailing '\r' on any line.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    memo->setPlainText(text);
    // Returns the dialog's exec result: Accepted after printing, or Rejected when closed.
    return exec();
}

void EnvelopeWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Shows the window system makes on its own, such as un-minimising, keep the boxes as they
    // were; only shows the program triggers reload and reset them.
    if (event->spontaneous()) return;
    m_choices = EnvelopeChoices::load();
    showChoices();
    setOpeningBoxes();
    ErrorBox::guard(this, [this] { Afficher(); });
}

bool EnvelopeWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (isEnter(key)) {
            // In the memo Enter breaks the line, and the change redisplays.
            if (watched == memo) return false;
            ErrorBox::guard(this, [this, watched] {
                // Width and height are stored and saved only when Enter is pressed in one of their
                // own boxes.
                if (watched == EditEnvelopeWidth || watched == EditEnvelopeHeight) {
                    m_choices.customSize = customSize();
                    m_choices.save();
                }
                Afficher();
            });
            // Returning true consumes the Enter, so neither the box nor the dialog receives it.
            return true;
        }
        // Typed digits, editing keys and navigation keys still reach the number boxes.
        if (watched != memo && isPrintableNonDigit(key)) return true;
    }
    return QDialog::eventFilter(watched, event);
}

void EnvelopeWindow::memoChange() {
    Afficher();
}

void EnvelopeWindow::Afficher() {
    PreviewDocument& doc = *PrintPreview1->document();
    doc.setZoomState(ZoomState::zsZoomToFit);
    // The flag makes PageNavigatorChange ignore the index changes that removing tabs produces, so
    // the document's current page is not moved while tabs are cleared.
    m_syncingTabs = true;
    while (PageNavigator->count() > 0)
        PageNavigator->removeTab(PageNavigator->count() - 1);
    m_syncingTabs = false;
    // Every memo line becomes one line of the address block.
    drawEnvelope(doc, memo->toPlainText().split(u'\n'), pageSettings());
    doc.setZoomState(ZoomState::zsZoomToFit);
    // Rebuilds the tabs for the newly drawn pages.
    PrintPreview1Change();
}

void EnvelopeWindow::Verifvalues() {
    const auto fill = [](QLineEdit* box, int opening) {
        // Only empty boxes are filled; unreadable text stays, and pageSettings then falls back to
        // the same opening values.
        if (box->text().isEmpty()) box->setText(QString::number(opening));
    };
    fill(txt_taille, EnvelopeSettings::OpeningFontSize);
    fill(txt_marge_hb, EnvelopeSettings::OpeningTop);
    fill(txt_marge_gd, EnvelopeSettings::OpeningLeft);
}

void EnvelopeWindow::btn_afficherClick() {
    Verifvalues();
    Afficher();
}

QFont EnvelopeWindow::FontDialogFont() const {
    QFont font = PrintPreview1->document()->Font();
    // The size comes from the typed box, not from the document's font; an unreadable box gives the
    // opening size.
    font.setPointSizeF(envelopeNumber(txt_taille->text(), EnvelopeSettings::OpeningFontSize));
    // A face the system lacks ("Arial") is drawn in a stand-in; the dialog
    // can only show the stand-in, and with its style named its bold shows.
    const QFontInfo drawn(font);
    font.setFamily(drawn.family());
    if (font.styleName().isEmpty()) font.setStyleName(drawn.styleName());
    return font;
}

void EnvelopeWindow::ButtonSelectFontClick() {
    const std::optional<QFont> chosen = m_chooseFont(this, FontDialogFont());
    if (!chosen) return;
    PreviewDocument& doc = *PrintPreview1->document();
    QFont font = *chosen;
    double points = font.pointSizeF();
    // A font sized in pixels reports no point size, so points are derived from pixels: a ScreenDpi
    // of 96 would turn 24 px into 24 × 72 / 96 = 18 points.
    if (points <= 0) points = font.pixelSize() * 72.0 / PreviewDocument::ScreenDpi;
    font.setPointSizeF(points);
    doc.setFont(font);
    // The document keeps the fractional size, but the box shows it rounded, and pageSettings reads
    // the box: 12.5 points shows as 13.
    txt_taille->setText(QString::number(qRound(points)));
    Afficher();
}

void EnvelopeWindow::ButtonSelectColorClick() {
    PreviewDocument& doc = *PrintPreview1->document();
    // The colour dialog opens on the colour now in use.
    const std::optional<QColor> chosen = m_chooseColour(this, doc.FontColor());
    if (!chosen) return;
    doc.setFontColor(*chosen);
    showColour();
    Afficher();
}

void EnvelopeWindow::showColour() {
    // The button's swatch is redrawn in the colour now in use.
    ButtonSelectColor->setIcon(colourIcon(PrintPreview1->document()->FontColor()));
}

void EnvelopeWindow::printPages(QPrinter& printer) {
    BusyCursor busy;
    // The busy cursor lasts until this call returns or throws.
    PreviewPrinter::PrintChosenPages(*PrintPreview1->document(), printer);
}

void EnvelopeWindow::btn_printClick() {
    // Empty boxes are filled, but there is no redraw here: what prints is the document already
    // built.
    Verifvalues();
    // The page as last displayed, lying as its envelope lies.
    PreviewDocument& doc = *PrintPreview1->document();
    // Page size and orientation are copied from the document onto the kept printer before the
    // dialog shows it.
    PreviewPrinter::SetPrinterOptions(doc, m_printer);
    m_printer.setDocName(doc.PrintJobTitle());
    // The page count bounds the range the print dialog offers.
    if (m_choosePrint(this, m_printer, doc.TotalPages())) {
        // The printer chosen is kept also when its job then fails.
        EnvelopeChoices choices = EnvelopeChoices::load();
        // Printing to a file stores an empty printer name, so the next start stays on the default
        // printer.
        choices.printer =
            m_printer.outputFileName().isEmpty() ? m_printer.printerName() : QString();
        choices.save();
        // A failed job ends this handler in the error box and leaves the window open.
        printPages(m_printer);
    }
    // Closes the window as accepted once the print dialog has been answered, either way.
    accept();
}

void EnvelopeWindow::PageNavigatorChange(int index) {
    // Tab indexes count from 0 and pages from 1, so tab 0 shows page 1.
    if (m_syncingTabs || index < 0) return;
    PrintPreview1->document()->setCurrentPage(index + 1);
}

void EnvelopeWindow::PrintPreview1Change() {
    const PreviewDocument& doc = *PrintPreview1->document();
    // The flag keeps setCurrentIndex below from feeding back into the document through
    // PageNavigatorChange.
    m_syncingTabs = true;
    while (PageNavigator->count() < doc.TotalPages())
        PageNavigator->addTab(QString::number(PageNavigator->count() + 1));
    while (PageNavigator->count() > doc.TotalPages())
        PageNavigator->removeTab(PageNavigator->count() - 1);
    // A current page below 1 leaves the selection as it is.
    if (doc.CurrentPage() >= 1) PageNavigator->setCurrentIndex(doc.CurrentPage() - 1);
    m_syncingTabs = false;
}

} // namespace adrelo
