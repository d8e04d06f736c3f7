#pragma once

#include <QDialog>

class QLabel;
class QTimer;
class QToolButton;

namespace adrelo {

class ClickableLabel;

// The support screen shown modally when the program closes; it closes itself
// when Timer1 fires (ten seconds after showing) or by its close box.
class SupportScreen : public QDialog {
    Q_OBJECT
public:
    explicit SupportScreen(QWidget* parent = nullptr);

    ClickableLabel* sImage1 = nullptr;
    ClickableLabel* sImage3 = nullptr;
    QLabel* sLabel1 = nullptr;
    QLabel* sLabel2 = nullptr;
    QLabel* sLabel3 = nullptr;
    QLabel* sLabel4 = nullptr;
    QLabel* sLabel5 = nullptr;
    QToolButton* ButtonPaypal = nullptr;
    // Its interval is the screen's life; tests shorten it.
    QTimer* Timer1 = nullptr;

public slots:
    void FormShow();
    void Timer1Timer();
    void ButtonPaypalClick();
    void sImage1Click();
    void sImage3Click();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
};

} // namespace adrelo
