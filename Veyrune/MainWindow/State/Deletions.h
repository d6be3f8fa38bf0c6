#pragma once

#include "Veyrune/Models/ItemKind.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>

#include <optional>

struct AppEnvironment;
class LocalGoal;
class MainWindowQueries;

// Deleting a goal, a task or a habit, and restoring a completed goal: the
// question put to the user first, and what a yes does. One question at a
// time; a new request replaces an unanswered one. Main thread only.
class Deletions : public QObject
{
    Q_OBJECT

public:
    enum class Confirmation { deleteGoal, restoreGoal, deleteTask, deleteHabit };
    struct ConfirmationText
    {
        QString title;
        QString message;
        QString confirmButton;
    };
    static ConfirmationText textOf(Confirmation confirmation);

    Deletions(AppEnvironment& env, MainWindowQueries& queries, QObject* parent = nullptr);

    // Kinds other than goals, tasks and habits are not deleted from here.
    void requestDelete(ItemKind kind, const QUuid& id);
    void requestRestore(const QUuid& goalId);
    std::optional<Confirmation> pendingConfirmation() const { return m_confirmation; }
    void answerConfirmation(bool confirmed);

Q_SIGNALS:
    void confirmationRequested(Deletions::Confirmation confirmation);
    // The goal is listed again.
    void goalRestored(const QUuid& goalId);
    void habitDeleted(const QUuid& habitId);

private:
    QCoro::Task<void> deleteGoals(QList<QUuid> goalIds);
    QCoro::Task<void> deleteTasks(QList<QUuid> taskIds);
    QCoro::Task<void> deleteHabit(QUuid habitId);
    QCoro::Task<void> restoreCompletedGoal(QUuid goalId);
    void markGoalRestored(LocalGoal& goal);
    template <typename Item>
    void softDelete(const QList<Item*>& items);

    AppEnvironment& m_env;
    MainWindowQueries& m_queries;
    std::optional<Confirmation> m_confirmation;
    QUuid m_pendingItem;
};
