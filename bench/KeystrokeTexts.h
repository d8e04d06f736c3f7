#pragma once

#include <QStringList>

namespace adrelo::bench {

// Texts typed letter by letter into the search box, one keystroke per
// prefix (1, 2 and 3 letters): one with many hits, one with few (an
// accented letter, rare in the generated books), one with none.
inline const QStringList& keystrokeTexts() {
    static const QStringList texts{QStringLiteral("son"), QStringLiteral("ñoz"),
                                   QStringLiteral("qxj")};
    return texts;
}

// Every keystroke of keystrokeTexts(), in typing order.
inline QStringList keystrokePrefixes() {
    QStringList out;
    for (const QString& t : keystrokeTexts())
        for (qsizetype n = 1; n <= t.size(); ++n)
            out << t.left(n);
    return out;
}

} // namespace adrelo::bench
