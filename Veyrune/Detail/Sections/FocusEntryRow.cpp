#include "FocusEntryRow.h"

#include "Veyrune/Theme/CardFace.h"
#include "Veyrune/Theme/FocusAwareButton.h"
#include "Veyrune/Theme/RotatingGlowView.h"
#include "Veyrune/Theme/SectionLook.h"
#include "Veyrune/Theme/State/ThemeManager.h"
#include "Veyrune/Theme/UnstyledTextField.h"
#include "Veyrune/Theme/VeyruneStyle.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>

FocusEntryRow::FocusEntryRow(
    ThemeManager& theme, const QString& placeholder, const QString& fieldName, QWidget* parent)
    : QWidget(parent)
    , m_theme(theme)
    , m_field(new UnstyledTextField(placeholder, this))
    , m_row(new QHBoxLayout(this))
    , m_glow(new RotatingGlowView(this))
{
    m_field->setObjectName(fieldName);
    m_row->setContentsMargins(14, 4, 6, 4);
    m_row->setSpacing(8);
    m_row->addWidget(m_field, 1);
    setMinimumHeight(36);
    m_glow->setCornerRadius(18);
    m_glow->follow(this);
    connect(m_field, &UnstyledTextField::focusChanged, this, [this](bool focused) {
        m_focused = focused;
        updateGlow();
        restyleButtons();
        update();
        Q_EMIT focusChanged(focused);
    });
    connect(&m_theme, &ThemeManager::focusEffectChanged, this, &FocusEntryRow::updateGlow);
    updateGlow();
}

void FocusEntryRow::addTrailing(QWidget* widget)
{
    widget->setParent(this);
    m_row->addWidget(widget);
}

FocusAwareButton* FocusEntryRow::makeButton(const QString& text, const QString& objectName)
{
    auto* button = new FocusAwareButton(text, buttonLook(), this);
    button->setObjectName(objectName);
    button->setCursor(Qt::PointingHandCursor);
    m_buttons.append(button);
    return button;
}

// The words keep the row's ink whether or not the field has focus: the
// focused row is a deeper tint of the page, not a dark plate for white words.
FocusAwareButtonStyle FocusEntryRow::buttonLook() const
{
    const QColor ink = palette().color(QPalette::WindowText);
    return { m_focused, SectionLook::textTinted(*this, 0.10), SectionLook::textTinted(*this, 0.06), ink, ink,
        {} };
}

void FocusEntryRow::restyleButtons()
{
    const FocusAwareButtonStyle look = buttonLook();
    for (FocusAwareButton* button : std::as_const(m_buttons))
        button->setButtonStyle(look);
}

void FocusEntryRow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        restyleButtons();
}

void FocusEntryRow::updateGlow()
{
    m_glow->setColors(m_theme.textEditorGlowColors());
    m_glow->setGlowOpacity(m_theme.glowOpacity());
    m_glow->setActive(m_focused && m_theme.inFocusEnabled());
}

void FocusEntryRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const bool dimmed = m_focused && m_theme.inFocusEnabled();
    const qreal radius = (height() - 1) / 2.0;
    CardFace { SectionLook::textTinted(*this, dimmed ? 0.06 + 0.08 * m_theme.focusBackgroundOpacity() : 0.04),
        Qt::transparent, radius }
        .paint(painter, rect());
    // The glow shows the focus while the in-focus effects are on; the ring does otherwise.
    painter.setRenderHint(QPainter::Antialiasing);
    VeyruneStyle::paintFieldEdge(painter, rect(), radius, palette(), m_focused && !dimmed);
}
