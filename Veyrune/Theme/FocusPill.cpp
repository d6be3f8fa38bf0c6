#include "FocusPill.h"

#include "Veyrune/Theme/EasedShare.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/State/ThemeManager.h"
#include "Veyrune/Theme/VeyruneStyle.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {
constexpr qreal QuietFillAlpha = 0.06;

// The faint fill: the words' colour of the page round the pill, barely there.
QColor quietFill(const QPalette& around, qreal alpha = QuietFillAlpha)
{
    QColor fill = around.color(QPalette::WindowText);
    fill.setAlphaF(float(alpha));
    return fill;
}

} // namespace

FocusPill::FocusPill(ThemeManager& theme, std::optional<double> focusOpacity, QWidget* parent)
    : QWidget(parent)
    , m_theme(theme)
    , m_focusOpacity(focusOpacity)
    , m_fill(new EasedShare(*this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->setSpacing(8);
    connect(qApp, &QApplication::focusChanged, this, [this] { refresh(); });
    connect(&m_theme, &ThemeManager::focusEffectChanged, this, [this] { refresh(); });
    applyTextColors();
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
    const bool filled = !m_tint && (m_focusFillAlways || m_theme.inFocusEnabled()) && m_hasFocusInside;
    if (filled != m_filled) {
        m_filled = filled;
        applyTextColors();
        Q_EMIT focusFilledChanged(m_filled);
    }
    m_fill->moveTo((m_tint ? m_hasFocusInside : m_filled) ? 1 : 0);
    update();
}

void FocusPill::setEasedFill()
{
    m_fill->setEased(true);
}

qreal FocusPill::fillShare() const
{
    return m_fill->value();
}

void FocusPill::setClearAtRest()
{
    m_clearAtRest = true;
    applyTextColors();
    update();
}

void FocusPill::setFocusFillAlways()
{
    m_focusFillAlways = true;
    refresh();
}

QColor FocusPill::restFill() const
{
    if (m_tint)
        return quietFill(around(), m_tint->rest);
    return m_clearAtRest ? QColor(Qt::transparent) : quietFill(around());
}

QColor FocusPill::focusedFill() const
{
    if (m_tint)
        return quietFill(around(), m_tint->focused);
    QColor dark = Qt::black;
    dark.setAlphaF(float(m_focusOpacity.value_or(m_theme.focusBackgroundOpacity())));
    return dark;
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
    } else {
        const QColor hint = readableHint();
        for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive })
            light.setColor(group, QPalette::PlaceholderText, hint);
    }
    setPalette(light);
}

// The page's hint colour reads on the page, not always on the fill a little
// darker or lighter than it: it is shaded until it reads there too.
QColor FocusPill::readableHint() const
{
    const QPalette around = this->around();
    // A tint of its own reads the hint on its strongest fill.
    const qreal alpha = m_tint ? std::max(m_tint->rest, m_tint->focused)
        : m_clearAtRest        ? 0.0
                               : QuietFillAlpha;
    return ReadableColor::hintOn(around, { quietFill(around, alpha) });
}

QPalette FocusPill::around() const
{
    return parentWidget() ? parentWidget()->palette() : palette();
}

// A switch of scheme, or a card round the pill, brings a new page colour;
// the same hint again changes nothing, which ends the round of changes.
void FocusPill::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    const bool newGround = event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange;
    if (newGround && !m_filled && palette().color(QPalette::PlaceholderText) != readableHint())
        applyTextColors();
}

void FocusPill::setCornerRadius(qreal radius)
{
    m_cornerRadius = radius;
    update();
}

void FocusPill::setPadding(int horizontal, int vertical)
{
    layout()->setContentsMargins(horizontal, vertical, horizontal, vertical);
}

void FocusPill::setFocusTint(qreal rest, qreal focused)
{
    m_tint = Tint { rest, focused };
    applyTextColors();
    refresh();
}

void FocusPill::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF capsule = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    const qreal radius = m_cornerRadius.value_or(capsule.height() / 2);
    shape.addRoundedRect(capsule, radius, radius);
    const QColor fill = ReadableColor::between(restFill(), focusedFill(), m_fill->value());
    painter.fillPath(shape, fill);
    // The edge is every field's: the hairline it once was vanished on dark cards. While the focus is
    // inside, the ring shows where typing goes.
    // The theme's focus effect (the dark fill and its glow) shows the focus by itself.
    const bool ringed = m_hasFocusInside && !m_filled && isEnabled();
    // The ring is shaded for the fill it lies on, which a brighter tint moves off the page's colour.
    QPalette ground = around();
    if (ringed)
        ground.setColor(
            QPalette::Window, ReadableColor::blend(ground.color(QPalette::Window), fill, fill.alphaF()));
    VeyruneStyle::paintFieldEdge(
        painter, rect(), m_cornerRadius.value_or(rect().height() / 2.0), ground, ringed);
}
