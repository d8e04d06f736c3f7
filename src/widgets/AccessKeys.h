#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

namespace adrelo {

// Gives captions access keys that do not clash with those already taken in
// the same window: each caption gets the first of its letters or digits
// still free (its first letter when it can), marked with '&'. A caption with
// a key of its own keeps it; one whose characters are all taken gets none.
class AccessKeys {
public:
    explicit AccessKeys(const QSet<QChar>& taken = {}) : m_taken(taken) {}

    QString assign(const QString& caption);
    // Captions on view together: as many as can be get a key.
    QStringList assign(const QStringList& captions);
    const QSet<QChar>& taken() const { return m_taken; }

    // The key a caption carries ('&' before it); a null QChar for none.
    static QChar keyOf(const QString& caption);

private:
    QSet<QChar> m_taken;
};

} // namespace adrelo
