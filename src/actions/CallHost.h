#pragma once

#include <QString>

namespace adrelo {

class TableCursor;

// What the phone chooser needs of the window it serves.
class CallHost {
public:
    virtual ~CallHost() = default;

    // The contact cursor, standing on the contact to call.
    virtual const TableCursor& callee() const = 0;
    // `NumSkipe`: the number the next call dials.
    virtual void setNumSkipe(const QString& number) = 0;
    // Dials `NumSkipe`; errors of the telephony layer pass to the caller.
    virtual void CallSkype() = 0;
};

} // namespace adrelo
