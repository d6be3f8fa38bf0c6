#include "SharingSupport.h"

// A repeating item's places in its series belong to its owner: rows that
// someone else stores under the same series id never stand in the way of
// the owner's next occurrence.
namespace {

class SeriesOccurrenceTest : public SharingTest
{
protected:
    static HttpReply storeOccurrence(
        const TestUser& user, const ItemKind& kind, const QString& series, int index)
    {
        return sharing->upsert(user, QString::fromLatin1(kind.table),
            { { "id", newUuid() }, { "user_id", user.id }, { "title", "Weekly review" },
                { "series_id", series }, { "occurrence_index", index } });
    }
};

const ItemKind& kindNamed(std::string_view name)
{
    for (const ItemKind& kind : itemKinds()) {
        if (kind.name == name)
            return kind;
    }
    throw std::invalid_argument("no such item kind");
}

TEST_F(SeriesOccurrenceTest, AViewersRowsInTheSeriesLeaveTheOwnersNextOccurrenceFree)
{
    for (const char* name : { "goal", "task", "event", "appointment" }) {
        SCOPED_TRACE(name);
        const ItemKind& kind = kindNamed(name);
        const QString series = newUuid();
        ASSERT_EQ(storeOccurrence(owner, kind, series, 0).status, 201);
        const QString firstId
            = sharing->superuserText(QStringLiteral("SELECT id FROM public.%1 WHERE series_id = '%2'")
                                         .arg(QString::fromLatin1(kind.table), series));
        sharing->link(kind, firstId, partner, QStringLiteral("viewer"));
        ASSERT_EQ(
            sharing->visible(partner, QString::fromLatin1(kind.table), QStringLiteral("series_id"), series),
            1);

        // The viewer read the series id and takes the owner's next places.
        EXPECT_EQ(storeOccurrence(partner, kind, series, 1).status, 201);
        EXPECT_EQ(storeOccurrence(partner, kind, series, 2).status, 201);

        const HttpReply next = storeOccurrence(owner, kind, series, 1);
        EXPECT_EQ(next.status, 201) << next.body.constData();
        // The owner's devices still store each place once.
        const HttpReply twin = storeOccurrence(owner, kind, series, 1);
        EXPECT_EQ(twin.status, 409);
        EXPECT_EQ(twin.code(), "23505");

        const QString stored = sharing->superuserText(
            QStringLiteral("SELECT string_agg(CASE user_id WHEN '%3' THEN 'owner' ELSE 'viewer' END || ':' "
                           "|| occurrence_index, ',' ORDER BY user_id = '%3' DESC, occurrence_index) "
                           "FROM public.%1 WHERE series_id = '%2'")
                .arg(QString::fromLatin1(kind.table), series, owner.id));
        EXPECT_EQ(stored.toStdString(), "owner:0,owner:1,viewer:1,viewer:2");
    }
}

} // namespace
