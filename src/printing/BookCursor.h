#pragma once

#include <QString>

namespace adrelo {

// The contacts that the book pages lay out, in print order. Stepping past the
// last contact sets eof and keeps the cursor on that contact; prior() from
// there clears eof, so the last contact can be drawn once more.
class BookCursor {
public:
    virtual ~BookCursor() = default;

    virtual void first() = 0;
    virtual void next() = 0;
    virtual void prior() = 0;
    virtual bool eof() const = 0;
    // A field of the current contact as a string, by name, ignoring letter
    // case; a null field is the empty string.
    virtual QString text(const QString& field) const = 0;
};

} // namespace adrelo
