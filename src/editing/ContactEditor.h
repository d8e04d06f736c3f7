#pragma once

#include "FieldBinder.h"
#include "contacts/ContactDraft.h"

#include <QDialog>
#include <QHash>
#include <QMap>

class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QKeyEvent;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace adrelo {

class ContactList;
class TableCursor;
struct ContactSide;
struct FieldFrame;
class PhotoButton;

// The contact editor. Created once at start, hidden, and reused. It edits a
// draft of a new contact or of the list's current one; Save writes the draft
// to the list's cursor in one step, Cancel drops it. It is left only through
// Save or Cancel. Its bound edits are built from the rows of
// ContactFieldRows, each named "Edit" + its field.
class ContactEditor : public QDialog {
    Q_OBJECT
public:
    explicit ContactEditor(QWidget* parent = nullptr);

    // Shows the editor modally on `draft`; `groups` are the groups a contact
    // can be put in, in tree order.
    void edit(ContactList& list, ContactDraft draft, const QStringList& groups);

    // The bound edit of a field; null for a field without one.
    QLineEdit* fieldEdit(const QString& field) const { return m_edits.value(field); }

    QComboBox* ComboCategorie = nullptr;
    QTabWidget* PageControl = nullptr;
    QComboBox* ComboPersonalPhoneCode = nullptr;
    QComboBox* ComboBusinessPhoneCode = nullptr;
    QPlainTextEdit* Notes = nullptr;
    QCheckBox* CheckBoxAnnif = nullptr;
    QCheckBox* CheckBoxNoYear = nullptr;
    QCalendarWidget* BirthCal = nullptr;
    QPushButton* ButtonAdd = nullptr;
    QPushButton* ButtonSave = nullptr;
    QPushButton* ButtonCancel = nullptr;
    PhotoButton* ButtonPhoto = nullptr;

public slots:
    void FormCreate();
    void FormShow();
    void ButtonSaveClick();
    void ButtonAddClick();
    void ButtonCancelClick();

    // Escape cancels, after asking when something was typed; the close box
    // and the system menu do nothing.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* buildFrame(const QString& name, const FieldFrame& frame, QWidget* parent,
                        const ContactSide* codeSide = nullptr);
    void addRows(QGridLayout& grid, const FieldFrame& frame);
    QWidget* buildGroupFrame();
    QWidget* buildSideTab(const ContactSide& side);
    QWidget* buildNotesTab();
    QWidget* buildBirthdayTab();
    static QDate dayThisYear(const QDate& day);
    QDate chosenBirthday() const;
    QComboBox* codeBox(const ContactSide& side, QWidget* parent);
    void capTextLengths();
    void showStoredCode(QComboBox& box, Field field);
    void dropStoredEntry(QComboBox& box);
    void keepInsertedDigits(QLineEdit& edit);
    QComboBox* codeBoxFor(Field phone) const;
    void updatePhoneHint(QLineEdit& edit);
    // Typed numbers become what is stored: digits, or with a code of their
    // own, their country's entry in the code box and national digits.
    void settlePhones(const ContactDraft& loaded);
    void fillGroupBox();
    void showGroup(const QString& group);
    void writeCode(QComboBox& box, Field field);
    void leave(int result);
    // Puts what the controls show into the draft.
    void collect(ContactDraft& draft);
    // What the controls show, to tell whether anything was typed since.
    QStringList snapshot() const;
    void giveAccessKeys();
    static bool isSaveKey(const QKeyEvent& key);
    TableCursor& table() const;
    // Writes the draft, then the photo when it was changed.
    void writeDraft(ContactDraft& draft);

    ContactList* m_list = nullptr;
    QStringList m_groups;
    std::optional<ContactDraft> m_draft;
    FieldBinder m_binder;
    QHash<QString, QLineEdit*> m_edits;
    QList<QLineEdit*> m_digitEdits;
    // A phone edit's field and the hint shown inside it, at its end.
    QMap<QLineEdit*, QPair<Field, QAction*>> m_phoneHints;
    QList<QPair<QComboBox*, Field>> m_codeBoxes; // each side's box and its field
    QStringList m_shown;
    bool m_leaving = false;
};

} // namespace adrelo
