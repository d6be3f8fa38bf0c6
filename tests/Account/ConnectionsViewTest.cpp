#include "Support/RunToEnd.h"
#include "Support/TestBackend.h"
#include "Support/UiTest.h"

#include "Veyrune/Account/ConnectionsPreferencesView.h"
#include "Veyrune/Account/State/ConnectionsState.h"
#include "Veyrune/App/AppNotices.h"
#include "Veyrune/Backend/RecordCoding.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Backend/MemorySessionStore.h"
#include "Veyrune/Theme/BusyRing.h"
#include "Veyrune/Theme/FocusAwareButton.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/State/ThemeManager.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QUuid>

#include <gtest/gtest.h>

// The Connections tab driven like a user against the local backend.

namespace {

class ConnectionsViewTest : public testing::Test
{
protected:
    void SetUp() override
    {
        me = QStringLiteral("tab-%1@example.test").arg(QUuid::createUuid().toString(QUuid::Id128));
        ASSERT_TRUE(runToEnd(ui.backend().auth().signUp(me, QStringLiteral("secret123"))).ok());
        view = std::make_unique<ConnectionsPreferencesView>(ui.env());
        view->resize(640, 900);
    }

    QStringList shown(const QString& name) const
    {
        QStringList texts;
        for (const QLabel* label : view->findChildren<QLabel*>(name))
            texts.append(label->text());
        return texts;
    }

    bool settled() const
    {
        return !view->state().isLoadingConnections() && !view->state().isLoadingInvites();
    }

    PinnedClock clock { UiTest::now() };
    UiEnvironment ui { QUrl(TestBackend::require().url) };
    std::unique_ptr<ConnectionsPreferencesView> view;
    QString me;
};

TEST_F(ConnectionsViewTest, AddressesAreAddedAndRemovedThroughTheBackend)
{
    Ui::show(*view);
    ASSERT_TRUE(Ui::waitUntil([&] { return settled(); }));
    EXPECT_TRUE(Ui::findWidget(*view, QStringLiteral("noInvitations"))->isVisible());
    auto* add = Ui::find<QAbstractButton>(*view, QStringLiteral("addConnectionButton"));
    EXPECT_FALSE(add->isEnabled());

    Ui::typeInto(*view, QStringLiteral("connectionEmailField"), QStringLiteral(" Ann@Work.Example "));
    EXPECT_TRUE(add->isEnabled());
    Ui::pressKey(*view, QStringLiteral("connectionEmailField"), Qt::Key_Return);
    EXPECT_TRUE(view->state().connectionEmails().isEmpty()) << "Return does not add";
    Ui::click(*view, QStringLiteral("addConnectionButton"));
    ASSERT_TRUE(Ui::waitUntil(
        [&] { return view->findChildren<QWidget*>(QStringLiteral("connectionRow")).size() == 1; }));
    EXPECT_EQ(Ui::find<QLineEdit>(*view, QStringLiteral("connectionEmailField"))->text(), QString());
    EXPECT_TRUE(view->findChild<QWidget*>(QStringLiteral("connectionRow"))
                    ->findChild<QLabel*>()
                    ->text()
                    .startsWith(u"ann@work.example"));

    Ui::typeInto(*view, QStringLiteral("connectionEmailField"), QStringLiteral("ANN@work.example"));
    Ui::click(*view, QStringLiteral("addConnectionButton"));
    EXPECT_EQ(Ui::find<QLabel>(*view, QStringLiteral("connectionsError"))->text(),
        u"That connection already exists.");

    Ui::click(*view, QStringLiteral("removeConnectionButton"));
    ASSERT_TRUE(Ui::waitUntil(
        [&] { return view->findChildren<QWidget*>(QStringLiteral("connectionRow")).isEmpty(); }));
    EXPECT_FALSE(Ui::findWidget(*view, QStringLiteral("connectionsError"))->isVisible());

    Q_EMIT ui.env().notices.selectionsCleared();
    EXPECT_EQ(Ui::find<QLineEdit>(*view, QStringLiteral("connectionEmailField"))->text(), QString());
}

TEST_F(ConnectionsViewTest, WhileAnAddressIsAddedTheBarStandsInItsOwnRowWithRoomAboveAndBelow)
{
    Ui::show(*view);
    ASSERT_TRUE(Ui::waitUntil([&] { return settled(); }));
    QWidget* row = Ui::findWidget(*view, QStringLiteral("connectionsProgressRow"));
    EXPECT_FALSE(row->isVisible());
    Ui::typeInto(*view, QStringLiteral("connectionEmailField"), QStringLiteral("bea@work.example"));
    // The request starts at once; the backend answers on a later turn of the event loop.
    Ui::find<QAbstractButton>(*view, QStringLiteral("addConnectionButton"))->click();
    ASSERT_TRUE(view->state().isLoadingConnections());
    EXPECT_TRUE(row->isVisible());
    row->parentWidget()->layout()->activate();
    const QWidget* bar = Ui::findWidget(*row, QStringLiteral("connectionsProgress"));
    EXPECT_EQ(bar->y(), 4);
    EXPECT_EQ(row->sizeHint().height(), 4 + bar->height() + 4);
    EXPECT_EQ(bar->width(), row->width()) << "across the full width";

    ASSERT_TRUE(Ui::waitUntil([&] { return settled(); }));
    EXPECT_FALSE(row->isVisible());
}

TEST_F(ConnectionsViewTest, WhileInvitationsLoadASpinnerStandsBeforeTheWordsAndGoesOnceTheyArrive)
{
    Ui::show(*view);
    ASSERT_TRUE(Ui::waitUntil([&] { return settled(); }));
    // The load starts at once; the backend's answers come on later turns of the event loop.
    Ui::find<QPushButton>(*view, QStringLiteral("refreshInvitationsButton"))->click();
    ASSERT_TRUE(view->state().isLoadingInvites());
    QWidget* row = Ui::findWidget(*view, QStringLiteral("invitationsLoading"));
    EXPECT_TRUE(row->isVisible());
    auto* ring = row->findChild<BusyRing*>();
    ASSERT_NE(ring, nullptr) << "a spinner, not a bar";
    EXPECT_TRUE(ring->isVisible());
    EXPECT_EQ(ring->size(), QSize(26, 26)) << "the regular spinner at 0.8 of its size";
    EXPECT_EQ(ring->accessibleName(), "Loading invitations");
    const QLabel* words = row->findChild<QLabel*>();
    ASSERT_NE(words, nullptr);
    EXPECT_EQ(words->text(), "Loading invitations...");
    EXPECT_GT(words->x(), ring->geometry().right()) << "the words follow the spinner";

    ASSERT_TRUE(Ui::waitUntil([&] { return settled(); }));
    EXPECT_FALSE(row->isVisible());
    EXPECT_TRUE(Ui::findWidget(*view, QStringLiteral("noInvitations"))->isVisible());
}

// The Add button's words stand on the add row's pill, which the theme's
// focus effect fills dark while the field has the focus, or leaves light.
TEST_F(ConnectionsViewTest, TheAddButtonReadsOnTheRowWhetherTheFocusEffectFillsItOrNot)
{
    Ui::show(*view);
    ASSERT_TRUE(Ui::waitUntil([&] { return settled(); }));
    auto* add = Ui::find<FocusAwareButton>(*view, QStringLiteral("addConnectionButton"));
    for (const bool focusEffect : { true, false }) {
        SCOPED_TRACE(focusEffect ? "focus effect on" : "focus effect off");
        ui.theme().setInFocusEnabled(focusEffect, ThemeManager::Write::PublishOnly);
        Ui::typeInto(*view, QStringLiteral("connectionEmailField"), QStringLiteral("ann@work.example"));
        Ui::settle();
        const FocusAwareButtonStyle& style = add->buttonStyle();
        EXPECT_EQ(style.isFocused, focusEffect) << "light words only on the dark fill";
        const QColor words = style.isFocused ? style.focusedForeground : style.unfocusedForeground;
        const QColor under
            = Ui::render(*view).pixelColor(add->mapTo(view.get(), QPoint(2, add->height() / 2)));
        EXPECT_GE(ReadableColor::contrast(words, under), 4.5)
            << words.name().toStdString() << " on " << under.name().toStdString();
        Ui::find<QLineEdit>(*view, QStringLiteral("connectionEmailField"))->clear();
        view->setFocus();
        Ui::settle();
    }
}

TEST_F(ConnectionsViewTest, AnInvitationIsAnsweredFromItsRow)
{
    BackendClient owner(QUrl(TestBackend::require().url), TestBackend::require().anonKey,
        std::make_shared<MemorySessionStore>());
    const auto signedUp = runToEnd(owner.auth().signUp(
        QStringLiteral("owner-%1@example.test").arg(QUuid::createUuid().toString(QUuid::Id128)),
        QStringLiteral("secret123")));
    ASSERT_TRUE(signedUp.ok());
    const QString goal = RecordCoding::uuidText(QUuid::createUuid());
    const QString ownerId = RecordCoding::uuidText(signedUp->user.id);
    ASSERT_TRUE(
        runToEnd(owner.from(QStringLiteral("goals"))
                     .insert(QJsonObject { { "id", goal }, { "user_id", ownerId }, { "title", "Marathon" } })
                     .execute())
            .ok());
    ASSERT_TRUE(runToEnd(owner.from(QStringLiteral("partner_invites"))
                             .insert(QJsonObject { { "item_type", "goal" }, { "item_id", goal },
                                 { "inviter_user_id", ownerId }, { "invitee_email", me },
                                 { "role", "editor" }, { "item_title", "Marathon" } })
                             .execute())
                    .ok());

    Ui::show(*view);
    ASSERT_TRUE(Ui::waitUntil([&] { return settled() && !view->state().rows().isEmpty(); }));
    EXPECT_EQ(shown(QStringLiteral("invitationTitle")), QStringList { "Marathon" });
    // The goal sheet's Participant is stored as "editor"; the row says what was chosen.
    EXPECT_TRUE(shown(QString()).contains(u"Role: Participant")) << shown(QString()).join(u'|').toStdString();
    EXPECT_FALSE(Ui::findWidget(*view, QStringLiteral("noInvitations"))->isVisible());

    Ui::click(*view, QStringLiteral("acceptButton"));
    ASSERT_TRUE(Ui::waitUntil([&] { return settled() && view->state().rows().isEmpty(); }));
    EXPECT_TRUE(Ui::findWidget(*view, QStringLiteral("noInvitations"))->isVisible());
    const auto link = runToEnd(ui.backend()
                                   .from(QStringLiteral("goals"))
                                   .select(QStringLiteral("title"))
                                   .eq(QStringLiteral("id"), goal)
                                   .rows());
    ASSERT_TRUE(link.ok());
    EXPECT_EQ(link->size(), 1) << "the goal is shared with me now";
}

} // namespace
