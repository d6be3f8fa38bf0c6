#include "HabitDetail.h"

#include "AmountSection.h"
#include "HabitTrackingView.h"
#include "HistorySection.h"
#include "PauseSheet.h"
#include "ProgressSection.h"
#include "QuickLogSection.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/Detail/Habit/State/HabitDetailState.h"
#include "Veyrune/Detail/Sections/DateSection.h"
#include "Veyrune/Detail/Sections/DescriptionSection.h"
#include "Veyrune/Detail/Sections/DetailPage.h"
#include "Veyrune/Detail/Sections/StatusSection.h"
#include "Veyrune/Detail/Sections/TimeOfDaySection.h"
#include "Veyrune/Theme/MenuChip.h"
#include "Veyrune/Theme/SectionLook.h"
#include "Veyrune/Theme/Symbols.h"

#include <QLayout>
#include <QToolButton>

HabitDetail::HabitDetail(
    AppEnvironment& env, QUuid habitId, std::unique_ptr<PartnerService> partners, QWidget* parent)
    : DetailScreenOf(env, std::make_unique<HabitDetailState>(env, habitId, std::move(partners)), parent)
{
    buildSections();
    const auto addAction = [this](const QString& text, const QString& symbol, const QString& name) {
        auto* button = SectionLook::flatButton(text, name, this);
        button->setIcon(Symbols::icon(symbol, palette()));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setAccessibleName(text);
        addToolbarButton(button);
        return button;
    };
    connect(addAction(QStringLiteral("Tracking"), QStringLiteral("chart.line.uptrend.xyaxis"),
                QStringLiteral("habitTrackingButton")),
        &QToolButton::clicked, this, &HabitDetail::showTracking);
    connect(addAction(QStringLiteral("Notes"), QStringLiteral("note.text"), QStringLiteral("habitNotes")),
        &QToolButton::clicked, this, &HabitDetail::notesRequested);
    connect(&state(), &HabitDetailState::pauseRequested, this, &HabitDetail::askForPause);
    refreshToolbar();
}

namespace {

// The habit's cards are padded alike on every edge; its time of day stands
// in the frame of the date chips above it.
constexpr int CardPadding = 12;

} // namespace

void HabitDetail::buildSections()
{
    namespace Name = DetailSections::Name;
    HabitDetailState& state = this->state();
    // Cards that also show what other cards write (the type, the counters) read again after every write.
    const auto followingWrites = [&state](DetailSection* section) {
        connect(&state, &DetailState::itemWritten, section, &DetailSection::load);
        return section;
    };
    const auto amount = [&](AmountSection::Amount which) {
        return [&state, followingWrites, which](const SectionInfo& info) {
            return followingWrites(new AmountSection(info, state.amounts(), which));
        };
    };
    // The habit's status and type have fewer, shorter words than an item's status: their pills take more
    // room.
    const auto roomyPills = [](StatusSection* section) {
        section->setPillSpacing(12);
        return section;
    };
    QHash<QString, DetailPage::Factory> factories = sharedSections();
    // The habit's time-of-day card keeps its words 10 further in from its
    // sides than the habit's other cards, and its pill is the target's.
    const DetailPage::Factory timeOfDay = factories.value(Name::timeOfDay);
    factories.insert(Name::timeOfDay, [timeOfDay](const SectionInfo& info) {
        DetailSection* section = timeOfDay(info);
        section->setPadding(CardPadding);
        const QMargins inset = section->layout()->contentsMargins();
        section->layout()->setContentsMargins(inset + QMargins(10, 0, 10, 0));
        if (auto* times = qobject_cast<TimeOfDaySection*>(section))
            times->setChipLook(MenuChip::roomyPill());
        return section;
    });
    // The habit's description keeps its words 12 in from every edge of its box.
    const DetailPage::Factory description = factories.value(Name::description);
    factories.insert(Name::description, [description](const SectionInfo& info) {
        DetailSection* section = description(info);
        if (auto* box = qobject_cast<DescriptionSection*>(section))
            box->setEditorInset(12, 12);
        return section;
    });
    factories.insert({
        { QStringLiteral("QuickLog"),
            [&](const SectionInfo& info) {
                return followingWrites(new QuickLogSection(info, state.quickLog(), env().theme));
            } },
        { QStringLiteral("Progress"),
            [&](const SectionInfo& info) { return new ProgressSection(info, state); } },
        { Name::status,
            [&](const SectionInfo& info) {
                return roomyPills(new StatusSection(info, state, state.habitStatus(), env().theme));
            } },
        { QStringLiteral("Type"),
            [&](const SectionInfo& info) {
                return roomyPills(new StatusSection(info, state, state.habitType(), env().theme));
            } },
        { QStringLiteral("Target"), amount(AmountSection::Amount::target) },
        { QStringLiteral("Duration"), amount(AmountSection::Amount::duration) },
        { Name::startDate,
            [this](const SectionInfo& info) {
                DetailSection* section = makeDateSection(
                    info, true,
                    [this] {
                        const auto [text, color] = this->state().startCaption();
                        return std::pair { text, SectionLook::named(color) };
                    },
                    DateTime::DayOnly, DateSection::Picks::OnApply);
                if (auto* dates = qobject_cast<DateSection*>(section))
                    dates->setChipLook(MenuChip::roomyPill());
                return section;
            } },
        { QStringLiteral("IncrementPlan"), amount(AmountSection::Amount::plan) },
        { QStringLiteral("History"),
            [&](const SectionInfo& info) { return new HistorySection(info, state); } },
    });
    // The habit's settings down to its tags stand close together, what it is shared and
    // logged with apart, with room under the last card.
    page().setColumnRoom(16, 100);
    page().gatherInColumn(
        { QStringLiteral("QuickLog"), QStringLiteral("Progress"), Name::description, Name::status,
            QStringLiteral("Type"), QStringLiteral("Target"), QStringLiteral("Duration"), Name::startDate,
            Name::timeOfDay, QStringLiteral("IncrementPlan"), Name::priority, Name::difficulty,
            Name::notifications, Name::categories, Name::tags },
        12);
    page().build(factories);
    // The room the habit screen gives each card around and between its rows.
    static constexpr DetailPage::Room rooms[] = {
        { QLatin1StringView("QuickLog"), CardPadding, 12 },
        { QLatin1StringView("Progress"), CardPadding, 12 },
        { QLatin1StringView("Description"), CardPadding, 34 },
        { QLatin1StringView("Status"), CardPadding, 34 },
        { QLatin1StringView("Type"), CardPadding, 34 },
        { QLatin1StringView("Target"), CardPadding, 8 },
        { QLatin1StringView("Duration"), CardPadding, 8 },
        { QLatin1StringView("StartDate"), CardPadding, 8 },
        { QLatin1StringView("TimeOfDay"), std::nullopt, 8 },
        { QLatin1StringView("IncrementPlan"), CardPadding, 8 },
        { QLatin1StringView("Priority"), CardPadding, 8 },
        { QLatin1StringView("Difficulty"), CardPadding, 8 },
        { QLatin1StringView("Notifications"), CardPadding, 12 },
        { QLatin1StringView("Accountability"), CardPadding, 16 },
        { QLatin1StringView("Shortcuts"), CardPadding, 8 },
        { QLatin1StringView("History"), CardPadding, 12 },
    };
    page().giveRooms(rooms);
}

void HabitDetail::showTracking()
{
    auto* sheet = new HabitTrackingView(state(), env().theme, this);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->open();
}

void HabitDetail::askForPause()
{
    auto* sheet = new PauseSheet(env().theme, this);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->fill(state().pauseDraft().reason, state().pauseDraft().until);
    connect(sheet, &PauseSheet::pauseRequested, &state(), &HabitDetailState::pause);
    connect(sheet, &QDialog::rejected, this, [this, sheet] {
        if (sheet->wasCancelled())
            state().dropPauseDraft();
        else
            state().keepPauseDraft({ sheet->reason(), sheet->resumeDate() });
    });
    sheet->open();
}
