#include "FocusTextBox.h"

#include "Veyrune/Theme/CardFace.h"
#include "Veyrune/Theme/EasedShare.h"
#include "Veyrune/Theme/RotatingGlowView.h"
#include "Veyrune/Theme/SectionLook.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/State/ThemeManager.h"
#include "Veyrune/Theme/UnstyledTextView.h"
#include "Veyrune/Theme/VeyruneStyle.h"

#include <QPainter>
#include <QVBoxLayout>

namespace {
constexpr qreal Radius = 12;
} // namespace

FocusTextBox::FocusTextBox(ThemeManager& theme, const QString& placeholder, QWidget* parent)
    : QWidget(parent)
    , m_theme(theme)
    , m_editor(new UnstyledTextView(placeholder, this))
    , m_glow(new RotatingGlowView(this))
    , m_fill(new EasedShare(*this))
{
    auto* inside = new QVBoxLayout(this);
    inside->setContentsMargins(12, 12, 12, 12);
    inside->addWidget(m_editor);
    m_glow->setCornerRadius(Radius);
    m_glow->follow(this);
    connect(m_editor, &UnstyledTextView::focusChanged, this, [this](bool focused) {
        m_focused = focused;
        showFocusLook();
    });
    connect(&m_theme, &ThemeManager::focusEffectChanged, this, &FocusTextBox::showFocusLook);
    showFocusLook();
}

void FocusTextBox::setEasedFill()
{
    m_fill->setEased(true);
}

bool FocusTextBox::focusEffectsOn() const
{
    return m_focused && m_theme.inFocusEnabled();
}

QColor FocusTextBox::focusedFill() const
{
    const double opacity = m_theme.focusBackgroundOpacity();
    return SectionLook::focusDarkened(*this, opacity, 0.05 + 0.06 * opacity);
}

QColor FocusTextBox::fill() const
{
    QColor clear = focusedFill();
    clear.setAlpha(0);
    return ReadableColor::between(clear, focusedFill(), m_fill->value());
}

void FocusTextBox::showFocusLook()
{
    m_glow->setColors(m_theme.textEditorGlowColors());
    m_glow->setGlowOpacity(m_theme.glowOpacity());
    m_glow->setActive(focusEffectsOn());
    m_fill->moveTo(focusEffectsOn() ? 1 : 0);
    update();
}

void FocusTextBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const CardFace face { fill(), Qt::transparent, Radius, CardFace::Edge::stroke };
    // The fills passed while easing are each drawn once: none is worth keeping a picture of.
    if (m_fill->isMoving())
        face.draw(painter, QRectF(rect()));
    else
        face.paint(painter, rect());
    // The glow shows the focus while the in-focus effects are on; the ring does otherwise.
    painter.setRenderHint(QPainter::Antialiasing);
    VeyruneStyle::paintFieldEdge(painter, rect(), Radius, palette(), m_focused && !m_theme.inFocusEnabled());
}
