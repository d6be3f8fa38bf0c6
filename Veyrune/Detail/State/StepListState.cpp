#include "StepListState.h"

#include "DetailState.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"

#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

#include <algorithm>
#include <limits>
#include <tuple>
#include <vector>

namespace {

qint64 orderKey(const StepRef& step)
{
    return step.order().value_or(std::numeric_limits<qint64>::max());
}

// The local day a step is due on, as a day number; steps without a date come
// last. Days order as their starts do, so the start of each need not be found.
qint64 dueDayKey(const StepRef& step)
{
    const auto due = step.dueDate();
    if (!due)
        return std::numeric_limits<qint64>::max();
    return due->toLocalTime().date().toJulianDay();
}

bool isBlank(const QString& text)
{
    return text.trimmed().isEmpty();
}

} // namespace

StepListState::StepListState(DetailState& state, QObject* parent)
    : QObject(parent)
    , m_state(state)
{
    connect(&m_state, &DetailState::storeChanged, this, &StepListState::changed);
}

void StepListState::setSort(Sort sort)
{
    m_sort = sort;
    Q_EMIT changed();
}

void StepListState::showOnly()
{
    m_onlyShown = true;
    Q_EMIT changed();
}

QList<StepRef> StepListState::sortedSteps() const
{
    DetailItem* item = m_state.item();
    if (!item)
        return {};
    QList<StepRef> steps = item->steps();
    // Each step's key is read once: reading a step's values costs far more
    // than comparing them.
    struct Keyed
    {
        qint64 day;
        qint64 order;
        QUuid id;
        StepRef step;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(std::size_t(steps.size()));
    for (const StepRef& step : steps)
        keyed.push_back({ m_sort == Sort::manual ? 0 : dueDayKey(step), orderKey(step), step.id(), step });
    // Two devices that each add a step give both the same order; the id
    // breaks the tie, so every device shows them alike.
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        return std::tie(a.day, a.order, a.id) < std::tie(b.day, b.order, b.id);
    });
    steps.clear();
    for (const Keyed& entry : keyed)
        steps.append(entry.step);
    return steps;
}

StepListState::Progress StepListState::progress() const
{
    DetailItem* item = m_state.item();
    return item ? progressOf(item->steps()) : Progress {};
}

StepListState::Progress StepListState::progressOf(const QList<StepRef>& steps)
{
    Progress progress;
    for (const StepRef& step : steps) {
        if (step.isDeleted())
            continue;
        ++progress.total;
        if (step.completed())
            ++progress.done;
    }
    return progress;
}

void StepListState::editStep(StepRef step, const std::function<void(StepRef&)>& change)
{
    // The step is marked pending as well as its item: steps go up as rows of their own, and a
    // pull keeps only the pending steps of an item it reads whole.
    m_state.edit([&](DetailItem&) {
        change(step);
        step.stamp();
    });
}

// The name a tick or a deletion is signed with; none while the profile has none.
std::optional<QString> StepListState::displayName() const
{
    const QString name = m_state.env().defaults.string(QStringLiteral("profile.displayName"), QString());
    return name.isEmpty() ? std::nullopt : std::optional(name);
}

void StepListState::restore(StepRef step)
{
    if (step.isDeleted() && canEdit())
        editStep(step, [](StepRef& s) { s.restore(); });
}

void StepListState::setCompleted(StepRef step, bool completed)
{
    // A deleted step keeps its completion until it is restored.
    if (step.isDeleted() || !canEdit())
        return;
    const std::optional<QString> name = displayName();
    editStep(step,
        [this, completed, &name](StepRef& s) { s.setCompleted(completed, m_state.signedInUser(), name); });
}

void StepListState::move(const QList<int>& from, int to)
{
    if (!canEdit())
        return;
    QList<StepRef> steps = sortedSteps();
    QList<int> sources = from;
    std::sort(sources.begin(), sources.end());
    QList<StepRef> moved;
    int insertAt = to;
    for (auto it = sources.crbegin(); it != sources.crend(); ++it) {
        if (*it < 0 || *it >= steps.size())
            continue;
        moved.prepend(steps.takeAt(*it));
        if (*it < to)
            --insertAt;
    }
    insertAt = std::clamp(insertAt, 0, int(steps.size()));
    for (int i = 0; i < moved.size(); ++i)
        steps.insert(insertAt + i, moved[i]);
    m_state.edit([&steps](DetailItem&) {
        for (int i = 0; i < steps.size(); ++i) {
            steps[i].setOrder(i + 1);
            steps[i].stamp();
        }
    });
}

void StepListState::setNewTitle(const QString& title)
{
    m_newTitle = title;
    Q_EMIT changed();
}

bool StepListState::canAdd() const
{
    return canEdit() && !isBlank(m_newTitle);
}

void StepListState::addStep()
{
    const QString title = m_newTitle.trimmed();
    if (title.isEmpty() || !canEdit())
        return;
    const std::optional<QDateTime> due = m_newStepDueDate;
    m_state.edit([this, &title, &due](DetailItem& item) {
        qint64 highest = 0;
        for (const StepRef& step : item.steps())
            highest = std::max(highest, step.order().value_or(0));
        auto step = item.addStep(m_state.context(), QUuid::createUuid(), title, highest + 1);
        if (!step)
            return;
        step->setDueDate(due);
        step->setCompleted(false);
        if (const auto type = item.times().timeOfDayType)
            step->setTimeOfDay(type);
        step->stamp();
    });
    m_newTitle.clear();
    m_newStepDueDate.reset();
    Q_EMIT changed();
}

std::optional<StepRef> StepListState::stepWithId(const QUuid& id) const
{
    DetailItem* item = m_state.item();
    if (!item)
        return std::nullopt;
    for (const StepRef& step : item->steps()) {
        if (step.id() == id)
            return step;
    }
    return std::nullopt;
}

void StepListState::openDueDateEditor(StepRef step)
{
    if (!canEdit())
        return;
    m_editingStep = step.id();
    m_editorDate.set(step.dueDate().value_or(Clock::now()));
    Q_EMIT changed();
}

void StepListState::clearDueDate()
{
    if (const auto step = m_editingStep ? stepWithId(*m_editingStep) : std::nullopt)
        editStep(*step, [](StepRef& s) { s.setDueDate(std::nullopt); });
    else
        m_state.store();
    m_editingStep.reset();
    Q_EMIT changed();
}

void StepListState::cancelDueDate()
{
    m_editingStep.reset();
    Q_EMIT changed();
}

void StepListState::saveDueDate()
{
    const std::optional<QDateTime> picked = m_editorDate.value();
    if (const auto step = m_editingStep ? stepWithId(*m_editingStep) : std::nullopt)
        editStep(*step, [&picked](StepRef& s) { s.setDueDate(picked); });
    else
        m_state.store();
    m_editingStep.reset();
    Q_EMIT changed();
}

void StepListState::toggleNewStepDate()
{
    m_newStepDate.set(m_newStepDueDate.value_or(DateDraft::startOfToday()));
    m_newStepDateOpen = !m_newStepDateOpen;
    Q_EMIT changed();
}

void StepListState::clearNewStepDate()
{
    m_newStepDueDate.reset();
    m_newStepDateOpen = false;
    Q_EMIT changed();
}

void StepListState::applyNewStepDate()
{
    m_newStepDueDate = m_newStepDate.value();
    m_newStepDateOpen = false;
    Q_EMIT changed();
}

std::optional<StepRef> StepListState::pendingDeletion() const
{
    return m_pendingDeletion ? stepWithId(*m_pendingDeletion) : std::nullopt;
}

void StepListState::requestDeletion(StepRef step)
{
    if (!canEdit())
        return;
    m_pendingDeletion = step.id();
    Q_EMIT changed();
}

void StepListState::cancelDeletion()
{
    m_pendingDeletion.reset();
    Q_EMIT changed();
}

void StepListState::confirmDeletion()
{
    const std::optional<StepRef> step = pendingDeletion();
    m_pendingDeletion.reset();
    if (!step) {
        Q_EMIT changed();
        return;
    }
    if (step->softDeletes()) {
        const std::optional<QString> name = displayName();
        editStep(*step, [this, &name](StepRef& s) { s.markDeleted(m_state.signedInUser(), name); });
        Q_EMIT changed();
        return;
    }
    // The server is asked while the step is still here to be named.
    if (deleteOnServer)
        deleteOnServer(step->id());
    m_state.edit([this, &step](DetailItem&) { m_state.context().remove(step->model()); });
    Q_EMIT changed();
}
