#pragma once

#include "store/ContactFields.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace adrelo {

// Where an edit stands in its frame: across it, or as the left or right half
// of a line it shares with another.
enum class FieldPlace { Line, Left, Right };

// One bound edit of the contact editor, named once: the edit is "Edit" +
// field, its label "Label" + field.
struct FieldRow {
    Field field;
    QString caption;
    FieldPlace place = FieldPlace::Line;
    int width = 0;           // widest the edit grows, in pixels; 0: as the frame gives
    bool digitsOnly = false; // a phone number: typed as numbers are, stored as digits
    QString spoken = {};     // its name for a screen reader where the caption shows none
};

// A captioned frame of edits; its name is part of the frame's object name.
struct FieldFrame {
    QString name;
    QList<FieldRow> rows;
};

// One side of a contact, personal or business: a tab with a calling-code box
// at the top of its first frame, and its frames.
struct ContactSide {
    QString name; // "Personal" or "Business": the tab's caption
    FieldSide side;
    bool typedCode = false; // the code box also takes typed text
    QList<FieldFrame> frames;

    Field codeField() const { return ContactFields::callingCode(side); }
};

// The contact editor's fields as tables: the editor builds its edits, their
// labels, the digits filter and the text caps from these rows alone.
class ContactFieldRows {
public:
    // The "Name" frame: first and last name.
    static const FieldFrame& names();
    // The personal tab, then the business tab.
    static const QList<ContactSide>& sides();
    // Every field bound to an edit, in the order the editor builds them.
    static QStringList boundFields();
};

} // namespace adrelo
