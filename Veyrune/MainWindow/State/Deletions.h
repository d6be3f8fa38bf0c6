#pragma once

#include "Veyrune/App/StoreWrite.h"
#include "Veyrune/Models/ItemKind.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>

#include <functional>
#include <optional>

struct AppEnvironment;
class LocalGoal;
class MainWindowQueries;

// Deleting an item of any kind, from any place, and restoring a completed
// goal: the question put to the user first, and what a yes does. One
// question at a time; a new request replaces an unanswered one. The local
// deletion goes through the one write path: a failed save is shown in the
// window's toast, and nothing is reported deleted. Main thread only.
class Deletions : public QObject
{
    Q_OBJECT

public:
    // The question put before a yes: deleting an item of `kind`, or bringing
    // a completed goal back.
    struct Confirmation
    {
        enum class Action { Delete, Restore };
        Action action = Action::Delete;
        ItemKind kind = ItemKind::goal;

        static constexpr Confirmation deleting(ItemKind kind) { return { Action::Delete, kind }; }
        static constexpr Confirmation restoringGoal() { return { Action::Restore, ItemKind::goal }; }
        friend bool operator==(const Confirmation&, const Confirmation&) = default;
    };
    struct ConfirmationText
    {
        QString title;
        QString message;
        QString confirmButton;
    };
    static ConfirmationText textOf(Confirmation confirmation);

    Deletions(AppEnvironment& env, MainWindowQueries& queries, QObject* parent = nullptr);

    void requestDelete(ItemKind kind, const QUuid& id);
    void requestRestore(const QUuid& goalId);
    std::optional<Confirmation> pendingConfirmation() const { return m_confirmation; }
    void answerConfirmation(bool confirmed);
    // What a yes to requestDelete()'s question does, for a place that asked
    // its own question (the calendar's block menu).
    void deleteConfirmed(ItemKind kind, const QUuid& id);

Q_SIGNALS:
    void confirmationRequested(Deletions::Confirmation confirmation);
    // The goal is listed again.
    void goalRestored(const QUuid& goalId);
    // The deleted item of a kind the window selects alone (not a goal or task).
    void itemDeleted(ItemKind kind, const QUuid& id);

private:
    // The server first where the kind has a direct call, then here; the
    // odyssey the other way round.
    template <typename Family>
    QCoro::Task<void> deleteItem(QUuid id);
    void unlinkOdysseyItems(const QUuid& odysseyId);
    QCoro::Task<void> restoreCompletedGoal(QUuid goalId);
    // The items marked deleted and `alongside` written in one save.
    template <typename Item>
    Written softDelete(const QList<Item*>& items, const std::function<void()>& alongside = {});

    AppEnvironment& m_env;
    StoreWrite m_writer;
    MainWindowQueries& m_queries;
    std::optional<Confirmation> m_confirmation;
    QUuid m_pendingItem;
};
