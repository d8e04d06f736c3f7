#include "TextFold.h"

namespace adrelo {

std::string TextFold::utf8(const QString& text) {
    return text.toStdString();
}

std::string TextFold::folded(const QString& text) {
    return text.toCaseFolded().toStdString();
}

std::string TextFold::primaryKey(const QString& text) {
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString base;
    base.reserve(decomposed.size());
    for (QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing) base.append(c);
    }
    return base.toCaseFolded().toStdString();
}

} // namespace adrelo
