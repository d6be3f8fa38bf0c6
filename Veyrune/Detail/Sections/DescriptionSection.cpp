#include "DescriptionSection.h"
#include "Veyrune/Detail/State/DetailKindRules.h"

#include "Veyrune/Theme/CardFace.h"
#include "Veyrune/Theme/EasedShare.h"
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
{
    // The box moves between its rest and focus fills over a fifth of a second.
    m_fill->setEased(true);
    m_editor->setObjectName(QStringLiteral("descriptionEditor"));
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
    // The darker fill is one of the in-focus effects: with them off the box keeps its rest fill and
    // its ring shows the focus.
    const bool dimmed = looksFocused() && m_theme.inFocusEnabled();
    m_glow->setActive(dimmed);
    m_fill->moveTo(dimmed ? 1 : 0);
    m_box->update();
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
        // The glow shows the focus while the in-focus effects are on; the ring does otherwise.
        painter.setRenderHint(QPainter::Antialiasing);
        VeyruneStyle::paintFieldEdge(
            painter, m_box->rect(), 12, palette(), dimmed && !m_theme.inFocusEnabled());
        return true;
    }
    return DetailSection::eventFilter(watched, event);
}
