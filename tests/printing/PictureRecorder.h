/*
 * Records how a PageDrawing paints, so tests can check texts, fonts, clips and shapes without
 * reading pixels. The constructor paints the page at once onto the recorder itself; QPainter
 * reaches the nested engine through paintEngine(), and that engine keeps the latest transform, pen
 * colour and clip from each state update. Each text item is stored with those values as they stood
 * when it was drawn, and each rectangle, path or polygon as its bounding box mapped through the
 * transform. The results are read afterwards through texts(), lines() and rects().
 */
#pragma once

#include "QStringPrinter.h"
#include "printing/PageDrawing.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTextItem>

namespace adrelo::test {

// Paints a page onto a device that keeps what was drawn, in page
// coordinates: text items with their baseline point and font, and filled or
// outlined rectangles.
class PictureRecorder : public QPaintDevice {
public:
    struct Text {
        QString text;
        QPointF baseline;
        QFont font;
        QRectF clip;   // empty when not clipped
        QColor colour; // the pen's
    };

    // The painter is local, so painting has ended before the constructor returns and the lists are
    // complete.
    explicit PictureRecorder(const PageDrawing& page) : m_engine(this) {
        QPainter painter(this);
        page.paint(painter);
    }

    const QList<Text>& texts() const { return m_engine.texts; }
    // Just the texts in paint order, used for counts and failure messages.
    QStringList lines() const {
        QStringList out;
        for (const Text& t : m_engine.texts)
            out << t.text;
        return out;
    }
    // Outlines and fills land in the same list as bounding boxes; nothing tells them apart.
    const QList<QRectF>& rects() const { return m_engine.rects; }

    QPaintEngine* paintEngine() const override { return &m_engine; }

protected:
    // 100000 pixels at 96 dpi are 100000 / 96 x 25.4 = 26458 mm, so the millimetre sizes agree
    // with the resolution.
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return 100000;
        case PdmWidthMM:
        case PdmHeightMM:
            return 26458;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return 0x7fffffff;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        // Metrics not listed above read as 0.
        return 0;
    }

private:
    class Engine : public QPaintEngine {
    public:
        // AllFeatures tells QPainter the engine handles everything itself, so paths, polygons and
        // text reach these overrides rather than being broken down first.
        explicit Engine(PictureRecorder*) : QPaintEngine(AllFeatures) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        // Only the dirty parts are taken; switching the clip off clears the stored one, and when a
        // path clip is flagged its bounds win over the region's. The clip is kept as given, not
        // mapped through the transform.
        void updateState(const QPaintEngineState& state) override {
            if (state.state() & DirtyTransform) m_transform = state.transform();
            if (state.state() & DirtyPen) m_pen = state.pen().color();
            if (state.state() & DirtyClipEnabled && !state.isClipEnabled()) m_clip = QRectF();
            if (state.state() & (DirtyClipRegion | DirtyClipPath))
                m_clip = state.state() & DirtyClipPath ? state.clipPath().boundingRect()
                                                       : QRectF(state.clipRegion().boundingRect());
        }
        // Pixmaps are not recorded.
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawTextItem(const QPointF& p, const QTextItem& item) override {
            texts << Text{item.text(), m_transform.map(p), item.font(), m_clip, m_pen};
        }
        void drawRects(const QRectF* r, int count) override {
            for (int i = 0; i < count; ++i)
                rects << m_transform.mapRect(r[i]);
        }
        void drawPath(const QPainterPath& path) override {
            rects << m_transform.map(path).boundingRect();
        }
        // The fill mode is ignored; only the polygon's bounding box is kept.
        void drawPolygon(const QPointF* points, int count, PolygonDrawMode) override {
            rects << m_transform.map(QPolygonF(QList<QPointF>(points, points + count)))
                         .boundingRect();
        }
        Type type() const override { return User; }

        QList<Text> texts;
        QList<QRectF> rects;

    private:
        QTransform m_transform;
        QRectF m_clip;
        QColor m_pen = Qt::black; // a painter starts with a black pen
    };
    // Mutable because paintEngine() is const yet must hand out a writable engine.
    mutable Engine m_engine;
};

} // namespace adrelo::test
