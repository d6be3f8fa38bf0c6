#include "FocusPill.h"

#include "Veyrune/Theme/State/ThemeManager.h"
#include "Veyrune/Theme/VeyruneStyle.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr qreal QuietFillAlpha = 0.06;
} // namespace

FocusPill::FocusPill(ThemeManager& theme, std::optional<double> focusOpacity, QWidget* parent)
    : QWidget(parent)
    , m_theme(theme)
    , m_focusOpacity(focusOpacity)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->setSpacing(8);
    connect(qApp, &QApplication::focusChanged, this, [this] { refresh(); });
    connect(&m_theme, &ThemeManager::focusEffectChanged, this, [this] { refresh(); });
}

void FocusPill::setContent(QWidget* content)
{
    layout()->addWidget(content);
    refresh();
}

void FocusPill::refresh()
{
    const QWidget* focused = QApplication::focusWidget();
    m_hasFocusInside = focused && isAncestorOf(focused);
    const bool filled = m_theme.inFocusEnabled() && m_hasFocusInside;
    if (filled != m_filled) {
        m_filled = filled;
        applyTextColors();
    }
    update();
}

// On the dark fill the text turns light, whatever the scheme; otherwise
// every colour comes from the window around it, and follows its changes.
void FocusPill::applyTextColors()
{
    QPalette light;
    if (m_filled) {
        QColor placeholder(Qt::white);
        placeholder.setAlphaF(0.6f);
        for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive }) {
            light.setColor(group, QPalette::Text, Qt::white);
            light.setColor(group, QPalette::WindowText, Qt::white);
            light.setColor(group, QPalette::ButtonText, Qt::white);
            light.setColor(group, QPalette::PlaceholderText, placeholder);
        }
    }
    setPalette(light);
}

void FocusPill::setCornerRadius(qreal radius)
{
    m_cornerRadius = radius;
    update();
}

void FocusPill::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF capsule = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    const qreal radius = m_cornerRadius.value_or(capsule.height() / 2);
    shape.addRoundedRect(capsule, radius, radius);
    QColor ink = parentWidget() ? parentWidget()->palette().color(QPalette::WindowText)
                                : palette().color(QPalette::WindowText);
    QColor fill = ink;
    fill.setAlphaF(float(QuietFillAlpha));
    if (m_filled) {
        fill = Qt::black;
        fill.setAlphaF(float(m_focusOpacity.value_or(m_theme.focusBackgroundOpacity())));
    }
    painter.fillPath(shape, fill);
    // The edge is every field's: the hairline it once was vanished on dark cards. While the focus is
    // inside, the ring shows where typing goes.
    // The theme's focus effect (the dark fill and its glow) shows the focus by itself.
    const bool ringed = m_hasFocusInside && !m_filled && isEnabled();
    VeyruneStyle::paintFieldEdge(painter, rect(), m_cornerRadius.value_or(rect().height() / 2.0),
        parentWidget() ? parentWidget()->palette() : palette(), ringed);
}
