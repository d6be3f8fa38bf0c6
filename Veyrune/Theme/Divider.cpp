#include "Divider.h"

#include "Veyrune/Theme/SectionLook.h"

#include <QFrame>
#include <QPainter>

namespace {

// A frame line painted in the text colour at its own strength, so that it
// follows the scheme as the words beside it do.
class DividerLine : public QFrame
{
public:
    DividerLine(QFrame::Shape shape, double opacity, QWidget* parent)
        : QFrame(parent)
        , m_opacity(opacity)
    {
        setFrameShape(shape);
        setFrameShadow(QFrame::Plain);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const int thickness = lineWidth();
        const QRect stroke = frameShape() == QFrame::VLine
            ? QRect((width() - thickness) / 2, 0, thickness, height())
            : QRect(0, (height() - thickness) / 2, width(), thickness);
        painter.fillRect(stroke, SectionLook::textTinted(*this, m_opacity));
    }

private:
    double m_opacity;
};

} // namespace

QFrame* Divider::line(QWidget* parent)
{
    return new DividerLine(QFrame::HLine, LineOpacity, parent);
}

QFrame* Divider::upright(QWidget* parent, int height)
{
    auto* line = new DividerLine(QFrame::VLine, UprightOpacity, parent);
    line->setFixedHeight(height);
    return line;
}
