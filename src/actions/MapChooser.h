#pragma once

#include <QDialog>

class QGroupBox;

namespace adrelo {

class LinkLabel;
class LinkOpener;

// The map address chooser. Created once at start, hidden, and reused.
class MapChooser : public QDialog {
    Q_OBJECT
public:
    explicit MapChooser(QWidget* parent = nullptr);

    // Where a pressed link is handed.
    void setLinkOpener(LinkOpener* opener);

    QGroupBox* sGroupBox1 = nullptr;
    LinkLabel* LabelPersonal = nullptr;
    QGroupBox* sGroupBox2 = nullptr;
    LinkLabel* LabelBusiness = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fitAddresses();
    int m_designedHeight = 0;
};

} // namespace adrelo
