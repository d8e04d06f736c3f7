#pragma once

#include "FieldBinder.h"

#include <QDialog>

class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace adrelo {

class ContactList;
class TableCursor;

// The contact editor. Created once at start, hidden, and reused. It edits the
// record on which the contact list's cursor stands; the caller has put it in
// insert or edit state. It is left only through Save or Cancel.
class TFormNewEditContact : public QDialog {
    Q_OBJECT
public:
    explicit TFormNewEditContact(QWidget* parent = nullptr);

    // Shows the editor modally on the list's current record; `groups` are the
    // groups a contact can be put in, in tree order.
    void edit(ContactList& list, const QStringList& groups);

    QLineEdit* EditFirstname = nullptr;
    QLineEdit* EditLastname = nullptr;
    QComboBox* ComboCategorie = nullptr;
    QTabWidget* PageControl = nullptr;

    QComboBox* ComboPersonalPhoneCode = nullptr;
    QLineEdit* EditPersonalHomePhone = nullptr;
    QLineEdit* EditPersonalMobilePhone = nullptr;
    QLineEdit* EditPersonalEmail1 = nullptr;
    QLineEdit* EditPersonalEmail2 = nullptr;
    QLineEdit* EditPersonalWebPage = nullptr;
    QLineEdit* EditPersonalAddress1 = nullptr;
    QLineEdit* EditPersonalAddress2 = nullptr;
    QLineEdit* EditPersonalCity = nullptr;
    QLineEdit* EditPersonalState = nullptr;
    QLineEdit* EditPersonalZip = nullptr;
    QLineEdit* EditPersonalCountry = nullptr;

    QComboBox* ComboBusinessPhoneCode = nullptr;
    QLineEdit* EditBusinessPhone1 = nullptr;
    QLineEdit* EditBusinessExt = nullptr;
    QLineEdit* EditBusinessPhone2 = nullptr;
    QLineEdit* EditBusinessMobile = nullptr;
    QLineEdit* EditBusinessFax = nullptr;
    QLineEdit* EditBusinessEmail = nullptr;
    QLineEdit* EditBusinessWebPage = nullptr;
    QLineEdit* EditBusinessTitle = nullptr;
    QLineEdit* EditBusinessDepartment = nullptr;
    QLineEdit* EditBusinessCompany = nullptr;
    QLineEdit* EditBusinessAddress1 = nullptr;
    QLineEdit* EditBusinessAddress2 = nullptr;
    QLineEdit* EditBusinessCity = nullptr;
    QLineEdit* EditBusinessState = nullptr;
    QLineEdit* EditBusinessZip = nullptr;
    QLineEdit* EditBusinessCountry = nullptr;

    QPlainTextEdit* Notes = nullptr;
    QCheckBox* CheckBoxAnnif = nullptr;
    QCalendarWidget* BirthCal = nullptr;

    QPushButton* ButtonAdd = nullptr;
    QPushButton* ButtonSave = nullptr;
    QPushButton* ButtonCancel = nullptr;

public slots:
    void FormCreate();
    void FormShow();
    void ButtonSaveClick();
    void ButtonAddClick();
    void ButtonCancelClick();

    // The close box, the system menu and Escape do nothing.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildNameFrame();
    QWidget* buildGroupFrame();
    QWidget* buildPersonalTab();
    QWidget* buildBusinessTab();
    QWidget* buildNotesTab();
    QWidget* buildBirthdayTab();
    QLineEdit* boundEdit(const QString& field);
    QComboBox* codeBox(const QString& name, bool editable);
    void capTextLengths();
    void showStoredCode(QComboBox& box, const QString& field);
    void dropStoredEntry(QComboBox& box);
    void keepInsertedDigits(QLineEdit& edit);
    void fillGroupBox();
    void showGroup(const QString& group);
    void writeCode(QComboBox& box, const QString& field);
    void leave(int result);
    TableCursor& table() const;

    ContactList* m_list = nullptr;
    QStringList m_groups;
    FieldBinder m_binder;
    QList<QLineEdit*> m_boundEdits;
    QList<QLineEdit*> m_digitEdits;
    bool m_leaving = false;
};

} // namespace adrelo
