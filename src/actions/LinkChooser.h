#pragma once

#include <QDialog>

class QLabel;

namespace adrelo {

class LinkLabel;
class LinkOpener;

// The link chooser for e-mail and web pages. Created once at start, hidden,
// and reused: captions, targets and visibility stay until the next command
// sets them.
class LinkChooser : public QDialog {
    Q_OBJECT
public:
    explicit LinkChooser(QWidget* parent = nullptr);

    // Where a pressed link is handed.
    void setLinkOpener(LinkOpener* opener);

    QLabel* vLabelPersonal = nullptr;
    QLabel* vLabelAdditional = nullptr;
    QLabel* vLabelBusiness = nullptr;
    LinkLabel* LabelPersonal = nullptr;
    LinkLabel* LabelAdditional = nullptr;
    LinkLabel* LabelBusiness = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace adrelo
