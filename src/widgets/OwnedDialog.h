#pragma once

#include <QWidget>

namespace adrelo {

// The dialog of that class created with its owner window at start, or, for
// an owner made on its own (as in tests), a new one it then keeps.
template <typename Dialog> Dialog& ownedDialog(QWidget& owner) {
    if (auto* found = owner.findChild<Dialog*>(QString(), Qt::FindDirectChildrenOnly))
        return *found;
    return *new Dialog(&owner);
}

} // namespace adrelo
