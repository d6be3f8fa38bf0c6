#include "DatedScreenParts.h"

#include "DatedCancelSheet.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/App/AppNotices.h"
#include "Veyrune/Detail/Dated/State/DatedDetailState.h"
#include "Veyrune/Detail/Sections/DetailPage.h"
#include "Veyrune/Detail/Sections/DetailScreenHost.h"
#include "Veyrune/Theme/SectionLook.h"

namespace {

namespace Name = DetailSections::Name;

// The cards that change the item itself: a "viewer" (or a role the screen
// does not know) only reads them. The attendees card keeps its own rights:
// an attendee who may not edit still answers on their own card.
bool changesItem(const QString& name)
{
    static const QStringList names { Name::description, QStringLiteral("Location"), Name::startDate,
        Name::targetDate, Name::repeats, Name::categories, Name::tags, Name::apps, Name::shortcuts };
    return names.contains(name);
}

void applyAccess(DetailScreenHost& host, DatedDetailState& state)
{
    const DatedAccess access = state.access();
    for (DetailSection* section : host.page().sections()) {
        const QString& name = section->key().name();
        // The checklist shows what this user may do to it itself.
        if (name == Name::steps)
            section->load();
        else if (changesItem(name))
            section->setEditable(access.canEdit());
    }
    host.page().applyConditions();
}

void openCancelSheet(DetailScreenHost& host, DatedDetailState& state)
{
    if (host.findChild<DatedCancelSheet*>())
        return;
    auto* sheet = new DatedCancelSheet(
        state.cancellation(), state.kindTitle(), SectionLook::tint(state.env().theme, host), &host);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->open();
}

} // namespace

namespace DatedScreenParts {

void attach(DetailScreenHost& host, DatedDetailState& state)
{
    // Cancelling is asked for from the window's toolbar of the selected item,
    // which offers it to those who may; the screen answers with its sheet.
    QObject::connect(
        &state, &DatedDetailState::cancelRequested, &host, [&host, &state] { openCancelSheet(host, state); });

    AppEnvironment& env = state.env();
    const auto toast = [&env](const QString& notice) {
        if (!notice.isEmpty())
            Q_EMIT env.notices.toastRequested(InAppToastMessage { notice, {} });
    };
    QObject::connect(&state.cancellation(), &DatedCancellation::cancelled, &host, toast);
    QObject::connect(&state.datedStart(), &DatedStart::rescheduled, &host, toast);

    const auto apply = [&host, &state] { applyAccess(host, state); };
    QObject::connect(&state, &DetailState::itemWritten, &host, apply);
    QObject::connect(&state, &DetailState::storeChanged, &host, apply);
    QObject::connect(&state.sections(), &SectionVisibility::changed, &host, apply);
    apply();
}

} // namespace DatedScreenParts
