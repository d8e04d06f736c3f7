#pragma once

#include <QString>

namespace adrelo {

// What a column list item stands for: the contact field's name.
class CApple {
public:
    explicit CApple(const QString& thetag) : TTag(thetag) {}
    QString TTag;
};

} // namespace adrelo
