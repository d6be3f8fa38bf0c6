#include "ItemDetailState.h"
#include "Veyrune/Detail/State/DetailKindRules.h"

#include "DetailSections.h"
#include "NotificationMembers.h"
#include "UnitCompletion.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/App/AppNotices.h"
#include "Veyrune/App/TimerControl.h"
#include "Veyrune/Models/LocalOdyssey.h"
#include "Veyrune/Models/LocalOdysseyItem.h"
#include "Veyrune/Models/LocalTimerSession.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/CheckedArithmetic.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/LocalCalendar.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Sync/Engine/StoreRows.h"
#include "Veyrune/Sync/SyncService.h"
#include "Veyrune/Timers/State/CloudTimeCache.h"

namespace {

qint64 sessionSeconds(ModelContext& context, const Predicate& predicate)
{
    qint64 sum = 0;
    for (const LocalTimerSession* session : StoreRows::where<LocalTimerSession>(context, predicate))
        sum = CheckedArithmetic::saturatingAdd(sum, session->durationSeconds());
    return sum;
}

} // namespace

ItemDetailState::ItemDetailState(
    AppEnvironment& env, ItemKind kind, QUuid itemId, Parts parts, QObject* parent)
    : DetailState(env, kind, itemId, std::move(parts.lookup), parent)
    , m_sections(env.defaults, kind, parts.view)
    , m_header(*this)
    , m_description(*this)
    , m_status(*this, StatusChoice::tokensOf(kind))
    , m_priority(*this, DetailItem::Level::priority)
    , m_difficulty(*this, DetailItem::Level::difficulty)
    , m_dates(*this)
    , m_timeOfDay(*this)
    , m_targetDuration(*this)
    , m_repeats(*this)
    , m_categories(std::make_unique<LinkChipsState>(
          *this, LinkChipsState::Kind::categories, std::move(parts.categories), parts.view))
    , m_tags(std::make_unique<LinkChipsState>(
          *this, LinkChipsState::Kind::tags, std::move(parts.tags), parts.view))
    , m_partners(parts.partners ? std::make_unique<PartnerPanel>(*this, std::move(parts.partners)) : nullptr)
    , m_steps(*this)
    , m_apps(parts.apps ? std::make_unique<AppLinksState>(*this, std::move(parts.apps)) : nullptr)
    , m_shortcut(*this)
    , m_odysseyItemType(parts.odysseyItemType)
    , m_makeOccurrence(std::move(parts.makeOccurrence))
    , m_logSession(std::move(parts.logSession))
    , m_timerColumn(parts.timerColumn)
    , m_cloudTimes(parts.cloudTimes)
    , m_openAppsForLongUnits(parts.openAppsForLongUnits)
{
    if (auto member = NotificationMembers::forItem(*this))
        m_notifications = std::make_unique<NotificationPickerState>(*this, std::move(member));
    wireShared();
}

ItemDetailState::~ItemDetailState()
{
    m_description.pendingWrite().flush();
    m_targetDuration.pendingWrite().flush();
    m_repeats.pendingWrite().flush();
}

void ItemDetailState::load()
{
    m_description.load();
    m_priority.load();
    m_difficulty.load();
    m_dates.load();
    m_timeOfDay.load();
    m_targetDuration.load();
    m_repeats.load();
    if (m_partners)
        m_partners->load();
    if (m_notifications && m_sections.isShown(DetailSections::Name::notifications))
        m_notifications->ensureRecord();
}

void ItemDetailState::wireShared()
{
    watch<QString>([](DetailItem& item) { return StatusChoice::normalized(item.status()); },
        [this](const QString& status) { statusChanged(status); });

    const auto moved = [this] {
        if (m_notifications)
            m_notifications->refresh();
        datesMoved();
    };
    m_dates.datesMoved = moved;
    m_timeOfDay.timesMoved = moved;
    connect(&m_sections, &SectionVisibility::changed, this, [this](const SectionKey& section, bool shown) {
        if (m_notifications && shown && section.name() == DetailSections::Name::notifications)
            m_notifications->ensureRecord();
        // The partners card reads its people (and then their activity) each
        // time it comes on: a card switched on later shows who joined since.
        const bool partnersCard = section.name() == DetailSections::Name::accountability
            || section.name() == DetailSections::Name::contributors;
        if (m_partners && shown && partnersCard)
            m_partners->load();
    });
    // Signing in on an open screen gives the user their record at once.
    connect(&env().backend.auth(), &AuthClient::sessionChanged, this, [this] {
        if (m_notifications && m_sections.isShown(DetailSections::Name::notifications))
            m_notifications->ensureRecord();
    });

    m_categories->uploadNew = [this](const ItemLinks::Entry& entry) {
        if (!visitDetailRules(kind(), [](auto rules) { return rules.newCategoryUploadsAtOnce; }))
            return;
        auto category = context().fetchUnique<LocalCategory>(entry.id);
        if (category && *category)
            env().sync.catalog().upsertCategoryDirect(*category);
    };
    // A tag made by name goes up at once, beside the save and the sync: the
    // link that names it is refused by the server until the tag is there,
    // and a sync that failed would otherwise leave the link waiting alone.
    m_tags->uploadNew = [this](const ItemLinks::Entry& entry) {
        auto tag = context().fetchUnique<LocalTag>(entry.id);
        if (tag && *tag)
            env().sync.catalog().upsertTagDirect(*tag);
    };
    m_categories->deleteOnServer = [this](QUuid id) -> QCoro::Task<bool> {
        co_return bool(co_await env().sync.catalog().deleteCategory(id));
    };
    m_tags->deleteOnServer = [this](QUuid id) -> QCoro::Task<bool> {
        co_return bool(co_await env().sync.catalog().deleteTag(id));
    };
    // A catalog this small may be one a first sync has not brought yet. Only
    // opening asks: a sync started on closing would fill a list nobody sees.
    m_categories->menuOpened = [this](int count) {
        if (count >= 3)
            return;
        env().sync.syncFromStart();
    };

    if (m_partners)
        m_partners->nudged = [this] { edit([](DetailItem&) {}); };

    if (!m_timerColumn.isEmpty())
        m_header.timeWorkedSource = [this] { return timeWorked(); };
    connect(&env().notices, &AppNotices::unitCompleted, this, &ItemDetailState::recordUnitCompletion);
    connect(&env().notices, &AppNotices::stepCompleted, this, &ItemDetailState::completeStep);

    connect(&env().timers, &TimerControl::changed, &m_header, &HeaderState::refresh);
    connect(&env().timeCache, &CloudTimeCache::changed, &m_header, &HeaderState::refresh);
}

void ItemDetailState::statusChanged(const QString& status)
{
    // The handler belongs to the status card: with its switch off it does not run.
    if (!m_sections.isShown(DetailSections::Name::status))
        return;
    // A status this screen set is saved and synced again; one a pull brought
    // is the server's already and is not sent back as this device's change.
    if (isOwnWrite())
        edit([](DetailItem&) {});
    const bool completed = m_previousStatus != u"done" && status == u"done";
    m_previousStatus = status;
    if (completed)
        statusCompleted();
}

TimerControl& ItemDetailState::timersOf(AppEnvironment& env)
{
    return env.timers;
}

void ItemDetailState::statusCompleted()
{
    makeNextOccurrence();
}

void ItemDetailState::makeNextOccurrence()
{
    DetailItem* current = item();
    if (!current || !m_makeOccurrence)
        return;
    const RepeatRule rule = m_repeats.draft();
    const auto next = ItemOccurrences::next(*current, rule);
    if (!next)
        return;
    std::optional<QUuid> made;
    writeOwn([&] { made = m_makeOccurrence(*current, rule, *next); });
    if (!save() || !made)
        return;
    Q_EMIT nextOccurrenceCreated(*made);
}

void ItemDetailState::recordUnitCompletion(const ItemRef& completed)
{
    if (completed == ItemRef { kind(), itemId() })
        recordOwnUnit();
}

void ItemDetailState::recordOwnUnit()
{
    // An event's or an appointment's own unit changes nothing; a goal or a
    // task asks how many of a unit of its own.
    const bool counts = visitDetailRules(kind(), [](auto rules) { return rules.unitDoneCounts; });
    if (!counts)
        return;
    if (UnitCompletion::asksForAmount(m_targetDuration.target().unit))
        Q_EMIT unitAmountRequested(m_targetDuration.target().customUnit);
    else
        logUnits(1);
}

void ItemDetailState::completeStep(const QUuid& stepId)
{
    DetailItem* current = item();
    if (!current)
        return;
    for (StepRef step : current->steps()) {
        if (step.id() == stepId) {
            // The step is marked pending too: steps go up as rows of their own,
            // and a pull keeps only the pending ones of a goal it reads whole.
            edit([&step](DetailItem&) {
                step.tick();
                step.stamp();
            });
            return;
        }
    }
}

bool ItemDetailState::submitUnitAmount(const QString& text)
{
    const Result<qint64> count = UnitCompletion::amount(text);
    if (!count) {
        Q_EMIT message(count.error().message);
        return false;
    }
    return logUnits(*count);
}

bool ItemDetailState::logUnits(qint64 count)
{
    DetailItem* current = item();
    if (!current || !m_logSession)
        return false;
    const std::optional<QString> failed = UnitCompletion::record(current->targetDuration().unit, count,
        [&](qint64 seconds) { return m_logSession(*current, seconds); });
    if (failed)
        Q_EMIT message(*failed);
    return !failed;
}

std::optional<HeaderState::TimeWorked> ItemDetailState::timeWorked()
{
    DetailItem* current = item();
    if (!current)
        return std::nullopt;
    const std::optional<QString> unit = current->targetDuration().unit;
    if (unit != u"minutes" && unit != u"hours")
        return std::nullopt;
    const QUuid id = itemId();
    const Predicate finished
        = Predicate::equal(m_timerColumn, id) && Predicate::isNotNull(QStringLiteral("endedAt"));
    const QDateTime startOfToday = LocalCalendar::startOfDay(Clock::now().toLocalTime().date());
    const QDateTime startOfTomorrow = LocalCalendar::addDays(startOfToday, 1);
    const Predicate today = finished && Predicate::greaterOrEqual(QStringLiteral("startedAt"), startOfToday)
        && Predicate::less(
            QStringLiteral("startedAt"), startOfTomorrow.isValid() ? startOfTomorrow : Clock::now());

    const qint64 live = env().timers.liveSeconds(id);
    // The cloud's sums lag a session this device has just finished until the
    // push and the cache's next refresh; the local sums never count more than
    // the cloud's once it holds them, so the larger one is right in both cases.
    const auto cloud = [this, &id](std::optional<qint64> (CloudTimeCache::*read)(const QUuid&)) {
        return m_cloudTimes ? (env().timeCache.*read)(id).value_or(0) : 0;
    };
    const qint64 todayBase = std::max(cloud(&CloudTimeCache::todaySeconds), sessionSeconds(context(), today));
    const qint64 totalBase
        = std::max(cloud(&CloudTimeCache::totalSeconds), sessionSeconds(context(), finished));
    return HeaderState::TimeWorked { CheckedArithmetic::saturatingAdd(todayBase, live),
        CheckedArithmetic::saturatingAdd(totalBase, live) };
}

QString ItemDetailState::navigationTitle()
{
    DetailItem* current = item();
    return !current || current->title().isEmpty() ? untitled() : current->title();
}

QString ItemDetailState::untitled() const
{
    return QStringLiteral("Untitled ") + ItemKinds::title(kind());
}

QString ItemDetailState::openAppsLabel() const
{
    return QStringLiteral("Open Apps");
}

QString ItemDetailState::openAppsHelp() const
{
    return QStringLiteral("Open all apps for this ") + ItemKinds::title(kind()).toLower();
}

bool ItemDetailState::saveTitle(const QString& title)
{
    return edit([&title](DetailItem& item) { item.setTitle(title); });
}

bool ItemDetailState::showsOpenApps()
{
    const DurationUnit unit = m_targetDuration.target().unit;
    const bool timedUnit = unit == DurationUnit::minutes || unit == DurationUnit::hours;
    return m_apps && m_sections.isShown(DetailSections::Name::apps) && !m_apps->apps().isEmpty()
        && !(m_openAppsForLongUnits && timedUnit);
}

bool ItemDetailState::canAssignTeam()
{
    DetailItem* current = item();
    return current && !current->isShared();
}

QList<LocalOdyssey*> ItemDetailState::availableOdysseys()
{
    QList<LocalOdyssey*> open;
    auto all = context().fetch<LocalOdyssey>();
    if (!all || !joinsOdysseys())
        return open;
    for (LocalOdyssey* odyssey : *all) {
        const QString status = odyssey->status().value_or(QStringLiteral("not_started")).toLower();
        if (!odyssey->deletedAt() && (status == u"not_started" || status == u"in_progress"))
            open.append(odyssey);
    }
    return open;
}

std::optional<QUuid> ItemDetailState::currentOdysseyId()
{
    DetailItem* current = item();
    return current ? current->odysseyId() : std::nullopt;
}

LocalOdyssey* ItemDetailState::currentOdyssey()
{
    const auto id = currentOdysseyId();
    if (!id)
        return nullptr;
    auto found = context().fetchUnique<LocalOdyssey>(*id);
    return found ? *found : nullptr;
}

void ItemDetailState::addToOdyssey(const QUuid& odysseyId)
{
    if (!joinsOdysseys())
        return;
    qint64 highest = 0;
    for (const LocalOdysseyItem* member : StoreRows::where<LocalOdysseyItem>(
             context(), Predicate::equal(QStringLiteral("odysseyId"), odysseyId))) {
        if (member->itemId() != itemId())
            highest = std::max(highest, member->orderIndex().value_or(0));
    }
    const qint64 position = highest + 1;
    // An item belongs to one odyssey: its earlier membership goes in the same
    // save, so a join that fails leaves the item where it was.
    const QList<LocalOdysseyItem*> earlier = ownMemberships();
    editRows([&](DetailItem& item) {
        for (LocalOdysseyItem* member : earlier)
            context().remove(member);
        item.setOdyssey(odysseyId, position);
        item.stamp();
        auto* member = context().create<LocalOdysseyItem>(
            QUuid::createUuid(), odysseyId, itemId(), m_odysseyItemType, position);
        member->setCreatedAt(Clock::now());
        member->setUpdatedAt(Clock::now());
        member->setPending(true);
    });
}

// Every row naming the item, not only the first: it belongs to one odyssey
// at most, so a second row could only list it where it has left.
QList<LocalOdysseyItem*> ItemDetailState::ownMemberships()
{
    const Predicate mine = Predicate::equal(QStringLiteral("itemId"), itemId())
        && Predicate::equal(QStringLiteral("itemType"), m_odysseyItemType);
    return StoreRows::where<LocalOdysseyItem>(context(), mine);
}

void ItemDetailState::removeFromOdyssey()
{
    if (!joinsOdysseys())
        return;
    const QList<LocalOdysseyItem*> members = ownMemberships();
    editRows([&](DetailItem& item) {
        item.setOdyssey(std::nullopt, std::nullopt);
        item.stamp();
        for (LocalOdysseyItem* member : members)
            context().remove(member);
    });
}
