#include "ListFixture.h"

#include "Veyrune/MainWindow/Lists/UnreadNotes.h"

// Which notes count as unread for the signed-in user, in which order, and how
// a note is previewed.
namespace {

class UnreadNotesTest : public ListFixture
{
protected:
    template <typename Note, typename Item>
    Note* note(Item* item, std::optional<QUuid> author, const QDateTime& created)
    {
        Note* made = context().create<Note>(QUuid::createUuid(), QStringLiteral("note"), item->localId(),
            author, std::nullopt, std::nullopt, std::nullopt);
        made->setCreatedAt(created);
        return made;
    }

    NoteSources sources()
    {
        NoteSources s;
        s.goalNotes = context().fetch<LocalNote>().value();
        s.goals = all<LocalGoal>();
        s.taskNotes = context().fetch<LocalTaskNote>().value();
        s.tasks = all<LocalTask>();
        s.odysseyNotes = context().fetch<LocalOdysseyNote>().value();
        s.odysseys = all<LocalOdyssey>();
        return s;
    }

    QList<QUuid> unread(std::optional<QUuid> user)
    {
        QList<QUuid> ids;
        for (const UnreadNoteItem& item : UnreadNotes::unreadNotes(user, sources()))
            ids.append(item.id());
        return ids;
    }

    const QUuid me = QUuid::createUuid();
    const QUuid partner = QUuid::createUuid();
};

} // namespace

TEST_F(UnreadNotesTest, OnlyUnseenNotesOfOthersOnLiveItemsCount)
{
    LocalGoal* goal = make<LocalGoal>(QStringLiteral("Goal"));
    LocalGoal* deletedGoal = make<LocalGoal>(QStringLiteral("Deleted goal"));
    deletedGoal->setDeletedAt(base);
    auto* fromPartner = note<LocalNote>(goal, partner, at(2026, 3, 1, 9));
    note<LocalNote>(goal, me, at(2026, 3, 1, 9));
    note<LocalNote>(goal, std::nullopt, at(2026, 3, 1, 9));
    note<LocalNote>(goal, partner, at(2026, 3, 1, 9))->setLastSeenAt(at(2026, 3, 1, 8));
    note<LocalNote>(goal, partner, at(2026, 3, 1, 9))->setDeletedAt(base);
    note<LocalNote>(deletedGoal, partner, at(2026, 3, 1, 9));
    context().create<LocalNote>(QUuid::createUuid(), QStringLiteral("x"), QUuid::createUuid(), partner,
        std::nullopt, std::nullopt, std::nullopt);
    EXPECT_EQ(unread(me), QList<QUuid> { fromPartner->localId() });
    EXPECT_TRUE(unread(std::nullopt).isEmpty());
}

TEST_F(UnreadNotesTest, KindsInterleaveByCreationAndTiesKeepTheKindOrder)
{
    LocalGoal* goal = make<LocalGoal>(QStringLiteral("Goal"));
    LocalTask* task = make<LocalTask>(QStringLiteral("Task"));
    LocalOdyssey* odyssey = make<LocalOdyssey>(QStringLiteral("Odyssey"));
    auto* goalAtNine = note<LocalNote>(goal, partner, at(2026, 3, 1, 9));
    auto* taskAtTen = note<LocalTaskNote>(task, partner, at(2026, 3, 1, 10));
    auto* odysseyAtNine = note<LocalOdysseyNote>(odyssey, partner, at(2026, 3, 1, 9));
    EXPECT_EQ(
        unread(me), (QList<QUuid> { taskAtTen->localId(), goalAtNine->localId(), odysseyAtNine->localId() }));
}

TEST_F(UnreadNotesTest, FiveHundredUnreadNotesAreAllListed)
{
    LocalGoal* goal = make<LocalGoal>(QStringLiteral("Goal"));
    for (int i = 0; i < 500; ++i)
        note<LocalNote>(goal, partner, base.addSecs(i));
    EXPECT_EQ(unread(me).size(), 500);
}

TEST(NotePreviewTest, CutsAfterSixtyUserPerceivedCharacters)
{
    const QString sixty(60, u'a');
    EXPECT_EQ(UnreadNotes::preview(sixty), sixty);
    EXPECT_EQ(UnreadNotes::preview(sixty + u'b'), sixty + QStringLiteral("..."));
    QString emoji;
    for (int i = 0; i < 60; ++i)
        emoji += QStringLiteral("👩‍🚀");
    EXPECT_EQ(UnreadNotes::preview(emoji), emoji);
    EXPECT_EQ(UnreadNotes::preview(emoji + QStringLiteral("🚀")), emoji + QStringLiteral("..."));
    EXPECT_EQ(UnreadNotes::preview(QString()), QString());
}

TEST(NoteAuthorTest, NameThenEmailThenUnknown)
{
    const std::optional<QString> none;
    const QString name = QStringLiteral("Ana");
    const QString mail = QStringLiteral("ana@example.org");
    EXPECT_EQ(UnreadNotes::authorText(name, mail), name);
    EXPECT_EQ(UnreadNotes::authorText(QString(), mail), mail);
    EXPECT_EQ(UnreadNotes::authorText(none, QString()), QString());
    EXPECT_EQ(UnreadNotes::authorText(QString(), none), QStringLiteral("Unknown User"));
}
