#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QPrinter>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabBar;
class QToolButton;

#include "EnvelopeChoices.h"

namespace adrelo {

class PrintPreview;
struct EnvelopeSettings;

// The envelope print window: the address block placed on an envelope (or an
// A4 sheet) lying down, with its font, colour, size and margins, an optional
// sender in the upper-left corner, and printing. Created once at start,
// hidden, and reused; the chosen font stays, the boxes reset on each
// opening; the envelope size and the sender are kept in the settings.
class EnvelopeWindow : public QDialog {
    Q_OBJECT
public:
    // Dialogs the window opens; tests put their own answers in their place.
    using FontChooser = std::function<std::optional<QFont>(QWidget* parent, const QFont& initial)>;
    using ColourChooser =
        std::function<std::optional<QColor>(QWidget* parent, const QColor& initial)>;
    using PrintChooser = std::function<bool(QWidget* parent, QPrinter& printer, int pages)>;

    explicit EnvelopeWindow(QWidget* parent = nullptr);

    // Puts the address block into the memo and opens the window modally.
    int openFor(const QString& block);

    void Afficher();
    void Verifvalues();
    void btn_afficherClick();
    void btn_printClick();
    void ButtonSelectFontClick();
    void ButtonSelectColorClick();
    // Prints the page as last displayed onto (printer), in the range its
    // print dialog chose, under the busy cursor; throws when the job fails.
    // What the Print button runs after its dialog.
    void printPages(QPrinter& printer);

    void setFontChooser(FontChooser chooser) { m_chooseFont = std::move(chooser); }
    void setColourChooser(ColourChooser chooser) { m_chooseColour = std::move(chooser); }
    void setPrintChooser(PrintChooser chooser) { m_choosePrint = std::move(chooser); }
    // The font the font dialog opens with: the envelope's font at the size
    // typed, named as the system has it, so its style (bold) shows chosen.
    QFont FontDialogFont() const;

    PrintPreview* PrintPreview1;
    QTabBar* PageNavigator;
    QPlainTextEdit* memo;
    QGroupBox* GroupBox1;
    QLabel* Label1;
    QLineEdit* txt_taille;
    QToolButton* ButtonSelectFont;
    QToolButton* ButtonSelectColor;
    QLabel* Label4;
    QLineEdit* txt_marge_hb;
    QLabel* Label5;
    QLineEdit* txt_marge_gd;
    QToolButton* btn_afficher;
    QToolButton* btn_print;
    QGroupBox* GroupBoxEnvelope;
    QComboBox* ComboEnvelopeSize;
    QLabel* LabelEnvelopeWidth;
    QLineEdit* EditEnvelopeWidth;
    QLabel* LabelEnvelopeHeight;
    QLineEdit* EditEnvelopeHeight;
    QCheckBox* CheckSender;
    QPlainTextEdit* memoSender;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildEnvelopeControls();
    void showChoices();
    void ComboEnvelopeSizeChange();
    void senderChange();
    // The size chosen and typed, the sender, and the typed boxes.
    EnvelopeSettings pageSettings() const;
    QSizeF customSize() const;
    // The boxes' values when the window opens on the size chosen.
    void setOpeningBoxes();
    void PageNavigatorChange(int index);
    void PrintPreview1Change();
    void memoChange();

    void showColour();

    FontChooser m_chooseFont;
    ColourChooser m_chooseColour;
    // Kept between prints, so its dialog opens on the printer chosen last.
    QPrinter m_printer;
    EnvelopeChoices m_choices;
    PrintChooser m_choosePrint;
    bool m_syncingTabs = false;
};

} // namespace adrelo
