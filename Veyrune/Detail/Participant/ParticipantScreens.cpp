#include "ParticipantScreens.h"

#include "ParticipantBanner.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/Detail/Participant/State/ParticipantGoalState.h"
#include "Veyrune/Detail/Participant/State/ParticipantHabitState.h"
#include "Veyrune/Detail/Sections/AppsSection.h"
#include "Veyrune/Detail/Sections/ChipSection.h"
#include "Veyrune/Detail/Sections/DateSection.h"
#include "Veyrune/Detail/Sections/DescriptionSection.h"
#include "Veyrune/Detail/Sections/DetailPage.h"
#include "Veyrune/Detail/Sections/DetailSection.h"
#include "Veyrune/Detail/Sections/HeaderSection.h"
#include "Veyrune/Detail/Sections/LevelSection.h"
#include "Veyrune/Detail/Sections/RepeatSection.h"
#include "Veyrune/Detail/Sections/ShortcutSection.h"
#include "Veyrune/Detail/Sections/StepsSection.h"
#include "Veyrune/Detail/Sections/TargetDurationSection.h"
#include "Veyrune/Detail/Sections/TimeOfDaySection.h"
#include "Veyrune/Detail/State/DetailItem.h"
#include "Veyrune/Platform/Desktop/WindowPosition.h"

#include "Veyrune/Theme/Divider.h"
#include "Veyrune/Theme/SectionLook.h"
#include "Veyrune/Theme/TintedChip.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

// A participant's own time of day lists its bands in a taller list than the owner's screens.
constexpr int ParticipantTimeOfDayHeight = 280;

namespace Name = DetailSections::Name;

std::optional<DetailField> fieldOf(const QString& name)
{
    if (name == Name::description)
        return DetailField::description;
    if (name == Name::steps)
        return DetailField::steps;
    return std::nullopt;
}

// The owner's status of a shared habit, on a pill at the end of the card's title row.
class OwnerStatusSection : public DetailSection
{
public:
    OwnerStatusSection(const SectionInfo& info, ParticipantHabitState& state)
        : DetailSection(info)
        , m_state(state)
        , m_text(new TintedChip(QString(), SectionLook::named(QStringLiteral("gray")), this))
    {
        // The thin material behind the status stands in as a lightly tinted
        // capsule, as every material does in this program.
        m_text->setObjectName(QStringLiteral("ownerStatus"));
        m_text->setFrame({ 8, 4 });
        headerLayout()->addStretch(1);
        headerLayout()->addWidget(m_text);
        connect(&state, &DetailState::itemWritten, this, &OwnerStatusSection::load);
        connect(&state, &DetailState::storeChanged, this, &OwnerStatusSection::load);
        load();
    }

    void load() override
    {
        m_text->setText(m_state.ownerStatusText());
        m_text->setAccessibleName(QStringLiteral("Status: ") + m_text->text());
    }

private:
    ParticipantHabitState& m_state;
    TintedChip* m_text;
};

// The owner's description of a shared habit, as words to read, not a field.
class OwnerDescriptionSection : public DetailSection
{
public:
    OwnerDescriptionSection(const SectionInfo& info, ParticipantHabitState& state)
        : DetailSection(info)
        , m_state(state)
        , m_text(SectionLook::captionLabel(QString(), this))
    {
        m_text->setObjectName(QStringLiteral("ownerDescription"));
        m_text->setWordWrap(true);
        m_text->setTextFormat(Qt::PlainText);
        m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        bodyLayout()->addWidget(m_text);
        connect(&state, &DetailState::itemWritten, this, &OwnerDescriptionSection::load);
        connect(&state, &DetailState::storeChanged, this, &OwnerDescriptionSection::load);
        load();
    }

    void load() override
    {
        DetailItem* item = m_state.item();
        m_text->setText(item ? item->description().value_or(QString()) : QString());
    }

private:
    ParticipantHabitState& m_state;
    QLabel* m_text;
};

// A card that only says who manages what it stands for.
class NoteSection : public DetailSection
{
public:
    NoteSection(const SectionInfo& info, const QString& text)
        : DetailSection(info)
    {
        bodyLayout()->addWidget(Divider::line(this));
        QLabel* note = SectionLook::captionLabel(text, this);
        note->setObjectName(QStringLiteral("ownerNote"));
        note->setWordWrap(true);
        bodyLayout()->addWidget(note);
    }
};

} // namespace

namespace ParticipantScreens {

void disableOwnerManaged(DetailScreenHost& host)
{
    DetailItem* item = host.itemState().item();
    if (!item)
        return;
    for (DetailSection* section : host.page().sections()) {
        const auto field = fieldOf(section->key().name());
        if (!field || !item->ownerManaged(*field))
            continue;
        // The owner's steps are only read, but the user still picks their order.
        if (auto* steps = qobject_cast<StepsSection*>(section))
            steps->setReadOnly(QStringLiteral("Steps are managed by the %1 owner.")
                                   .arg(ItemKinds::title(host.itemState().kind()).toLower()));
        else if (auto* description = qobject_cast<DescriptionSection*>(section))
            description->setReadOnly();
    }
}

} // namespace ParticipantScreens

ParticipantGoalDetail::ParticipantGoalDetail(
    AppEnvironment& env, QUuid goalId, std::unique_ptr<PartnerService> partners, QWidget* parent)
    : DetailScreenOf(env, std::make_unique<ParticipantGoalState>(env, goalId, std::move(partners)), parent)
{
    setObjectName(QStringLiteral("participantGoalDetail"));
    QHash<QString, DetailPage::Factory> factories = sharedSections();
    factories.insert(Name::header, [this, &env](const SectionInfo& info) {
        return new HeaderSection(info, state().header(), env.theme, HeaderSection::Look::participantGoal);
    });
    factories.insert(Name::banner, [](const SectionInfo& info) {
        return ParticipantBanner::forGoal(
            info, QStringLiteral("These are your personal settings for this shared goal"));
    });
    page().standFirstCardsTogether();
    // The date cards and their captions are the shared ones: they read the
    // participant's own dates and status through the screen's item.
    page().build(factories);
    ParticipantScreens::disableOwnerManaged(*this);
    for (DetailSection* section : page().sections()) {
        if (auto* repeats = qobject_cast<RepeatSection*>(section))
            repeats->offerModes({ [this] { return state().repeatMode().value_or(QStringLiteral("every")); },
                [this](const QString& mode) { state().setRepeatMode(mode); } });
        // The layout menu's groups are parted by bare lines, 8 from the rows like the rows themselves.
        else if (auto* apps = qobject_cast<AppsSection*>(section)) {
            apps->setLayoutDividerRoom(0);
            apps->setLayoutChoices(WindowPosition::bySide());
            apps->standPreviewByButton();
        } else if (auto* shortcut = qobject_cast<ShortcutSection*>(section)) {
            // The name's box keeps its glow while focused: focus leaves its fill as it is, so
            // the glow is the sign of where typing goes.
            shortcut->setNameLook(FocusEntryRow::Look::participantShortcutName());
            shortcut->standTestApart();
            shortcut->useSystemSwitch();
        }
        // The owner's description is only read here: its box is its two thin edges over the card, no wash.
        else if (auto* description = qobject_cast<DescriptionSection*>(section))
            description->setBoxFill(0, true);
        // The menu of a store without categories or tags says so, as on every
        // other screen, rather than showing a list that reads as broken.
        else if (auto* chips = qobject_cast<ChipSection*>(section)) {
            chips->keepLinkedTrashAtBodySize();
            chips->unlinkFromLinkedRows();
            chips->spaceMenuLists(16);
            chips->accentMenuButton();
        } else if (auto* duration = qobject_cast<TargetDurationSection*>(section)) {
            duration->stepAmountOnly();
            duration->alignToTrailingEdge();
            duration->standOnPill();
        }
        // A day picked for the own dates leaves the popover open; only Clear closes it.
        // Its quick picks, calendar and Clear stand 16 apart, 12 in from its edges and 10 more at the sides.
        else if (auto* date = qobject_cast<DateSection*>(section)) {
            date->setPicks(DateSection::Picks::Stay);
            date->setPopoverRoom(QMargins(22, 12, 22, 12), 16);
        } else if (auto* timeOfDay = qobject_cast<TimeOfDaySection*>(section)) {
            timeOfDay->setChoicesHeight(ParticipantTimeOfDayHeight);
            timeOfDay->setChipSize(TextStyle::Size::Title3);
        }
    }
    refreshToolbar();
}

ParticipantHabitDetail::ParticipantHabitDetail(AppEnvironment& env, QUuid habitId, QWidget* parent)
    : DetailScreenOf(env, std::make_unique<ParticipantHabitState>(env, habitId), parent)
{
    setObjectName(QStringLiteral("participantHabitDetail"));
    QHash<QString, DetailPage::Factory> factories = sharedSections();
    factories.insert(Name::banner, [&env](const SectionInfo& info) {
        return ParticipantBanner::forHabit(info,
            QStringLiteral("This is a shared habit. Your personal settings (priority, difficulty, etc.) will "
                           "override the default settings without affecting other participants."),
            env.theme);
    });
    factories.insert(
        Name::status, [this](const SectionInfo& info) { return new OwnerStatusSection(info, state()); });
    factories.insert(Name::description,
        [this](const SectionInfo& info) { return new OwnerDescriptionSection(info, state()); });
    factories.insert(Name::accountability, [](const SectionInfo& info) {
        return new NoteSection(
            info, QStringLiteral("Accountability partners are managed by the habit owner."));
    });
    factories.insert(Name::startDate, [this](const SectionInfo& info) {
        return makeDateSection(info, true, [] { return std::pair<QString, QColor> {}; });
    });
    // A shared habit has level hues of its own, one scale for priority and
    // another for difficulty. The card keeps the layout of every other level
    // card (the level beside its slider, the dot), so a level reads alike on
    // every screen.
    factories.insert(Name::priority, [this, &env](const SectionInfo& info) {
        auto* section = new LevelSection(info, state().priority(), env.theme);
        section->setScale(&LevelColor::ofHabitPriority);
        return section;
    });
    factories.insert(Name::difficulty, [this, &env](const SectionInfo& info) {
        auto* section = new LevelSection(info, state().difficulty(), env.theme);
        section->setScale(&LevelColor::ofHabitDifficulty);
        return section;
    });
    page().setCondition(Name::description, [this] { return state().showsOwnerDescription(); });
    connect(&state(), &DetailState::storeChanged, &page(), &DetailPage::applyConditions);
    page().build(factories);
    ParticipantScreens::disableOwnerManaged(*this);
    for (DetailSection* section : page().sections()) {
        if (auto* apps = qobject_cast<AppsSection*>(section))
            apps->setOwnerNote(QStringLiteral("Apps can only be added by the habit owner."));
        // The own start date is picked in the shared date card's calendar
        // popover, as every other date of the program, not in a calendar
        // drawn open in the page.
        else if (auto* date = qobject_cast<DateSection*>(section))
            date->setEmptyText(QStringLiteral("Not set"));
    }
    refreshToolbar();
}
