#pragma once

#include <QList>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>

namespace adrelo::test {

// A PDF read back with poppler's tools: its pages' sizes and each word with
// its box, in millimetres from the page's top-left corner.
class PdfWords {
public:
    struct Word {
        int page; // from 1
        QString text;
        QRectF box;
    };

    explicit PdfWords(const QString& file) {
        QProcess bbox;
        bbox.start(QStringLiteral("pdftotext"),
                   {QStringLiteral("-bbox"), file, QStringLiteral("-")});
        bbox.waitForFinished(60000);
        const QString html = QString::fromUtf8(bbox.readAllStandardOutput());
        static const QRegularExpression item(QStringLiteral(
            "<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">|<word xMin=\"([\\d.]+)\" "
            "yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
        constexpr double mm = 25.4 / 72;
        for (auto it = item.globalMatch(html); it.hasNext();) {
            const auto m = it.next();
            if (!m.captured(1).isEmpty()) {
                m_pages << QSizeF(m.captured(1).toDouble() * mm, m.captured(2).toDouble() * mm);
                continue;
            }
            const QPointF from(m.captured(3).toDouble() * mm, m.captured(4).toDouble() * mm);
            const QPointF to(m.captured(5).toDouble() * mm, m.captured(6).toDouble() * mm);
            m_words << Word{int(m_pages.size()), unescape(m.captured(7)), QRectF(from, to)};
        }
    }

    const QList<QSizeF>& pageSizes() const { return m_pages; }
    const QList<Word>& words() const { return m_words; }
    // The words of (page) whose middle lies in (area), in reading order, joined by blanks.
    QString textIn(int page, const QRectF& area) const {
        QStringList found;
        for (const Word& w : m_words)
            if (w.page == page && area.contains(w.box.center())) found << w.text;
        return found.join(u' ');
    }
    // The first word (text) on any page, or a word with an empty text.
    Word find(const QString& text) const {
        for (const Word& w : m_words)
            if (w.text == text) return w;
        return {};
    }

private:
    static QString unescape(QString s) {
        s.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
        s.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
        s.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
        s.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
        s.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        return s;
    }

    QList<QSizeF> m_pages;
    QList<Word> m_words;
};

} // namespace adrelo::test
