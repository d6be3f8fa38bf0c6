#include "DescriptionSection.h"
#include "Veyrune/Detail/State/DetailKindRules.h"

#include "Veyrune/Theme/CardFace.h"
#include "Veyrune/Theme/EasedShare.h"
#include "Veyrune/Theme/GlowPainter.h"
#include "Veyrune/Theme/SectionLook.h"

#include "Veyrune/Detail/State/DescriptionDraft.h"
#include "Veyrune/Models/ItemFamily.h"
#include "Veyrune/Theme/RotatingGlowView.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/State/ThemeManager.h"
#include "Veyrune/Theme/TextCap.h"
#include "Veyrune/Theme/TextStyle.h"
#include "Veyrune/Theme/UnstyledTextView.h"
#include "Veyrune/Theme/VeyruneStyle.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

DescriptionSection::DescriptionSection(
    const SectionInfo& info, DescriptionDraft& draft, ThemeManager& theme, QWidget* parent)
    : DetailSection(info, parent)
    , m_draft(draft)
    , m_theme(theme)
    , m_box(new QWidget(this))
    , m_editor(new UnstyledTextView(QStringLiteral("Description"), m_box))
    , m_glow(new RotatingGlowView(this))
    , m_fill(new EasedShare(*m_box))
    , m_dim(new EasedShare(*m_box))
{
    // The box moves between its rest and focus fills over a fifth of a second, and so does its dimming.
    m_fill->setEased(true);
    m_dim->setEased(true);
    m_editor->setObjectName(QStringLiteral("descriptionEditor"));
    // The caret and the selection keep the desktop's highlight rather than the theme's tint: behind
    // selected words the tint does not reach 4.5:1 with them in every theme and scheme. The words
    // keep the palette's full text colour, focused or not: white words would vanish on the light
    // scheme's box, and words at 80 % fall short of 4.5:1 on its darkened fill.
    auto* inside = new QVBoxLayout(m_box);
    inside->setContentsMargins(22, 12, 22, 12);
    inside->addWidget(m_editor);
    m_box->installEventFilter(this);
    bodyLayout()->addWidget(m_box);
    bodyLayout()->addWidget(&TextCap::hold(*m_editor, QLatin1StringView("description")).note());
    m_glow->setObjectName(QStringLiteral("descriptionGlow"));
    m_glow->setCornerRadius(12);
    m_glow->follow(m_box);

    connect(m_editor, &UnstyledTextView::boundTextChanged, this, [this](const QString& text) {
        m_draft.edit(text);
        Q_EMIT edited();
    });
    connect(m_editor, &UnstyledTextView::focusChanged, &m_draft, &DescriptionDraft::setFocused);
    connect(m_editor, &CappedTextView::textHeightChanged, this, &DescriptionSection::fitToText);
    fitToText();
    connect(&m_draft, &DescriptionDraft::textChanged, m_editor, &UnstyledTextView::setBoundText);
    connect(&m_draft, &DescriptionDraft::focusChanged, this, &DescriptionSection::showFocusLook);
    connect(&m_theme, &ThemeManager::descriptionFocusedChanged, this, &DescriptionSection::showFocusLook);
    connect(&m_theme, &ThemeManager::focusEffectChanged, this, &DescriptionSection::showFocusLook);
}

bool DescriptionSection::looksFocused() const
{
    return m_draft.isFocused() && m_theme.descriptionFocused();
}

void DescriptionSection::showFocusLook()
{
    m_glow->setColors(m_theme.textEditorGlowColors());
    m_glow->setGlowOpacity(m_theme.glowOpacity());
    // The darker fill is one of the in-focus effects unless the screen's box always darkens: with them off
    // the box keeps its rest fill and its ring shows the focus.
    const bool dimmed = looksFocused() && m_theme.inFocusEnabled();
    const bool darkened = m_focusLayers == FocusLayers::AlwaysDarkens ? looksFocused() : dimmed;
    m_glow->setActive(dimmed);
    m_fill->moveTo(darkened ? 1 : 0);
    m_dim->moveTo(dimmed && m_focusLayers == FocusLayers::AlwaysDarkens ? 1 : 0);
    m_box->update();
    update();
}

void DescriptionSection::setFocusLayers(FocusLayers layers)
{
    m_focusLayers = layers;
    showFocusLook();
}

void DescriptionSection::clearUntilFocused()
{
    setBoxFill(0, true);
    setFocusLayers(FocusLayers::AlwaysDarkens);
}

std::function<DetailSection*(const SectionInfo&)> DescriptionSection::clearUntilFocused(
    std::function<DetailSection*(const SectionInfo&)> made)
{
    return [made = std::move(made)](const SectionInfo& info) {
        DetailSection* section = made(info);
        if (auto* box = qobject_cast<DescriptionSection*>(section))
            box->clearUntilFocused();
        return section;
    };
}

QColor DescriptionSection::dimming() const
{
    QColor layer = boxFill(true);
    layer.setAlphaF(float(layer.alphaF() * m_dim->value()));
    return layer;
}

bool DescriptionSection::showsHalo() const
{
    return m_focusLayers == FocusLayers::AlwaysDarkens && looksFocused() && m_theme.inFocusEnabled();
}

// The halo is pale light added with the screen blend: it shows round the box on a dark page and
// vanishes on a light one, where the darker box and the glow show the focus.
void DescriptionSection::paintEvent(QPaintEvent* event)
{
    DetailSection::paintEvent(event);
    if (!showsHalo())
        return;
    QPainter painter(this);
    const QRectF box(m_box->geometry());
    const QColor white = SectionLook::named(QStringLiteral("white"));
    QPainterPath shape;
    shape.addRoundedRect(box, 12, 12);
    GlowPainter::paint(painter, QRectF(rect()), shape, { { white, 0.18, 10 }, { white, 0.10, 20 } }, 1.0,
        devicePixelRatioF());
}

QColor DescriptionSection::fill() const
{
    const qreal share = m_fill->value();
    if (share <= 0)
        return boxFill(false);
    if (share >= 1)
        return boxFill(true);
    return ReadableColor::between(boxFill(false), boxFill(true), share);
}

void DescriptionSection::fitToText()
{
    const bool compact = visitDetailRules(key().kind(), [](auto rules) { return rules.compactDescription; });
    const int shortest = compact ? 100 : 120;
    constexpr int Tallest = 320;
    const QMargins margins = m_box->layout()->contentsMargins();
    m_box->setFixedHeight(
        std::clamp(m_editor->textHeight() + margins.top() + margins.bottom(), shortest, Tallest));
}

void DescriptionSection::load()
{
    m_editor->setBoundText(m_draft.text());
}

void DescriptionSection::setReadOnly()
{
    m_readOnly = true;
    // Never drawn focused, since it cannot take the focus (looksFocused): the app-wide flag follows any
    // open screen's description, and would light a box that nothing can be typed or selected in.
    m_editor->setEnabled(false);
    dimText();
}

void DescriptionSection::dimText()
{
    QPalette shown = m_editor->palette();
    shown.setColor(
        QPalette::Disabled, QPalette::Text, TextStyle::color(TextStyle::Color::Secondary, palette()));
    m_editor->setPalette(shown);
}

void DescriptionSection::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange && m_readOnly)
        dimText();
    DetailSection::changeEvent(event);
}

void DescriptionSection::save()
{
    m_draft.pendingWrite().flush();
}

void DescriptionSection::setBoxFill(double rest, bool darkensOnFocus)
{
    m_restWash = rest;
    m_darkensOnFocus = darkensOnFocus;
    m_box->update();
}

void DescriptionSection::setEditorInset(int across, int down)
{
    m_box->layout()->setContentsMargins(across, down, across, down);
    fitToText();
}

QColor DescriptionSection::boxFill(bool focused) const
{
    if (!focused)
        return SectionLook::textTinted(*this, m_restWash);
    // Where the box does not darken, it keeps the text tint, a little stronger than at rest.
    const double opacity = m_theme.focusBackgroundOpacity();
    const double wash = 0.05 + 0.06 * opacity;
    return m_darkensOnFocus ? SectionLook::focusDarkened(*this, opacity, wash)
                            : SectionLook::textTinted(*this, wash);
}

bool DescriptionSection::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_box && event->type() == QEvent::Paint) {
        QPainter painter(m_box);
        const bool dimmed = looksFocused();
        const CardFace face { fill(), Qt::transparent, 12, CardFace::Edge::stroke };
        // The fills passed while easing are each drawn once: none is worth keeping a picture of.
        if (m_fill->isMoving())
            face.draw(painter, QRectF(m_box->rect()));
        else
            face.paint(painter, m_box->rect());
        if (const QColor dim = dimming(); dim.alpha() > 0)
            CardFace { dim, Qt::transparent, 12 }.draw(painter, QRectF(m_box->rect()));
        // The glow shows the focus while the in-focus effects are on; the ring does otherwise.
        // The box's edge is every field's edge, shaded to stand out at 3:1, rather than white
        // at 14 % with an inner white line at 6 %: on the light scheme a white edge vanishes,
        // and a box clear at rest would then have no bounds to click into.
        painter.setRenderHint(QPainter::Antialiasing);
        VeyruneStyle::paintFieldEdge(
            painter, m_box->rect(), 12, palette(), dimmed && !m_theme.inFocusEnabled());
        return true;
    }
    return DetailSection::eventFilter(watched, event);
}
