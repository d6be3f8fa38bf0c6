#include "AppearancePreferencesView.h"

#include "ColorSwatch.h"
#include "GlowColorPreview.h"
#include "OpacitySlider.h"
#include "PanelBackgroundSection.h"
#include "Veyrune/Preferences/Appearance/State/AppearanceState.h"
#include "Veyrune/Preferences/Appearance/State/VisibilitySections.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Preferences/PreferencesForm.h"
#include "Veyrune/Theme/AccordionSection.h"
#include "Veyrune/Theme/Divider.h"
#include "Veyrune/Theme/Prompter.h"
#include "Veyrune/Theme/State/ColorNames.h"
#include "Veyrune/Theme/TextStyle.h"
#include "Veyrune/Theme/ToggleSwitch.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// The Visibility rows stand well apart; the first section toggle sits close under the master's divider.
constexpr int RowGap = 36;
constexpr int UnderDivider = 12;

QLabel* subheadline(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(TextStyle::font(TextStyle::Size::Subheadline));
    return label;
}

// A switch bound to a Boolean setting that is on unless set off.
QWidget* settingSwitch(AppearanceState& state, const QString& label, const QString& key, QWidget* parent)
{
    return PreferencesForm::switchRow(
        label, key, state.setting(key), [&state, key](bool on) { state.setSetting(key, on); }, parent);
}

// A picker whose choice is stored under `key` as the choice's value.
QComboBox* settingPicker(UserDefaults& defaults, const QString& name, const QString& key,
    const QList<ChartChoice>& choices, const QString& fallback, QWidget* parent)
{
    auto* picker = new QComboBox(parent);
    picker->setObjectName(key);
    picker->setAccessibleName(name);
    for (const ChartChoice& choice : choices)
        picker->addItem(choice.text, choice.value);
    picker->setCurrentIndex(std::max(0, picker->findData(defaults.string(key, fallback))));
    QObject::connect(picker, &QComboBox::activated, picker,
        [&defaults, key, picker] { defaults.set(key, picker->currentData().toString()); });
    return picker;
}

} // namespace

AppearancePreferencesView::AppearancePreferencesView(AppEnvironment& env, QWidget* parent)
    : QWidget(parent)
    , m_env(env)
    , m_state(std::make_unique<AppearanceState>(env))
{
    setObjectName(QStringLiteral("appearancePreferences"));
    QVBoxLayout* page = PreferencesForm::page(*this, QStringLiteral("Appearance"));
    buildAppearance(*page);
    buildBackgrounds(*page);
    buildInput(*page);
    buildVisibility(*page);
}

AppearancePreferencesView::~AppearancePreferencesView() = default;

void AppearancePreferencesView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_state->loadBackgroundState();
}

void AppearancePreferencesView::buildAppearance(QVBoxLayout& page)
{
    QVBoxLayout* group = PreferencesForm::section(page, QStringLiteral("Appearance"));
    auto* theme = new QComboBox(this);
    theme->setObjectName(QStringLiteral("themePicker"));
    theme->setAccessibleName(QStringLiteral("Theme"));
    for (const auto& [text, value] :
        { std::pair { "System", "system" }, { "Light", "light" }, { "Dark", "dark" } })
        theme->addItem(QString::fromLatin1(text), QString::fromLatin1(value));
    theme->setCurrentIndex(std::max(0, theme->findData(m_state->theme())));
    connect(theme, &QComboBox::activated, this,
        [this, theme] { m_state->setTheme(theme->currentData().toString()); });
    group->addWidget(PreferencesForm::labelled(QStringLiteral("Theme"), theme, this));

    // The glow's title, its preview under the note and its swatches stand a little further apart.
    auto* glowBlock = new QVBoxLayout;
    glowBlock->setSpacing(12);
    glowBlock->addWidget(subheadline(QStringLiteral("Text Editor Glow Colors"), this));
    auto* preview = new QVBoxLayout;
    preview->setSpacing(8);
    preview->addWidget(PreferencesForm::note(
        QStringLiteral("The glow setting can be turned off any time in the Settings menu"), this, true));
    preview->addWidget(new GlowColorPreview(m_env.theme, this));
    glowBlock->addLayout(preview);
    m_glowSwatches = new QHBoxLayout;
    m_glowSwatches->setSpacing(12);
    glowBlock->addLayout(m_glowSwatches);
    group->addLayout(glowBlock);
    rebuildGlowSwatches();
    connect(m_state.get(), &AppearanceState::changed, this, [this] {
        if (m_glowSwatches->count() - 2 != m_state->glowColors().size())
            rebuildGlowSwatches();
    });
    connect(&m_env.theme, &ThemeManager::focusEffectChanged, this,
        &AppearancePreferencesView::rebuildGlowSwatches);

    group->addWidget(subheadline(QStringLiteral("Focus Background Opacity"), this));
    auto* focus = new OpacitySlider(QStringLiteral("focusBackgroundOpacity"),
        QStringLiteral("Focus Background Opacity"), QStringLiteral("Transparent"), QStringLiteral("Opaque"),
        0.1, this);
    focus->setValue(m_state->focusBackgroundOpacity());
    connect(focus, &OpacitySlider::valueChanged, m_state.get(), &AppearanceState::setFocusBackgroundOpacity);
    group->addWidget(focus);
    group->addWidget(subheadline(QStringLiteral("Glow Opacity"), this));
    auto* glow = new OpacitySlider(QStringLiteral("glowOpacity"), QStringLiteral("Glow Opacity"),
        QStringLiteral("Subtle"), QStringLiteral("Intense"), 0.1, this);
    glow->setValue(m_state->glowOpacity());
    connect(glow, &OpacitySlider::valueChanged, m_state.get(), &AppearanceState::setGlowOpacity);
    group->addWidget(glow);
}

void AppearancePreferencesView::rebuildGlowSwatches()
{
    while (QLayoutItem* item = m_glowSwatches->takeAt(0)) {
        if (item->widget())
            retireSwatch(item->widget());
        delete item;
    }
    const QList<QColor> colors = m_state->glowColors();
    for (int index = 0; index < colors.size(); ++index) {
        const QString name = ColorNames::nameForColor({ colors[index] });
        auto* swatch = new ColorSwatch(m_state->drag(), SwatchDrag::GlowList, index, colors[index],
            QStringLiteral("Glow colour %1, %2").arg(index + 1).arg(name), this);
        connect(swatch, &ColorSwatch::removeRequested, m_state.get(), &AppearanceState::removeGlowColor);
        connect(swatch, &ColorSwatch::dropped, this,
            [this](int at) { m_state->dropOn(SwatchDrag::GlowList, at); });
        m_glowSwatches->addWidget(swatch);
    }
    auto* add = new AddSwatchButton(QStringLiteral("Add Glow Color"), this);
    connect(add, &AddSwatchButton::clicked, this, &AppearancePreferencesView::addGlowColor);
    m_glowSwatches->addWidget(add);
    m_glowSwatches->addStretch(1);
}

void AppearancePreferencesView::addGlowColor()
{
    [](QPointer<AppearancePreferencesView> self, Prompter& prompter, QColor initial) -> QCoro::Task<void> {
        const std::optional<QColor> color
            = co_await prompter.pickColor(self, initial, QStringLiteral("Choose a Glow Color"));
        if (self && color)
            self->m_state->addGlowColor(*color);
    }(this, m_env.prompter, m_state->newGlowColor());
}

void AppearancePreferencesView::buildBackgrounds(QVBoxLayout& page)
{
    QVBoxLayout* group = PreferencesForm::section(page, QStringLiteral("Backgrounds"));
    const auto accordion = [this, group](const QString& title, BackgroundImagePanel first,
                               BackgroundImagePanel second, const QString& name) {
        auto* content = new QWidget;
        auto* column = new QVBoxLayout(content);
        column->setSpacing(24);
        column->addWidget(new PanelBackgroundSection(m_env, *m_state, first, content));
        column->addWidget(Divider::line(content));
        column->addWidget(new PanelBackgroundSection(m_env, *m_state, second, content));
        auto* section = new AccordionSection(title, content, this);
        section->setObjectName(name);
        group->addWidget(section);
    };
    accordion(QStringLiteral("Card View Backgrounds"), BackgroundImagePanel::Sidebar,
        BackgroundImagePanel::DetailPane, QStringLiteral("cardViewBackgrounds"));
    accordion(QStringLiteral("Calendar View Backgrounds"), BackgroundImagePanel::CalendarLeftPanel,
        BackgroundImagePanel::CalendarRightPanel, QStringLiteral("calendarViewBackgrounds"));
}

void AppearancePreferencesView::buildInput(QVBoxLayout& page)
{
    QVBoxLayout* group = PreferencesForm::section(page, QStringLiteral("Input"));
    group->addWidget(settingSwitch(*m_state, QStringLiteral("Enable natural language input"),
        AppearanceState::NaturalLanguageKey, this));
    group->addWidget(settingSwitch(
        *m_state, QStringLiteral("Enable manual input"), AppearanceState::ManualInputKey, this));
}

void AppearancePreferencesView::buildVisibility(QVBoxLayout& page)
{
    QVBoxLayout* group = PreferencesForm::section(page, QStringLiteral("Visibility"));
    for (const VisibilitySection& section : VisibilitySections::all()) {
        auto* content = new QWidget;
        auto* column = new QVBoxLayout(content);
        column->setSpacing(0);
        int gap = 0;
        const auto place = [column, &gap](QWidget* row, int nextGap = RowGap) {
            column->addSpacing(gap);
            column->addWidget(row);
            gap = nextGap;
        };
        if (section.master) {
            place(settingSwitch(*m_state, section.master->label, section.master->key, content));
            place(Divider::line(content), UnderDivider);
        }
        for (const VisibilityToggle& toggle : section.toggles)
            place(settingSwitch(*m_state, toggle.label, toggle.key, content));
        if (!section.master) {
            place(Divider::line(content));
            auto* chartBlock = new QWidget(content);
            auto* charts = new QVBoxLayout(chartBlock);
            charts->setContentsMargins(0, 0, 0, 0);
            charts->setSpacing(8);
            auto* heading = subheadline(QStringLiteral("Chart Preferences"), content);
            heading->setFont(TextStyle::font(TextStyle::Size::Subheadline, QFont::Medium));
            charts->addWidget(heading);
            charts->addWidget(PreferencesForm::labelled(QStringLiteral("Default Time Range"),
                settingPicker(m_env.defaults, QStringLiteral("Default Time Range"),
                    VisibilitySections::ChartRangeKey, VisibilitySections::chartRanges(),
                    QStringLiteral("week"), content),
                content));
            charts->addWidget(PreferencesForm::labelled(QStringLiteral("Default Chart Type"),
                settingPicker(m_env.defaults, QStringLiteral("Default Chart Type"),
                    VisibilitySections::ChartTypeKey, VisibilitySections::chartTypes(), QStringLiteral("bar"),
                    content),
                content));
            place(chartBlock);
        }
        auto* accordion = new AccordionSection(section.title, content, this);
        accordion->setObjectName(QStringLiteral("visibility_") + section.id);
        const QString id = section.id;
        connect(accordion, &AccordionSection::expandedChanged, this, [this, id](bool open) {
            if (open)
                m_state->expandSection(id);
            else
                m_state->collapseSection(id);
        });
        m_visibility.append(accordion);
        group->addWidget(accordion);
    }
    // One Visibility section open at a time: the state says which.
    connect(m_state.get(), &AppearanceState::changed, this, [this] {
        const QList<VisibilitySection> sections = VisibilitySections::all();
        for (int index = 0; index < m_visibility.size(); ++index) {
            const bool open = m_state->expandedSection() == sections[index].id;
            if (m_visibility[index]->isExpanded() != open) {
                const QSignalBlocker quiet(m_visibility[index]);
                m_visibility[index]->setExpanded(open);
            }
        }
    });
}
