#pragma once

#include "Support/UiTest.h"

#include "Veyrune/Detail/State/PartnerService.h"

#include <QCoro/QCoroTimer>

#include <chrono>
#include <memory>

// A detail screen's partners and their activity answered from memory, as
// the server would, in a kind's words: every call succeeds, and Ana Lima and
// Jonas Berg are found by any part of their names.
class MemoryPartners final : public PartnerService
{
public:
    MemoryPartners(PartnerWords words, QList<PartnerLink> partners)
        : m_words(std::move(words))
        , m_partners(std::move(partners))
    { }

    // The partners, or their activity, wait while their flag holds true, as
    // a slow server keeps them. Shared, so that a wait outliving the screen
    // that owns this reads nothing of it.
    std::shared_ptr<bool> holdPartners = std::make_shared<bool>(false);
    std::shared_ptr<bool> holdActivity = std::make_shared<bool>(false);

    PartnerWords words() const override { return m_words; }
    // A copy: co_return moves a member out, and the feed below names its
    // actors from the list.
    QCoro::Task<BackendResult<QList<PartnerLink>>> fetchPartners() override
    {
        co_await held(holdPartners);
        co_return QList<PartnerLink>(m_partners);
    }
    QCoro::Task<BackendResult<QList<PartnerEventRow>>> fetchActivity(int) override
    {
        co_await held(holdActivity);
        const QUuid someone = m_partners.isEmpty() ? QUuid() : m_partners.first().userId;
        co_return QList<PartnerEventRow> { event("nudge", {}, 25, someone),
            event("invite_sent", { { "inviter_name", "You" }, { "invitee_name", "Jonas Berg" } }, 60 * 26),
            event("comment", { { "message", "Great pace on Sunday!" } }, 60 * 24 * 3) };
    }
    QCoro::Task<void> sendItem() override { co_return; }
    // As the server: typed text that is no address invites nobody.
    QCoro::Task<BackendResult<void>> invite(
        std::optional<QString> email, std::optional<QUuid>, QString) override
    {
        if (email && !email->contains(u'@'))
            co_return BackendError::fromHttp(
                400, "{\"message\":\"The invitation needs one e-mail address\"}");
        co_return BackendResult<void> {};
    }
    QCoro::Task<BackendResult<void>> nudge(QUuid) override { co_return BackendResult<void> {}; }
    QCoro::Task<BackendResult<void>> remove(QUuid) override { co_return BackendResult<void> {}; }
    // Ana Lima has a picture and no address; Jonas Berg an address and no picture.
    QCoro::Task<BackendResult<QList<ProfileRow>>> search(QString term) override
    {
        const QList<ProfileRow> people {
            { QUuid::createUuid(), QStringLiteral("Ana Lima"), std::nullopt, true,
                QStringLiteral("ana/avatar.png") },
            { QUuid::createUuid(), QStringLiteral("Jonas Berg"), QStringLiteral("jonas@example.test"), true,
                std::nullopt },
        };
        QList<ProfileRow> found;
        for (const ProfileRow& person : people)
            if (person.displayName->toLower().contains(term.trimmed().toLower()))
                found.append(person);
        co_return found;
    }

    QCoro::Task<BackendResult<QList<ProfileRecord>>> profiles(QList<QUuid>) override
    {
        co_return QList<ProfileRecord> {};
    }

    static PartnerLink link(const char* name, const char* email, const char* role)
    {
        PartnerLink partner;
        partner.id = QUuid::createUuid();
        partner.userId = QUuid::createUuid();
        partner.displayName = QString::fromUtf8(name);
        partner.email = QString::fromLatin1(email);
        partner.role = QString::fromLatin1(role);
        partner.status = QStringLiteral("active");
        partner.createdAt = UiTest::now().addDays(-10);
        return partner;
    }

private:
    static QCoro::Task<void> held(std::shared_ptr<bool> hold)
    {
        while (*hold)
            co_await QCoro::sleepFor(std::chrono::milliseconds(10));
    }

    static PartnerEventRow event(
        const char* type, RecordCoding::StringMap payload, int minutesAgo, QUuid actor = QUuid())
    {
        PartnerEventRow row;
        row.id = QUuid::createUuid();
        row.actorUserId = actor;
        row.type = QString::fromLatin1(type);
        if (!payload.isEmpty())
            row.payload = payload;
        row.createdAt = UiTest::now().addSecs(-60LL * minutesAgo);
        return row;
    }

    PartnerWords m_words;
    QList<PartnerLink> m_partners;
};
