#pragma once

#include "PartnerService.h"

#include "Veyrune/Models/ItemFamily.h"

struct AppEnvironment;

// The accountability card's server side for one item of the family: its
// partners and their activity, invitations by address or by account, nudges
// and removals, and the people search every kind shares. What differs between
// kinds (the words, which rows a list keeps, where an invitation goes, whether
// the kind keeps activity and sends nudges) is the family's partner route.
template <typename Family>
class PartnerServiceOf final : public PartnerService
{
public:
    // `words` replace the kind's own where a screen speaks otherwise.
    PartnerServiceOf(AppEnvironment& env, QUuid itemId, std::optional<PartnerWords> words = std::nullopt);

    PartnerWords words() const override;

    // Rows of another item (an answer to an earlier question) are dropped.
    QCoro::Task<BackendResult<QList<PartnerLink>>> fetchPartners() override;
    QCoro::Task<BackendResult<QList<PartnerEventRow>>> fetchActivity(int limit) override;
    QCoro::Task<void> sendItem() override;
    QCoro::Task<BackendResult<void>> invite(
        std::optional<QString> email, std::optional<QUuid> userId, QString role) override;
    QCoro::Task<BackendResult<void>> nudge(QUuid partnerUserId) override;
    // The owner removes anyone; a partner removes itself (leaves).
    QCoro::Task<BackendResult<void>> remove(QUuid partnerUserId) override;
    QCoro::Task<BackendResult<QList<ProfileRow>>> search(QString text) override;
    QCoro::Task<BackendResult<QList<ProfileRecord>>> profiles(QList<QUuid> ids) override;

private:
    AppEnvironment& m_env;
    QUuid m_itemId;
    std::optional<PartnerWords> m_words;
};

extern template class PartnerServiceOf<ItemFamily<ItemKind::goal>>;
extern template class PartnerServiceOf<ItemFamily<ItemKind::task>>;
extern template class PartnerServiceOf<ItemFamily<ItemKind::habit>>;
extern template class PartnerServiceOf<ItemFamily<ItemKind::event>>;
extern template class PartnerServiceOf<ItemFamily<ItemKind::appointment>>;
extern template class PartnerServiceOf<ItemFamily<ItemKind::odyssey>>;
