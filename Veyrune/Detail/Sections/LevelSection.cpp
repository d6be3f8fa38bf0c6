#include "LevelSection.h"
#include "Veyrune/Detail/State/DetailKindRules.h"

#include "Veyrune/Detail/State/LevelDraft.h"
#include "Veyrune/Models/ItemFamily.h"
#include "Veyrune/Theme/GlowPainter.h"
#include "Veyrune/Theme/PrioritySliderView.h"
#include "Veyrune/Theme/State/LevelColor.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/State/ThemeManager.h"
#include "Veyrune/Theme/State/VeyruneTheme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

// The level's colour as a dot, with a soft glow of it while in-focus effects
// are on; level 2 and every colour too light for the page get an outline.
class LevelDot : public QWidget
{
public:
    static constexpr int Diameter = 10;
    static constexpr int GlowRoom = 6;

    explicit LevelDot(QWidget* parent)
        : QWidget(parent)
    {
        setFixedSize(Diameter + 2 * GlowRoom, Diameter + 2 * GlowRoom);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void setLevel(int level)
    {
        m_level = level;
        update();
    }
    void setGlowing(bool glowing)
    {
        m_glowing = glowing;
        update();
    }
    bool glowing() const { return m_glowing; }
    // A reminder keeps 2 gray, set apart from 1 by a ring in the secondary
    // text colour: the dot shows the reminder's own priority colour, as its
    // cards elsewhere show it, while the slider beside it keeps the shared
    // slider's tint (white at 2), so that slider reads alike on every screen.
    void setReminderLevels(bool reminder)
    {
        m_reminder = reminder;
        update();
    }
    void setScale(LevelColor::Scale scale)
    {
        m_scale = scale;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF dot(GlowRoom, GlowRoom, Diameter, Diameter);
        const QColor color = m_scale ? m_scale(m_level)
            : m_reminder             ? LevelColor::ofReminder(m_level)
                                     : LevelColor::of(m_level);
        if (m_glowing) {
            QPainterPath shape;
            shape.addEllipse(dot);
            GlowPainter::paint(painter, QRectF(rect()), shape, { { color, 0.6, 3 }, { color, 0.3, 6 } }, 1.0,
                devicePixelRatioF());
        }
        painter.setBrush(color);
        // A light level (yellow, mint, the pale ones) keeps its hue inside an edge that stands out from the
        // page.
        const QColor edge = ReadableColor::mark(color, palette());
        painter.setPen(edge == color ? QPen(Qt::NoPen) : QPen(edge, 1));
        painter.drawEllipse(dot);
        // Level 2 wears a ring in the secondary ink in every scheme, so its
        // white is told from the page and from 1; where white needs a darker
        // edge to show at all, that edge is its ring.
        if (m_level == 2 && (m_reminder || edge == color)) {
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(palette().color(QPalette::PlaceholderText), 1));
            painter.drawEllipse(dot);
        }
    }

private:
    int m_level = 1;
    LevelColor::Scale m_scale = nullptr;
    bool m_glowing = false;
    bool m_reminder = false;
};

LevelSection::LevelSection(const SectionInfo& info, LevelDraft& draft, ThemeManager& theme, QWidget* parent)
    : DetailSection(info, parent)
    , m_draft(draft)
    , m_theme(theme)
    , m_level(new QLabel(this))
    , m_slider(new PrioritySliderView(this))
    , m_dot(new LevelDot(this))
{
    m_level->setObjectName(info.key.widgetName(u"LevelText"));
    // A column of its own, so the slider starts at the same place whatever the level's digits.
    m_level->setFixedWidth(110);
    m_slider->setObjectName(info.key.widgetName(u"Slider"));
    m_slider->setAccessibleName(info.title);
    m_dot->setObjectName(info.key.widgetName(u"Dot"));
    m_dot->setReminderLevels(
        visitDetailRules(info.key.kind(), [](auto rules) { return rules.levelTwoGray; }));
    m_slider->setPulsing(
        !visitDetailRules(info.key.kind(), [](auto rules) { return rules.steadyLevelGlow; }));
    m_slider->setGlowRecipe(visitDetailRules(info.key.kind(), [](auto rules) { return rules.plainLevelGlow; })
            ? GlowPainter::Recipe::Plain
            : GlowPainter::Recipe::Accented);
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(m_level);
    row->addWidget(m_slider, 1);
    row->addWidget(m_dot);
    bodyLayout()->addLayout(row);

    connect(m_slider, &PrioritySliderView::moved, &m_draft, [this](int value) { m_draft.drag(value); });
    connect(m_slider, &PrioritySliderView::committed, this, [this](int value) {
        m_draft.release(value);
        Q_EMIT edited();
    });
    connect(&m_draft, &LevelDraft::valueChanged, this, &LevelSection::load);
    connect(&m_theme, &ThemeManager::focusEffectChanged, this, &LevelSection::applyFocusEffect);
    connect(&m_theme, &ThemeManager::themeChanged, this, &LevelSection::applyFocusEffect);
    applyFocusEffect();
}

void LevelSection::setScale(LevelColor::Scale scale)
{
    m_slider->setScale(scale);
    m_dot->setScale(scale);
}

void LevelSection::applyFocusEffect()
{
    const bool on = m_theme.inFocusEnabled();
    m_slider->setInFocus(
        on || visitDetailRules(key().kind(), [](auto rules) { return rules.levelGlowBeyondFocus; }));
    m_slider->setAccent(VeyruneThemes::accentColor(m_theme.theme(), palette()));
    m_dot->setGlowing(on);
}

void LevelSection::load()
{
    const int level = m_draft.shownLevel();
    m_level->setText(QStringLiteral("Level %1").arg(level));
    if (!m_slider->isSliderDown()) {
        const QSignalBlocker quiet(m_slider);
        m_slider->setValue(level);
    }
    m_dot->setLevel(level);
}
