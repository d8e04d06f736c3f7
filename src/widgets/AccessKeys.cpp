#include "AccessKeys.h"

#include <QHash>
#include <functional>

namespace adrelo {

QChar AccessKeys::keyOf(const QString& caption) {
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&') continue;
        if (caption[i + 1] != u'&') return caption[i + 1].toLower();
        ++i; // "&&" is a plain '&'
    }
    return {};
}

QString AccessKeys::assign(const QString& caption) {
    if (const QChar own = keyOf(caption); !own.isNull()) {
        m_taken.insert(own);
        return caption;
    }
    // Word starts first, then any other letter or digit.
    auto free = [this, &caption](qsizetype i) {
        const QChar c = caption[i];
        return c.isLetterOrNumber() && !m_taken.contains(c.toLower());
    };
    qsizetype at = -1;
    for (qsizetype i = 0; i < caption.size() && at < 0; ++i)
        if ((i == 0 || !caption[i - 1].isLetterOrNumber()) && free(i)) at = i;
    for (qsizetype i = 0; i < caption.size() && at < 0; ++i)
        if (free(i)) at = i;
    if (at < 0) return caption;
    m_taken.insert(caption[at].toLower());
    return caption.left(at) + u'&' + caption.mid(at);
}

// Captions given together are matched with free keys as a whole (augmenting
// paths), so that a caption whose letters an earlier one took is not left
// without a key while another choice would serve both.
QStringList AccessKeys::assign(const QStringList& captions) {
    const qsizetype n = captions.size();
    // Per caption, its free letters and digits in the order it prefers them.
    QList<QList<qsizetype>> choices(n);
    for (qsizetype c = 0; c < n; ++c) {
        const QString& caption = captions[c];
        if (!keyOf(caption).isNull()) continue;
        QList<qsizetype> starts, rest;
        for (qsizetype i = 0; i < caption.size(); ++i) {
            const QChar ch = caption[i];
            if (!ch.isLetterOrNumber() || m_taken.contains(ch.toLower())) continue;
            (i == 0 || !caption[i - 1].isLetterOrNumber() ? starts : rest) << i;
        }
        choices[c] = starts + rest;
    }
    QHash<QChar, qsizetype> owner;  // key -> caption holding it
    QList<qsizetype> chosen(n, -1); // caption -> position of its key
    // A caption takes a free key it likes before it moves another caption.
    std::function<bool(qsizetype, QSet<QChar>&)> place = [&](qsizetype c, QSet<QChar>& seen) {
        for (const qsizetype at : std::as_const(choices[c])) {
            const QChar key = captions[c][at].toLower();
            if (!seen.contains(key) && !owner.contains(key)) {
                seen.insert(key);
                owner[key] = c;
                chosen[c] = at;
                return true;
            }
        }
        for (const qsizetype at : std::as_const(choices[c])) {
            const QChar key = captions[c][at].toLower();
            if (seen.contains(key)) continue;
            seen.insert(key);
            const auto held = owner.constFind(key);
            if (held == owner.cend() || place(*held, seen)) {
                owner[key] = c;
                chosen[c] = at;
                return true;
            }
        }
        return false;
    };
    for (qsizetype c = 0; c < n; ++c) {
        QSet<QChar> seen;
        place(c, seen);
    }
    QStringList out;
    for (qsizetype c = 0; c < n; ++c) {
        const QString& caption = captions[c];
        if (const QChar own = keyOf(caption); !own.isNull()) {
            m_taken.insert(own);
            out << caption;
        } else if (chosen[c] >= 0) {
            m_taken.insert(caption[chosen[c]].toLower());
            out << caption.left(chosen[c]) + u'&' + caption.mid(chosen[c]);
        } else {
            out << caption;
        }
    }
    return out;
}

} // namespace adrelo
