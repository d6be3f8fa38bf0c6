#include "FocusEntryRow.h"

#include "Veyrune/Theme/ButtonLook.h"
#include "Veyrune/Theme/CardFace.h"
#include "Veyrune/Theme/EasedShare.h"
#include "Veyrune/Theme/FocusAwareButton.h"
#include "Veyrune/Theme/RotatingGlowView.h"
#include "Veyrune/Theme/SectionLook.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/State/ThemeManager.h"
#include "Veyrune/Theme/State/VeyruneTheme.h"
#include "Veyrune/Theme/UnstyledTextField.h"
#include "Veyrune/Theme/VeyruneStyle.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>

FocusEntryRow::Look FocusEntryRow::Look::clearField(int sides)
{
    Look look;
    look.fieldPadding = { sides, 8, sides, 8 };
    return look;
}

FocusEntryRow::Look FocusEntryRow::Look::shortcutName()
{
    Look look = clearField(16);
    look.margins = { 0, 3, 3, 3 };
    return look;
}

FocusEntryRow::Look FocusEntryRow::Look::washedShortcutName()
{
    Look look = shortcutName();
    look.restWash = 0.06;
    look.focus = Focus::unchanged;
    look.eases = false;
    return look;
}

FocusEntryRow::Look FocusEntryRow::Look::participantShortcutName()
{
    Look look = washedShortcutName();
    look.fieldPadding = { 12, 8, 12, 8 };
    look.cornerRadius = 8;
    look.accentButtons = true;
    return look;
}

FocusEntryRow::FocusEntryRow(
    ThemeManager& theme, const QString& placeholder, const QString& fieldName, QWidget* parent)
    : QWidget(parent)
    , m_theme(theme)
    , m_field(new UnstyledTextField(placeholder, this))
    , m_row(new QHBoxLayout(this))
    , m_glow(new RotatingGlowView(this))
    , m_fill(new EasedShare(*this))
{
    m_field->setObjectName(fieldName);
    m_row->setSpacing(8);
    m_row->addWidget(m_field, 1);
    setMinimumHeight(36);
    m_glow->setCornerRadius(18);
    m_glow->follow(this);
    connect(m_field, &UnstyledTextField::focusChanged, this, [this](bool focused) {
        m_focused = focused;
        easeTo(focused && m_theme.inFocusEnabled());
        updateGlow();
        restyleButtons();
        update();
        Q_EMIT focusChanged(focused);
    });
    connect(&m_theme, &ThemeManager::themeChanged, this, &FocusEntryRow::restyleButtons);
    connect(&m_theme, &ThemeManager::focusEffectChanged, this, [this] {
        easeTo(m_focused && m_theme.inFocusEnabled());
        updateGlow();
        applyReadableHint();
    });
    updateGlow();
    setLook(m_look);
}

void FocusEntryRow::setLook(const Look& look)
{
    m_look = look;
    m_row->setContentsMargins(look.margins);
    m_field->setTextMargins(look.fieldPadding);
    m_fill->setEased(look.eases);
    restyleButtons();
    if (look.cornerRadius >= 0)
        m_glow->setCornerRadius(look.cornerRadius);
    applyReadableHint();
    update();
}

void FocusEntryRow::easeTo(bool dimmed)
{
    m_fill->moveTo(dimmed ? 1 : 0);
}

QColor FocusEntryRow::restFill() const
{
    if (m_look.restWash > 0)
        return SectionLook::textTinted(*this, m_look.restWash);
    // Clear, in the focused fill's own colour, so that easing between them only changes its strength.
    QColor clear = focusedFill();
    clear.setAlpha(0);
    return clear;
}

QColor FocusEntryRow::focusedFill() const
{
    const double opacity = m_theme.focusBackgroundOpacity();
    if (m_look.focus == Look::Focus::unchanged)
        return SectionLook::textTinted(*this, m_look.restWash);
    return SectionLook::focusDarkened(*this, opacity, 0.06 + 0.08 * opacity);
}

QColor FocusEntryRow::fill() const
{
    const qreal share = m_fill->value();
    if (share <= 0)
        return restFill();
    if (share >= 1)
        return focusedFill();
    return ReadableColor::between(restFill(), focusedFill(), share);
}

void FocusEntryRow::addTrailing(QWidget* widget)
{
    widget->setParent(this);
    m_row->addWidget(widget);
}

QSpacerItem* FocusEntryRow::addTrailingGap(int width)
{
    auto* gap = new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    m_row->addSpacerItem(gap);
    return gap;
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
    if (m_look.accentButtons)
        return accentButtonLook();
    const QColor ink = palette().color(QPalette::WindowText);
    return { m_focused, SectionLook::textTinted(*this, 0.10), SectionLook::textTinted(*this, 0.06), ink, ink,
        {} };
}

// The program's one tinted look (as New Quote's), its colours worked out over
// the row's own fill on the page, so the words read at 4.5:1 and the edge stands
// out at 3:1 in either scheme; the button keeps the shape of the row's buttons.
FocusAwareButtonStyle FocusEntryRow::accentButtonLook() const
{
    const QColor accent = VeyruneThemes::accentColor(m_theme.theme(), palette());
    const QColor rest = restFill();
    const QColor ground = ReadableColor::blend(palette().color(QPalette::Window), rest, rest.alphaF());
    const ButtonLook::Tint tint = ButtonLook::tintOf(accent, ground);
    return { m_focused, tint.fill, tint.fill, tint.words, tint.words, tint.edge };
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
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange)
        applyReadableHint();
}

// The page's hint colour reads on the page, not always on the row's wash or
// its focus fill: it is shaded until it reads on both. The same hint again
// changes nothing, which ends the round of palette changes it starts.
void FocusEntryRow::applyReadableHint()
{
    const QPalette around = parentWidget() ? parentWidget()->palette() : palette();
    const QColor hint = ReadableColor::hintOn(around, { restFill(), focusedFill() });
    if (palette().color(QPalette::Active, QPalette::PlaceholderText) == hint
        && palette().color(QPalette::Inactive, QPalette::PlaceholderText) == hint)
        return;
    QPalette own = palette();
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive })
        own.setColor(group, QPalette::PlaceholderText, hint);
    setPalette(own);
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
    const qreal radius = m_look.cornerRadius >= 0 ? m_look.cornerRadius : (height() - 1) / 2.0;
    const CardFace face { fill(), Qt::transparent, radius };
    // The fills passed while easing are each drawn once: none is worth keeping a picture of.
    if (m_fill->isMoving())
        face.draw(painter, QRectF(rect()));
    else
        face.paint(painter, rect());
    // The glow shows the focus while the in-focus effects are on; the ring does otherwise.
    // The edge is the program's field edge (3:1 against the page, not a faint
    // 12 % white hairline) so the field can be found at all, and with the glow
    // off the keyboard focus needs the thicker ring to be seen.
    painter.setRenderHint(QPainter::Antialiasing);
    VeyruneStyle::paintFieldEdge(painter, rect(), radius, palette(), m_focused && !dimmed);
}
