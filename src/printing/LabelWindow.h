#pragma once

#include "LabelSheet.h"

#include <QDialog>
#include <QFont>
#include <QPrinter>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

class QAbstractSpinBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace adrelo {

class PrintPreview;

// One contact's address blocks for a label, each as its lines.
struct LabelContact {
    QStringList personal;
    QStringList business;
};

// The label sheet window: the address blocks of the contacts listed, one per
// label, on a common sheet or one described, from a chosen start position,
// with a preview, a PDF file and printing. Created once at start, hidden,
// and reused; the sheet and the font chosen stay, the sheet (a described one
// with its layout) also in the settings for the next start.
class LabelWindow : public QDialog {
    Q_OBJECT
public:
    using FileChooser = std::function<QString(QWidget* parent)>;
    using PrintChooser = std::function<bool(QWidget* parent, QPrinter& printer, int pages)>;
    using FontChooser = std::function<std::optional<QFont>(QWidget* parent, const QFont& initial)>;

    explicit LabelWindow(QWidget* parent = nullptr);

    // Shows (contacts) and opens the window modally.
    int openFor(const QList<LabelContact>& contacts);
    // The contacts shown, without opening (for the preview alone).
    void setContacts(const QList<LabelContact>& contacts);

    // The sheet as chosen, or as described when it is the custom one.
    LabelSheet sheet() const;
    void RegeneratePages();
    void ButtonSavePdfClick();
    void ButtonPrintClick();
    void ButtonSelectFontClick();

    void setFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }
    void setPrintChooser(PrintChooser chooser) { m_choosePrint = std::move(chooser); }
    void setFontChooser(FontChooser chooser) { m_chooseFont = std::move(chooser); }

    PrintPreview* PrintPreviewLabels;
    QSpinBox* SpinPage;
    QLabel* LabelPages;
    QComboBox* ComboSheet;
    QGroupBox* GroupBoxCustomSheet;
    QDoubleSpinBox* EditPageWidth;
    QDoubleSpinBox* EditPageHeight;
    QSpinBox* SpinRows;
    QSpinBox* SpinColumns;
    QDoubleSpinBox* EditTopMargin;
    QDoubleSpinBox* EditLeftMargin;
    QDoubleSpinBox* EditLabelWidth;
    QDoubleSpinBox* EditLabelHeight;
    QDoubleSpinBox* EditPitchX;
    QDoubleSpinBox* EditPitchY;
    QSpinBox* SpinStart;
    QComboBox* ComboAddress;
    QPushButton* ButtonSelectFont;
    QPushButton* ButtonSavePdf;
    QPushButton* ButtonPrint;
    QPushButton* ButtonClose;

protected:
    void done(int result) override;

private:
    void buildControls();
    void loadSheetChoice();
    void saveSheetChoice() const;
    QList<std::pair<QString, QAbstractSpinBox*>> customSheetBoxes() const;
    QGroupBox* buildCustomSheet();
    void ComboSheetChange();
    void showSheet(const LabelSheet& sheet);
    void PrintPreviewChange();
    QList<QStringList> addresses() const;

    QList<LabelContact> m_contacts;
    QFont m_font;
    QPrinter m_printer;
    FileChooser m_chooseFile;
    PrintChooser m_choosePrint;
    FontChooser m_chooseFont;
    bool m_filling = false;
};

} // namespace adrelo
