#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace adrelo {

class ClickableLabel;

// The About box: not modal; created once and brought forward on each use.
class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(QWidget* parent = nullptr);

    // A value of the program's version record; empty when there is none.
    static QString GetVersionInfo(const QString& AIdent);
    static QString FileVersion() { return GetVersionInfo(QStringLiteral("FileVersion")); }

    QFrame* PLogo = nullptr;
    QLabel* ILogo = nullptr;
    QLabel* LTitle = nullptr;
    QLabel* LVersionMPUI = nullptr;
    QLabel* VersionMPUI = nullptr;
    ClickableLabel* LURL = nullptr;
    QPlainTextEdit* MCredits = nullptr;
    QToolButton* ButtonPaypal = nullptr;
    QPushButton* BClose = nullptr;

public slots:
    void FormShow();
    void BCloseClick();
    void LURLClick();
    void ButtonPaypalClick();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void escapeClose();
};

} // namespace adrelo
