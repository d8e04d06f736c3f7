/*
 * Lays the address blocks of a list of contacts out on label sheets, one per label, then previews
 * them, saves them as a PDF or prints them. The constructor installs default file, print and font
 * choosers, builds the controls and restores the last sheet choice from the settings file. A
 * change to the sheet, start position, address kind, layout boxes or font leads to
 * RegeneratePages. RegeneratePages reads sheet(), checks that it is valid and has LabelPages::draw
 * fill the preview document. The document's OnChange then updates the sheet-shown box. m_filling
 * is raised while code fills several boxes, so their valueChanged signals do not each redraw.
 * done() saves the sheet choice however the dialog closes.
 */
#include "LabelWindow.h"

#include "BookPrintWindow.h"
#include "LabelPages.h"
#include "PreviewPrinter.h"
#include "PrintPreview.h"
#include "store/DataFolder.h"
#include "widgets/ErrorBox.h"
#include "widgets/GuardedConnect.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>

namespace adrelo {

namespace {

// The range starts at 0, so a described sheet can have a zero size or pitch; RegeneratePages then
// reports that the labels do not fit instead of drawing.
QDoubleSpinBox* millimetres(QWidget* parent, const char* name, double maximum) {
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(0, maximum);
    box->setDecimals(2);
    box->setSingleStep(0.5);
    box->setSuffix(QStringLiteral(" mm"));
    return box;
}

// The minimum of 1 keeps rows, columns, the start position and the sheet shown above zero. For
// SpinStart and SpinPage the maximum given here is only a starting value; RegeneratePages and
// PrintPreviewChange raise it later.
QSpinBox* counter(QWidget* parent, const char* name, int maximum) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(1, maximum);
    return box;
}

// With autoDefault off, a focused button does not become the dialog's default, so pressing Enter
// in a spin box does not start printing or saving.
QPushButton* button(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

// Holds the chosen sheet's key; a described sheet's layout is kept beside it under
// "Labels/custom/" plus the names in customSheetBoxes().
const QString kSheet = QStringLiteral("Labels/sheet");

} // namespace

LabelWindow::LabelWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormLabels"));
    setWindowTitle(QStringLiteral("Print Labels"));
    setSizeGripEnabled(true);
    m_font = QFont(QStringLiteral("DejaVu Sans"), 10);
    // Returns an empty string when the dialog is cancelled or no file is selected;
    // ButtonSavePdfClick treats that as cancelling.
    m_chooseFile = [](QWidget* parent) {
        const auto dialog = BookPrintWindow::pdfFileDialog(parent);
        if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
            return QString();
        return dialog->selectedFiles().constFirst();
    };
    m_choosePrint = [](QWidget* parent, QPrinter& printer, int pages) {
        QPrintDialog dialog(&printer, parent);
        // Limits the page range the user can enter to the sheets the document has.
        dialog.setMinMax(1, pages);
        return dialog.exec() == QDialog::Accepted;
    };
    m_chooseFont = [](QWidget* parent, const QFont& initial) -> std::optional<QFont> {
        bool ok = false;
        const QFont font = QFontDialog::getFont(&ok, initial, parent);
        // Returns nullopt on cancel, so ButtonSelectFontClick keeps m_font as it was.
        return ok ? std::optional<QFont>(font) : std::nullopt;
    };
    // Must run before loadSheetChoice, which looks up ComboSheet's item data and writes into the
    // layout boxes that buildControls creates.
    buildControls();
    loadSheetChoice();
    resize(900, 680);
}

void LabelWindow::buildControls() {
    PrintPreviewLabels = new PrintPreview(this);
    PrintPreviewLabels->setObjectName(QStringLiteral("PrintPreviewLabels"));
    PrintPreviewLabels->setMinimumSize(300, 300);
    PrintPreviewLabels->document()->setPrintJobTitle(QStringLiteral("Labels - Adrelo"));
    SpinPage = counter(this, "SpinPage", 1);
    SpinPage->setAccessibleName(QStringLiteral("Sheet shown"));
    LabelPages = new QLabel(this);
    LabelPages->setObjectName(QStringLiteral("LabelPages"));

    ComboSheet = new QComboBox(this);
    ComboSheet->setObjectName(QStringLiteral("ComboSheet"));
    // Each item's data is the sheet's key, and every later lookup goes by currentData(). The
    // custom entry is appended last, so index 0, the default choice, is the first listed sheet.
    for (const LabelSheet& s : labelSheets())
        ComboSheet->addItem(s.caption, s.key);
    ComboSheet->addItem(QStringLiteral("Custom sheet"), kCustomSheet);
    SpinStart = counter(this, "SpinStart", 1);
    ComboAddress = new QComboBox(this);
    ComboAddress->setObjectName(QStringLiteral("ComboAddress"));
    ComboAddress->addItem(QStringLiteral("Personal address"));
    ComboAddress->addItem(QStringLiteral("Business address"));
    ButtonSelectFont = button(this, "ButtonSelectFont", QStringLiteral("&Font…"));
    ButtonSavePdf = button(this, "ButtonSavePdf", QStringLiteral("Save as P&DF…"));
    ButtonPrint = button(this, "ButtonPrint", QStringLiteral("&Print…"));
    ButtonClose = button(this, "ButtonClose", QStringLiteral("Close"));

    auto* choices = new QFormLayout;
    choices->addRow(QStringLiteral("&Sheet:"), ComboSheet);
    choices->addRow(QStringLiteral("Start at &label:"), SpinStart);
    choices->addRow(QStringLiteral("&Address:"), ComboAddress);
    choices->addRow(QString(), ButtonSelectFont);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ButtonSavePdf);
    buttons->addWidget(ButtonPrint);
    buttons->addStretch(1);
    buttons->addWidget(ButtonClose);
    auto* side = new QVBoxLayout;
    side->addLayout(choices);
    side->addWidget(buildCustomSheet());
    side->addStretch(1);
    side->addWidget(LabelPages);
    auto* pager = new QHBoxLayout;
    auto* pageCaption = new QLabel(QStringLiteral("Show s&heet:"), this);
    pageCaption->setBuddy(SpinPage);
    pager->addWidget(pageCaption);
    pager->addWidget(SpinPage);
    pager->addStretch(1);
    auto* left = new QVBoxLayout;
    left->addWidget(PrintPreviewLabels, 1);
    left->addLayout(pager);
    auto* top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addLayout(side);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(top, 1);
    outer->addLayout(buttons);

    // Runs before any signal is connected, so filling the boxes with the first sheet's layout
    // starts no redraw while the window is being built.
    showSheet(labelSheet(ComboSheet->currentData().toString()));
    // Skipped while m_filling is set, so showSheet or loadSheetChoice setting ten boxes in turn
    // does not redraw ten times from a half-set layout.
    const auto regenerate = [this] {
        if (!m_filling) RegeneratePages();
    };
    connectGuarded(ComboSheet, &QComboBox::currentIndexChanged, this,
                   [this](int) { ComboSheetChange(); });
    connectGuarded(SpinStart, &QSpinBox::valueChanged, this, [regenerate](int) { regenerate(); });
    connectGuarded(ComboAddress, &QComboBox::currentIndexChanged, this,
                   [regenerate](int) { regenerate(); });
    // findChildren<QDoubleSpinBox*> does not find the integer boxes, so rows and columns are
    // connected separately below.
    for (QDoubleSpinBox* box : GroupBoxCustomSheet->findChildren<QDoubleSpinBox*>())
        connectGuarded(box, &QDoubleSpinBox::valueChanged, this,
                       [regenerate](double) { regenerate(); });
    for (QSpinBox* box : {SpinRows, SpinColumns})
        connectGuarded(box, &QSpinBox::valueChanged, this, [regenerate](int) { regenerate(); });
    // Moves the document to the sheet typed in. PrintPreviewChange writes the document's page back
    // with this box's signals blocked, so the two do not feed each other.
    connectGuarded(SpinPage, &QSpinBox::valueChanged, this,
                   [this](int page) { PrintPreviewLabels->document()->setCurrentPage(page); });
    connectGuarded(ButtonSelectFont, &QPushButton::clicked, this,
                   &LabelWindow::ButtonSelectFontClick);
    connectGuarded(ButtonSavePdf, &QPushButton::clicked, this, &LabelWindow::ButtonSavePdfClick);
    connectGuarded(ButtonPrint, &QPushButton::clicked, this, &LabelWindow::ButtonPrintClick);
    // reject() passes through done(), so closing also saves the sheet choice.
    connect(ButtonClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(PrintPreviewLabels->document(), &PreviewDocument::OnChange, this,
            &LabelWindow::PrintPreviewChange);
}

QGroupBox* LabelWindow::buildCustomSheet() {
    // Every layout box is a child of this group, so setEnabled on the group covers them all, and
    // findChildren in buildControls finds the double boxes.
    GroupBoxCustomSheet = new QGroupBox(QStringLiteral("Sheet layout"), this);
    GroupBoxCustomSheet->setObjectName(QStringLiteral("GroupBoxCustomSheet"));
    QWidget* box = GroupBoxCustomSheet;
    EditPageWidth = millimetres(box, "EditPageWidth", 1000);
    EditPageHeight = millimetres(box, "EditPageHeight", 1000);
    SpinRows = counter(box, "SpinRows", 100);
    SpinColumns = counter(box, "SpinColumns", 20);
    EditTopMargin = millimetres(box, "EditTopMargin", 500);
    EditLeftMargin = millimetres(box, "EditLeftMargin", 500);
    EditLabelWidth = millimetres(box, "EditLabelWidth", 1000);
    EditLabelHeight = millimetres(box, "EditLabelHeight", 1000);
    EditPitchX = millimetres(box, "EditPitchX", 1000);
    EditPitchY = millimetres(box, "EditPitchY", 1000);
    auto* form = new QFormLayout(box);
    form->addRow(QStringLiteral("Page width:"), EditPageWidth);
    form->addRow(QStringLiteral("Page height:"), EditPageHeight);
    form->addRow(QStringLiteral("Rows:"), SpinRows);
    form->addRow(QStringLiteral("Columns:"), SpinColumns);
    form->addRow(QStringLiteral("Top margin:"), EditTopMargin);
    form->addRow(QStringLiteral("Left margin:"), EditLeftMargin);
    form->addRow(QStringLiteral("Label width:"), EditLabelWidth);
    form->addRow(QStringLiteral("Label height:"), EditLabelHeight);
    form->addRow(QStringLiteral("Across pitch:"), EditPitchX);
    form->addRow(QStringLiteral("Down pitch:"), EditPitchY);
    return GroupBoxCustomSheet;
}

void LabelWindow::showSheet(const LabelSheet& s) {
    // m_filling stays raised for all ten setValue calls. The caller redraws afterwards when it
    // needs to: ComboSheetChange does, buildControls does not.
    m_filling = true;
    EditPageWidth->setValue(s.paper.width());
    EditPageHeight->setValue(s.paper.height());
    SpinRows->setValue(s.rows);
    SpinColumns->setValue(s.columns);
    EditTopMargin->setValue(s.top);
    EditLeftMargin->setValue(s.left);
    EditLabelWidth->setValue(s.label.width());
    EditLabelHeight->setValue(s.label.height());
    EditPitchX->setValue(s.pitchX);
    EditPitchY->setValue(s.pitchY);
    m_filling = false;
    // The layout of a common sheet is shown, and is where a custom one starts.
    GroupBoxCustomSheet->setEnabled(ComboSheet->currentData().toString() == kCustomSheet);
}

// loadSheetChoice and saveSheetChoice both use this list, so a box is read back under the same
// setting name it was written under.
QList<std::pair<QString, QAbstractSpinBox*>> LabelWindow::customSheetBoxes() const {
    return {{QStringLiteral("pageWidth"), EditPageWidth},
            {QStringLiteral("pageHeight"), EditPageHeight},
            {QStringLiteral("rows"), SpinRows},
            {QStringLiteral("columns"), SpinColumns},
            {QStringLiteral("top"), EditTopMargin},
            {QStringLiteral("left"), EditLeftMargin},
            {QStringLiteral("labelWidth"), EditLabelWidth},
            {QStringLiteral("labelHeight"), EditLabelHeight},
            {QStringLiteral("pitchX"), EditPitchX},
            {QStringLiteral("pitchY"), EditPitchY}};
}

// The start position is not kept: a half-used sheet is a thing of one printout.
void LabelWindow::loadSheetChoice() {
    const QSettings settings(DataFolder::settingsFile(), QSettings::IniFormat);
    // When the stored key matches no item, findData gives -1 and the window keeps the first sheet.
    const int index = ComboSheet->findData(settings.value(kSheet).toString());
    // A sheet this version does not know leaves the first one chosen.
    if (index < 0) return;
    // When the index changes, this fires ComboSheetChange, because the connections already exist.
    // For a listed sheet that shows its layout and redraws. For the custom sheet it only enables
    // the group, leaving the first sheet's layout in the boxes until the loop below overwrites it.
    ComboSheet->setCurrentIndex(index);
    if (ComboSheet->currentData().toString() != kCustomSheet) return;
    m_filling = true;
    for (const auto& [key, box] : customSheetBoxes()) {
        const QVariant value = settings.value(QStringLiteral("Labels/custom/") + key);
        // A layout value missing from the settings leaves that box with the first sheet's value
        // already shown in it.
        if (!value.isValid()) continue;
        // qobject_cast sorts the integer boxes from the millimetre boxes. setValue keeps a stored
        // value inside the box's range.
        if (auto* spin = qobject_cast<QSpinBox*>(box))
            spin->setValue(value.toInt());
        else if (auto* edit = qobject_cast<QDoubleSpinBox*>(box))
            edit->setValue(value.toDouble());
    }
    m_filling = false;
    RegeneratePages();
}

void LabelWindow::saveSheetChoice() const {
    QSettings settings(DataFolder::settingsFile(), QSettings::IniFormat);
    const QString key = ComboSheet->currentData().toString();
    settings.setValue(kSheet, key);
    // The layout is written only while the custom sheet is chosen. Choosing a listed sheet leaves
    // the last custom layout stored, so it returns the next time the custom sheet is loaded.
    if (key == kCustomSheet) {
        for (const auto& [name, box] : customSheetBoxes()) {
            const QString setting = QStringLiteral("Labels/custom/") + name;
            if (auto* spin = qobject_cast<QSpinBox*>(box))
                settings.setValue(setting, spin->value());
            else if (auto* edit = qobject_cast<QDoubleSpinBox*>(box))
                settings.setValue(setting, edit->value());
        }
    }
    settings.sync();
}

// The Close button, Escape and accept all end here, so the choice is saved whichever way the
// dialog closes.
void LabelWindow::done(int result) {
    saveSheetChoice();
    QDialog::done(result);
}

LabelSheet LabelWindow::sheet() const {
    const QString key = ComboSheet->currentData().toString();
    // A listed sheet comes from the table, not from the boxes, even though the boxes show its
    // layout.
    if (key != kCustomSheet) return labelSheet(key);
    LabelSheet s;
    s.key = kCustomSheet;
    s.caption = ComboSheet->currentText();
    s.paper = QSizeF(EditPageWidth->value(), EditPageHeight->value());
    s.rows = SpinRows->value();
    s.columns = SpinColumns->value();
    s.top = EditTopMargin->value();
    s.left = EditLeftMargin->value();
    s.label = QSizeF(EditLabelWidth->value(), EditLabelHeight->value());
    s.pitchX = EditPitchX->value();
    s.pitchY = EditPitchY->value();
    return s;
}

void LabelWindow::ComboSheetChange() {
    // For a listed sheet, showSheet refills and disables the boxes. For the custom sheet, the
    // boxes keep whatever layout they hold and become editable. Either way there is one redraw.
    if (ComboSheet->currentData().toString() != kCustomSheet)
        showSheet(labelSheet(ComboSheet->currentData().toString()));
    else
        GroupBoxCustomSheet->setEnabled(true);
    RegeneratePages();
}

QList<QStringList> LabelWindow::addresses() const {
    // Index 1 picks the business block and any other index the personal one: one block per
    // contact, in the contacts' order.
    const bool business = ComboAddress->currentIndex() == 1;
    QList<QStringList> out;
    out.reserve(m_contacts.size());
    for (const LabelContact& c : m_contacts)
        out << (business ? c.business : c.personal);
    return out;
}

void LabelWindow::setContacts(const QList<LabelContact>& contacts) {
    // Redraws at once, so the preview matches the contacts even when the window is not opened.
    m_contacts = contacts;
    RegeneratePages();
}

int LabelWindow::openFor(const QList<LabelContact>& contacts) {
    setContacts(contacts);
    return exec();
}

void LabelWindow::RegeneratePages() {
    const LabelSheet s = sheet();
    const bool valid = s.isValid();
    // Both output buttons need a valid sheet and at least one contact. With no contacts the
    // preview is still drawn, showing "0 labels".
    ButtonSavePdf->setEnabled(valid && !m_contacts.isEmpty());
    ButtonPrint->setEnabled(valid && !m_contacts.isEmpty());
    if (!valid) {
        PrintPreviewLabels->setPageOutlines({});
        LabelPages->setText(QStringLiteral("The labels do not fit on the page."));
        return;
    }
    QList<QRectF> outlines;
    // One outline for each position on a sheet. For example, 3 columns by 7 rows gives 21
    // rectangles, index 0 at the top left.
    for (int i = 0; i < s.perSheet(); ++i)
        outlines << s.labelRect(i);
    PrintPreviewLabels->setPageOutlines(outlines);
    // Lowering the maximum can clamp SpinStart's value and emit valueChanged, for instance 15
    // becoming 14 on a 14-label sheet. m_filling keeps that signal from re-entering this method.
    m_filling = true;
    SpinStart->setMaximum(s.perSheet());
    m_filling = false;
    PreviewDocument& doc = *PrintPreviewLabels->document();
    doc.setZoomState(ZoomState::zsZoomToFit);
    // The start position is 1-based and runs from 1 to perSheet(), as SpinStart's range allows.
    LabelPages::draw(doc, addresses(), s, SpinStart->value(), m_font);
    doc.setZoomState(ZoomState::zsZoomToFit);
    const auto count = [](qsizetype n, const QString& one, const QString& many) {
        // Picks the singular for exactly 1 and the plural otherwise, e.g. "1 label on 1 sheet" or
        // "0 labels on 0 sheets".
        return QString::number(n) + u' ' + (n == 1 ? one : many);
    };
    LabelPages->setText(
        count(m_contacts.size(), QStringLiteral("label"), QStringLiteral("labels")) +
        QStringLiteral(" on ") +
        count(doc.TotalPages(), QStringLiteral("sheet"), QStringLiteral("sheets")));
}

void LabelWindow::PrintPreviewChange() {
    const PreviewDocument& doc = *PrintPreviewLabels->document();
    // Blocking keeps these writes from reaching the connection that sets the document's current
    // page. max(1, …) matches the box's minimum of 1 when the document reports no pages.
    const QSignalBlocker block(SpinPage);
    SpinPage->setMaximum(std::max(1, doc.TotalPages()));
    SpinPage->setValue(std::max(1, doc.CurrentPage()));
}

void LabelWindow::ButtonSelectFontClick() {
    const std::optional<QFont> chosen = m_chooseFont(this, m_font);
    // A cancelled dialog changes neither the font nor the pages.
    if (!chosen) return;
    m_font = *chosen;
    RegeneratePages();
}

void LabelWindow::ButtonSavePdfClick() {
    const QString file = m_chooseFile(this);
    if (file.isEmpty()) return;
    PrintPreviewLabels->document()->SaveAsPDF(file);
}

void LabelWindow::ButtonPrintClick() {
    PreviewDocument& doc = *PrintPreviewLabels->document();
    // The document's options go into the member printer before the dialog, so the dialog opens
    // with them. Because the printer is a member, the user's choices in the dialog stay for the
    // next print.
    PreviewPrinter::SetPrinterOptions(doc, m_printer);
    m_printer.setDocName(doc.PrintJobTitle());
    if (!m_choosePrint(this, m_printer, doc.TotalPages())) return;
    PreviewPrinter::PrintChosenPages(doc, m_printer);
}

} // namespace adrelo
