#include "TextFold.h"

namespace adrelo {

std::string TextFold::utf8(const QString& text) { return text.toStdString(); }

std::string TextFold::folded(const QString& text) { return text.toCaseFolded().toStdString(); }

std::string TextFold::primaryKey(const QString& text) {
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString base;
    base.reserve(decomposed.size());
    for (QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing) base.append(c);
    }
    return base.toCaseFolded().toStdString();
}

std::string TextFold::searchKey(const QString& text) { return searchKeyOfPrimary(primaryKey(text)); }

std::string TextFold::searchKeyOfPrimary(std::string primary) {
    static const std::string sharpS = "\xC3\x9F"; // U+00DF in UTF-8
    for (size_t at = primary.find(sharpS); at != std::string::npos; at = primary.find(sharpS, at + 2))
        primary.replace(at, 2, "ss");
    return primary;
}

} // namespace adrelo
