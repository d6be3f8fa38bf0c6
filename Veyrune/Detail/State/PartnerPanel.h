#pragma once

#include "PartnerService.h"

#include <QHash>
#include <QObject>

#include <functional>
#include <memory>

class DetailState;

// The accountability section of a shared item: the partner list with nudge
// and removal, the invitation form with its search for people, and the
// activity feed. Nothing of it is stored: it is fetched each time the screen
// comes into view. Work that waits for the server holds the panel weakly and
// does nothing once the screen is gone.
class PartnerPanel : public QObject
{
    Q_OBJECT

public:
    static constexpr int ActivityLimit = 50;
    PartnerPanel(DetailState& state, std::unique_ptr<PartnerService> service, QObject* parent = nullptr);

    // A nudge also marks the item changed (its partners see it with the next sync).
    std::function<void()> nudged;

    const QList<PartnerLink>& partners() const { return m_partners; }
    bool isLoadingPartners() const { return m_loadingPartners > 0; }
    const QList<PartnerEventRow>& activity() const { return m_activity; }
    bool isLoadingActivity() const { return m_loadingActivity > 0; }

    QCoro::Task<void> loadPartners();
    QCoro::Task<void> loadActivity();
    QCoro::Task<void> load();

    const PartnerWords& words() const { return m_words; }

    QCoro::Task<void> nudge(PartnerLink partner);
    // The row goes at once; a refusal brings it back at the end of the list,
    // or has the list read again, as the kind's words say.
    QCoro::Task<void> remove(PartnerLink partner);
    // "Leave" on the signed-in user's own row, "Remove" on the others.
    QString removeLabel(const PartnerLink& partner) const;
    // Whether the row offers its removal: one's own row always; another's
    // where the kind lets partners manage, or to the item's owner.
    bool mayRemove(const PartnerLink& partner) const;
    // Whether the invitation form shows: to the item's owner, and to a
    // partner whose role the kind lets invite.
    bool mayInvite() const;
    QString roleTitle(const PartnerLink& partner) const;

    // The invitation form.
    QString inviteText() const { return m_inviteText; }
    void setInviteText(const QString& text);
    bool canInvite() const { return !m_inviteText.trimmed().isEmpty(); }
    // The chosen role: its place in words().roles.
    int role() const { return m_role; }
    void setRole(int role);
    std::optional<QString> inviteError() const { return m_inviteError; }
    bool inviteSucceeded() const { return m_inviteSuccess; }
    // The chosen role as the invitation sends it.
    QString roleText() const;
    // The typed text, trimmed, in the case the kind sends (an address or a
    // name: the server's answer decides); a refusal shows the kind's
    // failure words.
    QCoro::Task<void> sendInvite();
    // A person found by the search: invited by the address they were found
    // under, else by their account.
    QCoro::Task<void> inviteProfile(ProfileRow profile);

    // The search while typing.
    const QList<ProfileRow>& searchResults() const { return m_searchResults; }
    bool isSearching() const { return m_searching; }
    bool isSearchMenuOpen() const { return m_searchMenuOpen; }
    void setSearchMenuOpen(bool open);

    // The activity feed's words.
    static QString activityIcon(const QString& type);
    QString activityText(const PartnerEventRow& row) const;
    QString displayName(const QUuid& userId) const;
    QString nameForEmail(const QString& email) const;
    // When a row happened, in the program's named relative words: "now",
    // "5 minutes ago", "yesterday", "last week", "2 months ago", "last year".
    static QString relativeTimeText(const std::optional<QDateTime>& date);

Q_SIGNALS:
    void changed();
    void failed(QString message);

private:
    QCoro::Task<void> search(QString text, quint64 generation);
    // Names from their profiles for the people the activity names who are
    // not among the partners (the item's owner, seen by a partner).
    QCoro::Task<void> loadNames();
    std::optional<QString> partnerName(const QUuid& userId) const;
    QString sentAddress(const QString& address) const;
    // The user's own item has changes the server has not taken yet (it may
    // not have the item at all).
    bool itemUnsent() const;
    QCoro::Task<void> sendItemIfUnsent();
    QString inviteFailure() const;
    void resetInviteForm();

    DetailState& m_state;
    std::unique_ptr<PartnerService> m_service;
    PartnerWords m_words;
    QList<PartnerLink> m_partners;
    QList<PartnerEventRow> m_activity;
    int m_loadingPartners = 0;
    int m_loadingActivity = 0;
    QString m_inviteText;
    int m_role = 0;
    std::optional<QString> m_inviteError;
    bool m_inviteSuccess = false;
    QList<ProfileRow> m_searchResults;
    bool m_searching = false;
    bool m_searchMenuOpen = false;
    quint64 m_searchGeneration = 0;
    quint64 m_partnersGeneration = 0;
    QHash<QUuid, QString> m_names;
};
