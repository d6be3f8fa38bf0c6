#include "OpacitySlider.h"

#include "Veyrune/Theme/TextStyle.h"

#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>

#include <cmath>

namespace {

QLabel* caption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(TextStyle::font(TextStyle::Size::Caption));
    TextStyle::setColor(*label, TextStyle::Color::Secondary);
    return label;
}

} // namespace

OpacitySlider::OpacitySlider(const QString& name, const QString& spoken, const QString& low,
    const QString& high, double step, QWidget* parent)
    : QWidget(parent)
    , m_step(step)
    , m_slider(new QSlider(Qt::Horizontal, this))
    , m_percent(caption(QString(), this))
{
    m_slider->setObjectName(name);
    m_slider->setAccessibleName(spoken);
    m_slider->setRange(int(std::lround(0.1 / step)), int(std::lround(1.0 / step)));
    m_percent->setObjectName(name + QStringLiteral("Percent"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(12);
    // Every opacity block stands its percentage 8 under the slider's row.
    grid->setVerticalSpacing(8);
    int column = 0;
    if (!low.isEmpty())
        grid->addWidget(caption(low, this), 0, column++);
    grid->addWidget(m_slider, 0, column++);
    if (!high.isEmpty())
        grid->addWidget(caption(high, this), 0, column++);
    grid->setColumnStretch(low.isEmpty() ? 0 : 1, 1);
    grid->addWidget(m_percent, 1, 0, 1, column);
    connect(m_slider, &QSlider::valueChanged, this, [this] {
        showPercent();
        Q_EMIT valueChanged(value());
    });
    showPercent();
}

double OpacitySlider::value() const
{
    return std::round(m_slider->value() * m_step * 100.0) / 100.0;
}

void OpacitySlider::setValue(double opacity)
{
    const QSignalBlocker quiet(m_slider);
    m_slider->setValue(int(std::lround(opacity / m_step)));
    showPercent();
}

void OpacitySlider::setPercentShown(bool shown)
{
    m_percent->setVisible(shown);
}

QString OpacitySlider::truncatedPercent(double opacity)
{
    return QStringLiteral("%1%").arg(int(opacity * 100.0 + 1e-9));
}

void OpacitySlider::showPercent()
{
    m_percent->setText(QStringLiteral("%1%").arg(int(std::lround(value() * 100.0))));
}
