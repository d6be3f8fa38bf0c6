#include "ReminderDetail.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/Detail/Reminder/State/ReminderDetailState.h"
#include "Veyrune/Detail/Sections/DateTimeSection.h"
#include "Veyrune/Detail/Sections/DescriptionSection.h"
#include "Veyrune/Detail/Sections/DetailPage.h"
#include "Veyrune/Detail/Sections/DetailSection.h"
#include "Veyrune/Detail/Sections/LocationSection.h"
#include "Veyrune/Platform/Desktop/DesktopUrlOpener.h"
#include "Veyrune/Theme/Prompter.h"
#include "Veyrune/Theme/SectionLook.h"

#include <QCoro/QCoroTask>
#include <QLatin1StringView>
#include <QPointer>
#include <QToolButton>

ReminderDetail::ReminderDetail(
    AppEnvironment& env, QUuid reminderId, std::unique_ptr<UrlOpener> browser, QWidget* parent)
    : DetailScreenOf(env, std::make_unique<ReminderDetailState>(env, reminderId), parent)
    , m_browser(browser ? std::move(browser) : std::make_unique<DesktopUrlOpener>())
{
    buildSections();
    QToolButton* remove = SectionLook::deleteButton(
        QStringLiteral("Delete reminder"), QStringLiteral("deleteReminder"), this);
    addToolbarButton(remove);
    connect(remove, &QToolButton::clicked, this, &ReminderDetail::askToDelete);
    refreshToolbar();
}

void ReminderDetail::buildSections()
{
    ReminderDetailState& state = this->state();
    QHash<QString, DetailPage::Factory> factories = sharedSections();
    // The reminder's description keeps its words 12 in from every edge of a
    // box washed a little more than the other screens' (5 %). Its words reach
    // the reminder a second after the typing stops, as on every screen, not
    // at each key: the draft is written at once when the editor loses focus
    // or the screen closes, so nothing typed is lost. Every edit here asks
    // for an unforced sync, the description, the location and the repeat
    // switch too, whose changes could wait for the next one: the service's
    // throttle holds the requests back, and a change only goes out sooner.
    const DetailPage::Factory description = factories.value(QStringLiteral("Description"));
    factories.insert(QStringLiteral("Description"), [description](const SectionInfo& info) {
        DetailSection* section = description(info);
        if (auto* box = qobject_cast<DescriptionSection*>(section)) {
            box->setEditorInset(12, 12);
            box->setBoxFill(0.05, false);
        }
        return section;
    });
    factories.insert(QStringLiteral("DateTime"), [this, &state](const SectionInfo& info) {
        return new DateTimeSection(info, state.due(), env().theme);
    });
    factories.insert(QStringLiteral("Location"), [this, &state](const SectionInfo& info) {
        return new LocationSection(info, state.location(), env().theme, *m_browser);
    });
    page().build(factories);
    // The reminder's cards keep the room its own screen gives each.
    static constexpr DetailPage::Room rooms[] = {
        { QLatin1StringView("Description"), 16, 12 },
        { QLatin1StringView("Priority"), std::nullopt, 8 },
        { QLatin1StringView("Repeats"), 16, 16 },
        { QLatin1StringView("Notifications"), std::nullopt, 12 },
        { QLatin1StringView("Location"), 16, 16 },
    };
    page().giveRooms(rooms);
    // The cards keep their usual distance; the last leaves 100 under it.
    page().setColumnRoom(page().columnSpacing(), 100);
}

void ReminderDetail::askToDelete()
{
    QPointer<ReminderDetail> self(this);
    [](QPointer<ReminderDetail> self, Prompter& prompter) -> QCoro::Task<void> {
        const bool confirmed = co_await prompter.confirm(self, QStringLiteral("Delete Reminder?"),
            QStringLiteral("Are you sure you want to delete this reminder? This action cannot be undone."),
            QStringLiteral("Delete"), Prompter::ButtonRole::Destructive);
        if (self && confirmed)
            self->state().deleteReminder();
    }(self, env().prompter);
}
