#pragma once

#include "GatewayTestClient.h"

#include <QJsonObject>
#include <QString>

#include <gtest/gtest.h>

#include <vector>

// The six kinds of item an owner shares, as the backend stores them, and the
// moves of the sharing tests: items made by their owner, partner links and
// invitations, and requests as a given user.
struct ItemKind
{
    const char* name; // "goal": the invitation functions' word
    const char* table;
    const char* linkTable;
    const char* itemColumn; // the link's and children's reference to the item
    const char* partnerColumn; // the link's reference to the partner
    const char* childTable; // rows under the item that editors write
};

const std::vector<ItemKind>& itemKinds();

class SharingClient
{
public:
    explicit SharingClient(GatewayTestClient& client)
        : m_client(client)
    { }

    GatewayTestClient& http() { return m_client; }

    // A new item of the owner's, through the REST interface; its id.
    QString createItem(
        const TestUser& owner, const ItemKind& kind, const QString& title = QStringLiteral("Shared"));
    // A row under the item (a step, an odyssey entry): the request's reply.
    HttpReply addChild(const TestUser& user, const ItemKind& kind, const QString& itemId);
    // A link written by the database itself, as an accepted invitation leaves it.
    void link(const ItemKind& kind, const QString& itemId, const TestUser& partner, const QString& role,
        const QString& status = QStringLiteral("active"));
    // An invitation the owner sends: to an account, or to an address only
    // (`inviteeId` empty). Its row, with "id" and "token".
    QJsonObject invite(const TestUser& owner, const ItemKind& kind, const QString& itemId,
        const QString& inviteeEmail, const QString& inviteeId = {},
        const QString& role = QStringLiteral("editor"));

    HttpReply rpc(const TestUser& user, const QString& function, const QJsonObject& arguments);
    HttpReply get(const TestUser& user, const QString& table, const std::string& query);
    HttpReply patch(
        const TestUser& user, const QString& table, const std::string& query, const QJsonObject& values);
    HttpReply remove(const TestUser& user, const QString& table, const std::string& query);
    HttpReply upsert(const TestUser& user, const QString& table, const QJsonObject& row);
    // A plain insert, for tables keyed by other columns than "id".
    HttpReply insert(const TestUser& user, const QString& table, const QJsonObject& row);

    // The number of rows the user reads by an id filter on `column`.
    int visible(const TestUser& user, const QString& table, const QString& column, const QString& id);
    QString superuserText(const QString& sql);

private:
    GatewayTestClient& m_client;
};

QString newUuid();

// The fixture of the sharing tests: an owner, the person it shares with and
// someone it does not share with, signed up once for the suite.
class SharingTest : public testing::Test
{
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

    static inline GatewayTestClient* http = nullptr;
    static inline SharingClient* sharing = nullptr;
    static inline TestUser owner;
    static inline TestUser partner;
    static inline TestUser stranger;
};
