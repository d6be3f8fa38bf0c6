#pragma once

#include "Veyrune/Models/LocalFeatureRequest.h"
#include "Veyrune/Platform/Persistence/LiveQuery.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QSet>

struct AppEnvironment;
class AdminModeManager;

// The "Request a Feature" page's rules: the form (title and description,
// sent trimmed), the list of live requests most-voted first, and what each
// row does (vote, and for an administrator in admin mode, change the status
// or delete). A reply that arrives after the page closed finds nothing to
// update. Main thread only.
class FeatureRequestBoard : public QObject
{
    Q_OBJECT

public:
    static inline const QString SuccessText = QStringLiteral("Feature request submitted successfully!");

    FeatureRequestBoard(AppEnvironment& env, AdminModeManager& admin, QObject* parent = nullptr);

    // ---- the form
    const QString& title() const { return m_title; }
    const QString& description() const { return m_description; }
    void setTitle(const QString& title);
    void setDescription(const QString& description);
    bool canSubmit() const;
    bool isSubmitting() const { return m_isSubmitting; }
    const std::optional<QString>& submitError() const { return m_submitError; }
    bool showSuccess() const { return m_showSuccess; }
    QCoro::Task<void> submit();

    // ---- the list
    QList<LocalFeatureRequest*> requests();
    // Reads the board again (each time the page is shown).
    QCoro::Task<void> load();

    // ---- a row's actions
    bool showsAdminControls() const;
    bool isVoting(const QUuid& requestId) const { return m_voting.contains(requestId); }
    QCoro::Task<void> toggleVote(QUuid requestId);
    QCoro::Task<void> changeStatus(QUuid requestId, QString status);
    QCoro::Task<void> remove(QUuid requestId);

Q_SIGNALS:
    void formChanged();
    void requestsChanged();
    void votingChanged(const QUuid& requestId);
    void adminChanged();

private:
    void setSubmitting(bool submitting, std::optional<QString> error, bool success);

    AppEnvironment& m_env;
    AdminModeManager& m_admin;
    LiveQuery<LocalFeatureRequest> m_requests;
    QString m_title;
    QString m_description;
    bool m_isSubmitting = false;
    std::optional<QString> m_submitError;
    bool m_showSuccess = false;
    QSet<QUuid> m_voting;
};
