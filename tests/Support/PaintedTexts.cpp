#include "PaintedTexts.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QWidget>

namespace {

// Paints nothing; keeps the text of every run of glyphs it is handed.
class TextRecorder final : public QPaintEngine
{
public:
    // Every feature, so that the painter hands text over as text instead of
    // turning it into paths first.
    TextRecorder()
        : QPaintEngine(QPaintEngine::AllFeatures)
    { }

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override { }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { }
    void drawPath(const QPainterPath&) override { }
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override { }
    void drawTextItem(const QPointF&, const QTextItem& item) override { texts.append(item.text()); }
    Type type() const override { return QPaintEngine::User; }

    QStringList texts;
};

class RecordingDevice final : public QPaintDevice
{
public:
    explicit RecordingDevice(QSize size)
        : m_size(size)
    { }

    QPaintEngine* paintEngine() const override { return &m_engine; }
    QStringList texts() const { return m_engine.texts; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default: // the resolutions, which are all the painter asks for besides
            return 96;
        }
    }

private:
    QSize m_size;
    mutable TextRecorder m_engine;
};

QStringList paintedBy(QWidget& widget)
{
    RecordingDevice device(widget.size());
    widget.render(&device, QPoint(), QRegion(), QWidget::RenderFlags());
    return device.texts();
}

} // namespace

namespace PaintedTexts {

QStringList of(QWidget& widget, const std::function<bool(const QWidget& child)>& paintsForIt)
{
    QStringList texts = paintedBy(widget);
    for (QWidget* child : widget.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isVisible() && paintsForIt(*child))
            texts += of(*child, paintsForIt);
    return texts;
}

} // namespace PaintedTexts
