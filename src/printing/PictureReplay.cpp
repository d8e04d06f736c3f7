/*
 * Replays a QPicture onto a target painter through a paint device and engine that pass each call
 * on. replayPicture saves the painter, builds a ForwardingDevice around it and plays the picture
 * with a QPainter on that device. The engine turns state changes into the target's, composing the
 * picture's transform and clip onto the transform and clip the target had at the start. Pen and
 * brush colours may be mapped on the way. The painter is restored at the end, so the replay leaves
 * its state as it found it.
 */
#include "PictureReplay.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPicture>
#include <QTextItem>

namespace adrelo {

namespace {

class ForwardingEngine : public QPaintEngine {
public:
    // The target's transform and clip are captured before any picture command, so they can be put
    // back when the picture resets its own.
    ForwardingEngine(QPainter& target, std::function<QColor(const QColor&)> recolour)
        : QPaintEngine(AllFeatures), m_target(target), m_recolour(std::move(recolour)),
          m_base(target.worldTransform()),
          m_baseClip(target.hasClipping() ? target.clipPath() : QPainterPath()),
          m_hasBaseClip(target.hasClipping()) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }

    // Only the flags QPainter marked dirty are applied. The picture's transform comes first and
    // the base second, so picture coordinates go through the picture's mapping, then the target's.
    void updateState(const QPaintEngineState& state) override {
        const DirtyFlags dirty = state.state();
        if (dirty & DirtyTransform) {
            m_transform = state.transform();
            m_target.setWorldTransform(m_transform * m_base);
        }
        if (dirty & DirtyPen) m_target.setPen(pen(state.pen()));
        if (dirty & DirtyBrush) m_target.setBrush(brush(state.brush()));
        if (dirty & DirtyBrushOrigin) m_target.setBrushOrigin(state.brushOrigin());
        if (dirty & DirtyFont) m_target.setFont(state.font());
        if (dirty & DirtyBackground) m_target.setBackground(state.backgroundBrush());
        if (dirty & DirtyBackgroundMode) m_target.setBackgroundMode(state.backgroundMode());
        if (dirty & DirtyHints) m_target.setRenderHints(state.renderHints());
        if (dirty & DirtyCompositionMode) m_target.setCompositionMode(state.compositionMode());
        if (dirty & DirtyOpacity) m_target.setOpacity(state.opacity());
        if (dirty & DirtyClipPath) clip(state.clipPath(), state.clipOperation());
        if (dirty & DirtyClipRegion) {
            QPainterPath path;
            path.addRegion(state.clipRegion());
            clip(path, state.clipOperation());
        }
        // Clipping turned off in the picture returns the target to its own base clip, not to no
        // clip at all.
        if ((dirty & DirtyClipEnabled) && !state.isClipEnabled()) restoreBaseClip();
    }

    void drawRects(const QRectF* rects, int count) override { m_target.drawRects(rects, count); }
    void drawLines(const QLineF* lines, int count) override { m_target.drawLines(lines, count); }
    void drawEllipse(const QRectF& r) override { m_target.drawEllipse(r); }
    void drawPath(const QPainterPath& path) override { m_target.drawPath(path); }
    void drawPoints(const QPointF* points, int count) override {
        m_target.drawPoints(points, count);
    }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        switch (mode) {
        case PolylineMode:
            m_target.drawPolyline(points, count);
            break;
        case WindingMode:
            m_target.drawPolygon(points, count, Qt::WindingFill);
            break;
        default:
            m_target.drawPolygon(points, count, Qt::OddEvenFill);
        }
    }
    void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr) override {
        m_target.drawPixmap(r, pm, sr);
    }
    void drawImage(const QRectF& r, const QImage& image, const QRectF& sr,
                   Qt::ImageConversionFlags flags) override {
        m_target.drawImage(r, image, sr, flags);
    }
    void drawTiledPixmap(const QRectF& r, const QPixmap& pm, const QPointF& s) override {
        m_target.drawTiledPixmap(r, pm, s);
    }
    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        m_target.setFont(item.font());
        m_target.drawText(p, item.text());
    }

private:
    // Only the colour of the pen's brush is mapped; width, style and caps are kept.
    QPen pen(QPen p) const {
        if (m_recolour) p.setBrush(brush(p.brush()));
        return p;
    }
    QBrush brush(QBrush b) const {
        if (m_recolour && b.style() != Qt::NoBrush) b.setColor(m_recolour(b.color()));
        return b;
    }
    // The base clip is set in base coordinates, so the transform is switched to m_base around the
    // reset and then back to the picture's transform on the base.
    void restoreBaseClip() {
        m_target.setWorldTransform(m_base);
        if (m_hasBaseClip)
            m_target.setClipPath(m_baseClip, Qt::ReplaceClip);
        else
            m_target.setClipping(false);
        m_target.setWorldTransform(m_transform * m_base);
    }
    // A picture's clip never reaches past the target's base clip. With a base clip every path is
    // intersected with it, and ReplaceClip first resets to the base. E.g. base clip a page frame,
    // picture replaces its clip with a cell: the result is the cell within the frame.
    void clip(const QPainterPath& path, Qt::ClipOperation op) {
        if (op == Qt::NoClip) {
            restoreBaseClip();
            return;
        }
        if (op == Qt::ReplaceClip) restoreBaseClip();
        m_target.setClipPath(path, m_hasBaseClip || op == Qt::IntersectClip ? Qt::IntersectClip
                                                                            : Qt::ReplaceClip);
    }

    QPainter& m_target;
    std::function<QColor(const QColor&)> m_recolour;
    // The target's world transform when replay began; every picture transform is composed onto it.
    QTransform m_base;
    QTransform m_transform;
    QPainterPath m_baseClip;
    // Whether the target clipped at the start; without a base clip the picture's clips replace
    // rather than intersect.
    bool m_hasBaseClip;
};

// A device with the resolution pictures are recorded at.
class ForwardingDevice : public QPaintDevice {
public:
    ForwardingDevice(QPainter& target, std::function<QColor(const QColor&)> recolour)
        : m_engine(target, std::move(recolour)) {}
    QPaintEngine* paintEngine() const override { return &m_engine; }

protected:
    // A very large extent, so no drawing falls outside the device. The resolution is a default
    // QPicture's own, so drawPicture sees no change of resolution and does not rescale text.
    // Millimetres follow from extent and dpi: pixels * 25.4 / dpi.
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return 1 << 24;
        case PdmWidthMM:
        case PdmHeightMM:
            return int((1 << 24) * 25.4 / m_picture.logicalDpiX());
        case PdmDpiX:
        case PdmPhysicalDpiX:
            return m_picture.logicalDpiX();
        case PdmDpiY:
        case PdmPhysicalDpiY:
            return m_picture.logicalDpiY();
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return 0x7fffffff;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    // mutable because paintEngine() is const yet must hand out a non-const engine.
    mutable ForwardingEngine m_engine;
    // Used only to report the resolution pictures are recorded at.
    QPicture m_picture;
};

} // namespace

void replayPicture(QPainter& painter, const QPicture& picture,
                   const std::function<QColor(const QColor&)>& recolour) {
    painter.save();
    {
        // The device and its painter end with this block, before painter.restore() undoes the
        // engine's changes.
        ForwardingDevice device(painter, recolour);
        QPainter forward(&device);
        forward.drawPicture(0, 0, picture);
    }
    painter.restore();
}

} // namespace adrelo
