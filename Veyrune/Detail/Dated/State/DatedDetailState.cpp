#include "DatedDetailState.h"

#include "DatedCountdown.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/App/AppNotices.h"
#include "Veyrune/Platform/Foundation/Clock.h"

DatedDetailState::DatedDetailState(AppEnvironment& env, ItemKind kind, QUuid itemId, Parts parts,
    std::unique_ptr<DatedKind> datedKind, QObject* parent)
    : ItemDetailState(env, kind, itemId, std::move(parts), parent)
    , m_kind(std::move(datedKind))
    , m_cancellation(*this)
    , m_attendees(*this)
    , m_start(*this)
    , m_location(
          *this, [this](DetailItem& item) { return m_kind->location(item); },
          [this](DetailItem& item, const std::optional<QString>& location) {
              m_kind->setLocation(item, location);
          },
          [this] { return access().canEdit(); })
{
    steps().restriction = [this] {
        const DatedAccess rules = access();
        return StepListState::Restriction { rules.checklistContributorsOnly, rules.canManageChecklistAccess(),
            rules.canViewChecklist(), rules.canEditChecklist(), kindTitle() + QStringLiteral(" Checklist"),
            !rules.canViewChecklist() && rules.checklistContributorsOnly && rules.shared };
    };
    steps().restrict = [this](bool only) { setChecklistContributorsOnly(only); };
    // Each new screen starts with its kind's attendees card open or closed; the switch then holds.
    m_attendees.setEnabled(m_kind->opensAttendees());
    connect(&env.notices, &AppNotices::cancelRequested, this, [this](const ItemRef& item) {
        if (item == ItemRef { this->kind(), this->itemId() })
            Q_EMIT cancelRequested();
    });
}

DatedDetailState::~DatedDetailState() = default;

QString DatedDetailState::kindTitle() const
{
    return ItemKinds::title(kind());
}

DatedAccess DatedDetailState::access()
{
    DatedAccess access;
    access.signedIn = signedInUser().has_value();
    access.kind = kind();
    if (DetailItem* current = item()) {
        access.shared = current->isShared();
        access.role = current->role();
        access.checklistContributorsOnly = m_kind->checklistContributorsOnly(*current);
    }
    return access;
}

bool DatedDetailState::checklistContributorsOnly()
{
    DetailItem* current = item();
    return current && m_kind->checklistContributorsOnly(*current);
}

void DatedDetailState::setChecklistContributorsOnly(bool only)
{
    if (!access().canManageChecklistAccess())
        return;
    edit([this, only](DetailItem& item) { m_kind->setChecklistContributorsOnly(item, only); });
}

QList<DatedDetailState::HeaderFigure> DatedDetailState::headerFigures()
{
    // One read of the attendees for all three figures: each is a query of the store.
    const QList<AttendeeCard> attendees = m_attendees.attendees();
    const int invited = int(attendees.size());
    const int accepted = DatedAttendees::replyCount(attendees, u"attending");
    return { { QStringLiteral("person.2"), QString::number(invited) + QStringLiteral(" invited") },
        { QStringLiteral("checkmark.circle"),
            QString::number(accepted)
                + (accepted == 1 ? QStringLiteral(" RSVP") : QStringLiteral(" RSVPs")) },
        { QStringLiteral("xmark.circle"),
            QString::number(DatedAttendees::replyCount(attendees, u"declined"))
                + QStringLiteral(" Can't Attend") } };
}

QString DatedDetailState::countdown()
{
    DetailItem* current = item();
    if (!current)
        return {};
    const ItemTimes times = current->times();
    return DatedCountdown::text(m_kind->endedLine(), times.startDate, times.targetDate, Clock::now());
}
