#include "SharingSupport.h"

#include <QUuid>

#include <gtest/gtest.h>

namespace {

QByteArray compact(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::string path(const QString& table, const std::string& query)
{
    return "/rest/v1/" + table.toStdString() + (query.empty() ? "" : "?" + query);
}

httplib::Headers returningRows(httplib::Headers headers)
{
    headers.emplace("Prefer", "return=representation");
    return headers;
}

} // namespace

QString newUuid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

const std::vector<ItemKind>& itemKinds()
{
    static const std::vector<ItemKind> kinds {
        { "goal", "goals", "goal_partners", "goal_id", "partner_user_id", "goal_steps" },
        { "task", "tasks", "task_partners", "task_id", "partner_user_id", "task_steps" },
        { "habit", "habits", "habit_partners", "habit_id", "partner_user_id", nullptr },
        { "event", "events", "event_partners", "event_id", "user_id", "event_steps" },
        { "appointment", "appointments", "appointment_partners", "appointment_id", "user_id",
            "appointment_steps" },
        { "odyssey", "odysseys", "odyssey_partners", "odyssey_id", "user_id", "odyssey_items" },
    };
    return kinds;
}

QString SharingClient::createItem(const TestUser& owner, const ItemKind& kind, const QString& title)
{
    QJsonObject row { { "id", newUuid() }, { "user_id", owner.id }, { "title", title } };
    if (QLatin1String(kind.name) == u"habit")
        row.insert("habit_type", "build");
    const HttpReply reply = upsert(owner, kind.table, row);
    EXPECT_EQ(reply.status, 201) << kind.table << ": " << reply.body.constData();
    return row.value(u"id").toString();
}

HttpReply SharingClient::addChild(const TestUser& user, const ItemKind& kind, const QString& itemId)
{
    QJsonObject row { { "id", newUuid() }, { kind.itemColumn, itemId } };
    if (QLatin1String(kind.childTable) == u"odyssey_items") {
        row.insert("item_id", newUuid());
        row.insert("item_type", "goal");
    } else {
        row.insert("title", "Step");
    }
    return m_client.send("POST", path(kind.childTable, {}), returningRows(m_client.as(user)), compact(row));
}

void SharingClient::link(const ItemKind& kind, const QString& itemId, const TestUser& partner,
    const QString& role, const QString& status)
{
    SqlParams params;
    const QString sql
        = QStringLiteral("INSERT INTO public.%1 (%2, %3, role, status) VALUES (%4, %5, %6, %7) "
                         "ON CONFLICT (%2, %3) DO UPDATE SET role = excluded.role, status = excluded.status")
              .arg(QLatin1String(kind.linkTable), QLatin1String(kind.itemColumn),
                  QLatin1String(kind.partnerColumn), params.add(itemId.toUtf8()),
                  params.add(partner.id.toUtf8()), params.add(role.toUtf8()), params.add(status.toUtf8()));
    const PgResult result = m_client.superuser(sql, params);
    ASSERT_TRUE(result.ok()) << result.message().toStdString();
}

QJsonObject SharingClient::invite(const TestUser& owner, const ItemKind& kind, const QString& itemId,
    const QString& inviteeEmail, const QString& inviteeId, const QString& role)
{
    const QJsonObject row { { "item_type", kind.name }, { "item_id", itemId },
        { "inviter_user_id", owner.id },
        { "invitee_user_id", inviteeId.isEmpty() ? QJsonValue() : QJsonValue(inviteeId) },
        { "invitee_email", inviteeEmail }, { "role", role }, { "item_title", "Shared" } };
    const HttpReply reply
        = m_client.send("POST", path("partner_invites", {}), returningRows(m_client.as(owner)), compact(row));
    EXPECT_EQ(reply.status, 201) << reply.body.constData();
    return reply.rows().first().toObject();
}

HttpReply SharingClient::rpc(const TestUser& user, const QString& function, const QJsonObject& arguments)
{
    return m_client.send(
        "POST", "/rest/v1/rpc/" + function.toStdString(), m_client.as(user), compact(arguments));
}

HttpReply SharingClient::get(const TestUser& user, const QString& table, const std::string& query)
{
    return m_client.send("GET", path(table, query), m_client.as(user));
}

HttpReply SharingClient::patch(
    const TestUser& user, const QString& table, const std::string& query, const QJsonObject& values)
{
    return m_client.send("PATCH", path(table, query), returningRows(m_client.as(user)), compact(values));
}

HttpReply SharingClient::remove(const TestUser& user, const QString& table, const std::string& query)
{
    return m_client.send("DELETE", path(table, query), returningRows(m_client.as(user)));
}

HttpReply SharingClient::upsert(const TestUser& user, const QString& table, const QJsonObject& row)
{
    httplib::Headers headers = m_client.as(user);
    headers.emplace("Prefer", "return=representation,resolution=merge-duplicates");
    return m_client.send("POST", path(table, "on_conflict=id"), headers, compact(row));
}

HttpReply SharingClient::insert(const TestUser& user, const QString& table, const QJsonObject& row)
{
    return m_client.send("POST", path(table, {}), returningRows(m_client.as(user)), compact(row));
}

int SharingClient::visible(
    const TestUser& user, const QString& table, const QString& column, const QString& id)
{
    const HttpReply reply = get(user, table, column.toStdString() + "=eq." + id.toStdString());
    EXPECT_EQ(reply.status, 200) << table.toStdString() << ": " << reply.body.constData();
    return int(reply.rows().size());
}

QString SharingClient::superuserText(const QString& sql)
{
    const PgResult result = m_client.superuser(sql);
    EXPECT_TRUE(result.ok()) << result.message().toStdString();
    return result.ok() && result.rows() > 0 ? result.text(0, 0) : QString();
}

void SharingTest::SetUpTestSuite()
{
    http = new GatewayTestClient(TestBackend::require());
    sharing = new SharingClient(*http);
    owner = http->signUp();
    partner = http->signUp();
    stranger = http->signUp();
}

void SharingTest::TearDownTestSuite()
{
    delete sharing;
    delete http;
    sharing = nullptr;
    http = nullptr;
}
