#include "ItemListModel.h"

#include "ListedGoals.h"
#include "MainWindowState.h"

#include "Veyrune/MainWindow/Lists/GoalListSections.h"
#include "Veyrune/MainWindow/Lists/OdysseyLists.h"
#include "Veyrune/Platform/Foundation/DateStyle.h"

#include <QTimer>

namespace {

using Row = ItemListModel::Row;

// A day shown under a title, and the text before it.
struct Detail
{
    QString text;
    std::optional<QDateTime> day;
};

Detail dayOf(const std::optional<QDateTime>& date)
{
    return { {}, date };
}

Detail goalDetail(const LocalGoal& goal)
{
    if (GoalLists::isDone(goal))
        return { QStringLiteral("Done"), std::nullopt };
    if (const auto target = goal.targetDate())
        return { QStringLiteral("Due "), target };
    return {};
}

Row itemRow(ItemKind kind, const QUuid& id, const QString& title, const Detail& detail, bool done = false)
{
    return Row { false, title, detail.text, detail.day, kind, id, done };
}

Row header(const QString& title)
{
    return Row { true, title, {}, std::nullopt, std::nullopt, {}, false };
}

void appendGoals(QList<Row>& rows, const QList<LocalGoal*>& goals)
{
    for (const LocalGoal* goal : goals)
        rows.append(itemRow(
            ItemKind::goal, goal->localId(), goal->title(), goalDetail(*goal), GoalLists::isDone(*goal)));
}

template <typename Item, typename DetailOf>
void appendSection(
    QList<Row>& rows, const QString& title, ItemKind kind, const QList<Item*>& items, DetailOf detail)
{
    if (items.isEmpty())
        return;
    rows.append(header(title));
    for (const Item* item : items)
        rows.append(itemRow(kind, item->localId(), item->title(), detail(*item)));
}

void goalRows(QList<Row>& rows, MainWindowState& state)
{
    const auto sections = GoalListSections::build(
        state.lists().sortModes().goals, ListedGoals::sorted(state), [&state](const LocalGoal& goal) {
            return GoalLists::effectivePriority(goal, state.ownSettings().of(goal));
        });
    rows.append(header(sections.header));
    if (sections.groups.isEmpty() || (sections.groups.size() == 1 && sections.groups[0].goals.isEmpty()))
        rows.append(Row { false, QStringLiteral("No goals yet"),
            QStringLiteral("Create one with the + button."), std::nullopt, std::nullopt, {}, false });
    for (const GoalListSections::Group& group : sections.groups) {
        if (!group.title.isEmpty())
            rows.append(header(group.title));
        appendGoals(rows, group.goals);
    }
    const QList<LocalGoal*> shared = ListedGoals::shared(state);
    if (!shared.isEmpty()) {
        rows.append(header(QStringLiteral("Shared Goals (%1)").arg(shared.size())));
        appendGoals(rows, shared);
    }
}

} // namespace

ItemListModel::ItemListModel(MainWindowState& state, QObject* parent)
    : QAbstractListModel(parent)
    , m_state(state)
{
    connect(&m_state, &MainWindowState::listsChanged, this, &ItemListModel::refresh);
    connect(&m_state, &MainWindowState::sidebarViewChanged, this, &ItemListModel::refresh);
    refreshNow();
}

void ItemListModel::setView(std::optional<SidebarViewType> view)
{
    m_view = view;
    refreshNow();
}

void ItemListModel::refresh()
{
    if (m_refreshQueued)
        return;
    m_refreshQueued = true;
    QTimer::singleShot(0, this, &ItemListModel::refreshNow);
}

void ItemListModel::refreshNow()
{
    m_refreshQueued = false;
    QList<Row> rows;
    MainWindowQueries& q = m_state.queries();
    const SidebarViewType view = m_view.value_or(m_state.currentSidebarView());
    const bool all = view == SidebarViewType::all;
    const auto startOf = [](const auto& item) { return dayOf(item.startDate()); };
    if (all || view == SidebarViewType::goals)
        goalRows(rows, m_state);
    if (all || view == SidebarViewType::tasks)
        appendSection(rows, QStringLiteral("Tasks"), ItemKind::task, MainWindowQueries::rows(q.tasksAll),
            [](const LocalTask& task) { return dayOf(task.targetDate()); });
    if (all || view == SidebarViewType::habits)
        appendSection(rows, QStringLiteral("Habits"), ItemKind::habit, MainWindowQueries::rows(q.habitsAll),
            [](const LocalHabit& habit) {
                return Detail { habit.habitType() == HabitType::positive ? QStringLiteral("Build")
                                                                         : QStringLiteral("Reduce"),
                    std::nullopt };
            });
    if (all || view == SidebarViewType::events)
        appendSection(
            rows, QStringLiteral("Events"), ItemKind::event, MainWindowQueries::rows(q.eventsAll), startOf);
    if (all || view == SidebarViewType::appointments)
        appendSection(rows, QStringLiteral("Appointments"), ItemKind::appointment,
            MainWindowQueries::rows(q.appointmentsAll), startOf);
    if (all || view == SidebarViewType::reminders)
        appendSection(rows, QStringLiteral("Reminders"), ItemKind::reminder,
            MainWindowQueries::rows(q.remindersAll),
            [](const LocalReminder& reminder) { return dayOf(reminder.targetDate()); });
    if (all || view == SidebarViewType::odysseys) {
        // In the query's order: the odyssey list's mode picks them but orders nothing here.
        const GoalSortMode odysseyMode
            = m_state.lists().sortModes().forKind(ItemKind::odyssey, m_state.currentSidebarView());
        QList<LocalOdyssey*> listed;
        for (LocalOdyssey* odyssey : MainWindowQueries::rows(q.odysseysAll)) {
            if (OdysseyLists::isListed(*odyssey, odysseyMode))
                listed.append(odyssey);
        }
        appendSection(rows, QStringLiteral("Odysseys"), ItemKind::odyssey, listed, startOf);
    }
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int ItemListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant ItemListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row& r = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return r.title;
    case Qt::ToolTipRole:
        return r.detail.isEmpty() && !r.day ? QVariant() : QVariant(detailOf(r));
    case KindRole:
        return r.kind ? QVariant(int(*r.kind)) : QVariant();
    case IdRole:
        return r.header ? QVariant() : QVariant::fromValue(r.id);
    case HeaderRole:
        return r.header;
    case DetailRole:
        return detailOf(r);
    case DoneRole:
        return r.done;
    default:
        return {};
    }
}

Qt::ItemFlags ItemListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return Qt::NoItemFlags;
    const Row& row = m_rows.at(index.row());
    return row.header || !row.kind ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

// Formatted when a row is drawn, not for every row of a long list.
QString ItemListModel::detailOf(const Row& row) const
{
    if (!row.day)
        return row.detail;
    return row.detail + DateText::format(*row.day, DateStyle::medium, TimeStyle::none, m_locale, m_zone);
}

int ItemListModel::rowOf(ItemKind kind, const QUuid& id) const
{
    for (int i = 0; i < m_rows.size(); ++i) {
        if (!m_rows[i].header && m_rows[i].kind == kind && m_rows[i].id == id)
            return i;
    }
    return -1;
}
