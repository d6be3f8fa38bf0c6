#include "StepListModel.h"

#include "StepListState.h"

#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/LocalCalendar.h"
#include "Veyrune/Theme/State/DueDateLabels.h"

#include <QMimeData>

#include <algorithm>

StepListModel::StepListModel(StepListState& steps, QObject* parent)
    : QAbstractListModel(parent)
    , m_steps(steps)
{
    connect(&m_steps, &StepListState::changed, this, &StepListModel::refresh);
    for (const StepRef& step : m_steps.sortedSteps())
        m_rows.push_back({ step, std::nullopt });
}

int StepListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

Qt::ItemFlags StepListModel::flags(const QModelIndex& index) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsDragEnabled
        | Qt::ItemNeverHasChildren;
}

QStringList StepListModel::mimeTypes() const
{
    return { StepMimeType };
}

QMimeData* StepListModel::mimeData(const QModelIndexList& indexes) const
{
    if (indexes.size() != 1 || !m_steps.canEdit()
        || !checkIndex(indexes.first(), CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return nullptr;
    auto* data = new QMimeData;
    data->setData(StepMimeType, step(indexes.first().row()).id().toByteArray(QUuid::WithoutBraces));
    return data;
}

std::optional<int> StepListModel::rowOf(const QMimeData* data) const
{
    if (!data || !data->hasFormat(StepMimeType))
        return std::nullopt;
    const QUuid id = QUuid::fromString(QString::fromLatin1(data->data(StepMimeType)));
    for (std::size_t row = 0; row < m_rows.size(); ++row) {
        if (!id.isNull() && m_rows[row].step.id() == id)
            return int(row);
    }
    return std::nullopt;
}

const StepListModel::Shown& StepListModel::shown(const Row& row) const
{
    if (row.shown)
        return *row.shown;
    Shown made { row.step.title(), row.step.completed(), {}, DueTone::plain, false, {} };
    if (row.step.isDeleted()) {
        const std::optional<QString> by = row.step.deletedByName();
        made.deleted = true;
        // Who deleted it is said under its title, where a completer's name would stand.
        made.byline = by ? QStringLiteral("Deleted by ") + *by : QStringLiteral("Deleted");
        made.tone = DueTone::overdue;
    } else if (made.completed) {
        made.dueText = QStringLiteral("Complete");
        made.tone = DueTone::complete;
        if (const std::optional<QString> by = row.step.completedByName())
            made.byline = QStringLiteral("Completed by ") + *by;
    } else if (const auto due = row.step.dueDate()) {
        const QDate day = due->toLocalTime().date();
        made.dueText = dueDateLabel(LocalCalendar::startOfDay(day));
        if (day < Clock::now().toLocalTime().date())
            made.tone = DueTone::overdue;
    }
    row.shown = std::move(made);
    return *row.shown;
}

QVariant StepListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row& row = m_rows[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return shown(row).title;
    case Qt::CheckStateRole:
        return shown(row).completed ? Qt::Checked : Qt::Unchecked;
    case DueTextRole:
    case Qt::AccessibleDescriptionRole:
        return shown(row).dueText;
    case DueToneRole:
        return QVariant::fromValue(shown(row).tone);
    case IdRole:
        return row.step.id();
    case DeletedRole:
        return shown(row).deleted;
    case BylineRole:
        return shown(row).byline;
    case EditableRole:
        return m_steps.canEdit();
    case ShownOnlyRole:
        return m_steps.isOnlyShown();
    default:
        return {};
    }
}

bool StepListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole
        || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return false;
    // The state's change notice redraws the row.
    m_steps.setCompleted(step(index.row()), value.value<Qt::CheckState>() == Qt::Checked);
    return true;
}

void StepListModel::refresh()
{
    const QList<StepRef> steps = m_steps.sortedSteps();
    const bool sameRows = std::equal(steps.begin(), steps.end(), m_rows.begin(), m_rows.end(),
        [](const StepRef& step, const Row& row) { return step == row.step; });
    if (!sameRows) {
        beginResetModel();
        m_rows.clear();
        for (const StepRef& step : steps)
            m_rows.push_back({ step, std::nullopt });
        endResetModel();
        return;
    }
    for (const Row& row : m_rows)
        row.shown.reset();
    if (!m_rows.empty())
        Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1));
}
