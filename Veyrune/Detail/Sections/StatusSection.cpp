#include "StatusSection.h"

#include "Veyrune/Theme/SectionLook.h"

#include "Veyrune/Detail/State/DetailKindRules.h"
#include "Veyrune/Detail/State/DetailState.h"
#include "Veyrune/Detail/State/PillChoice.h"
#include "Veyrune/Theme/State/ThemeManager.h"
#include "Veyrune/Theme/StatusSelectionGlow.h"
#include "Veyrune/Theme/TextStyle.h"
#include "Veyrune/Theme/ToggleChip.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {
// The pills not chosen stand a little clearer of the page than other chips.
constexpr double UnchosenWash = 0.08;
} // namespace

StatusSection::StatusSection(
    const SectionInfo& info, DetailState& state, PillChoice& choice, ThemeManager& theme, QWidget* parent)
    : DetailSection(info, parent)
    , m_choice(choice)
    , m_theme(theme)
    , m_glow(new StatusSelectionGlow(this))
    , m_caption(new QLabel(this))
{
    m_glow->setObjectName(QStringLiteral("statusSelectionGlow"));
    m_glow->setRecipe(visitDetailRules(info.key.kind(), [](auto rules) { return rules.plainStatusGlow; })
            ? GlowPainter::Recipe::Plain
            : GlowPainter::Recipe::Accented);
    auto* row = new QHBoxLayout;
    m_row = row;
    row->setSpacing(6);
    for (const PillChoice::Option& option : m_choice.choices()) {
        auto* button = new ToggleChip(option.label, ToggleChip::Shape::pill, this);
        button->setObjectName(info.key.widgetName(u"_") + option.rawValue);
        button->setHue(SectionLook::named(option.colorName));
        button->setChosenLook(ToggleChip::Chosen::filled);
        TextStyle::setSize(*button, TextStyle::Size::Callout);
        button->setInsets(12, 8);
        button->setRestWash(UnchosenWash);
        connect(button, &ToggleChip::clicked, this, [this, raw = option.rawValue] {
            m_choice.select(raw);
            load();
            Q_EMIT edited();
        });
        m_buttons.append(button);
        row->addWidget(button);
    }
    placeBesideTitle(row, 12);
    m_caption->setObjectName(info.key.widgetName(u"Caption"));
    m_caption->setTextFormat(Qt::PlainText);
    TextStyle::setSize(*m_caption, TextStyle::Size::Caption);
    SectionLook::setTextColor(*m_caption, SectionLook::named(QStringLiteral("mint")));
    bodyLayout()->addWidget(m_caption);
    connect(&state, &DetailState::itemWritten, this, &StatusSection::load);
    connect(&m_theme, &ThemeManager::focusEffectChanged, this, &StatusSection::load);
}

void StatusSection::setPillSpacing(int spacing)
{
    m_row->setSpacing(spacing);
}

void StatusSection::load()
{
    const std::optional<QString> selected = m_choice.selected();
    const QList<PillChoice::Option>& options = m_choice.choices();
    ToggleChip* glowing = nullptr;
    for (int i = 0; i < m_buttons.size(); ++i) {
        const bool on = selected == options[i].rawValue;
        if (on && m_theme.inFocusEnabled()) {
            glowing = m_buttons[i];
            m_glow->setColor(SectionLook::named(options[i].colorName));
        }
        m_buttons[i]->setChecked(on);
    }
    m_glow->follow(glowing);
    m_caption->setText(m_choice.caption());
    m_caption->setVisible(!m_caption->text().isEmpty());
}
