#include "Detail/Support/ShownSections.h"
#include "OdysseyFixture.h"

#include "Support/UiTest.h"

#include "Veyrune/Detail/Odyssey/OdysseyDetail.h"
#include "Veyrune/Detail/Odyssey/State/OdysseyDetailState.h"
#include "Veyrune/Models/LocalAppointment.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalOdyssey.h"
#include "Veyrune/Models/LocalOdysseyNote.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Platform/Foundation/LocalCalendar.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Sync/StoreRows.h"
#include "Veyrune/Theme/BadgeButton.h"
#include "Veyrune/Theme/State/ThemeManager.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>

// The odyssey screen driven like a user: its sections, the item list with
// its cards and orders, the toolbar's notes, files, deletion and account
// menu, and what each leaves in the store.

namespace {

class OdysseyDetailScreen : public UiTest
{
protected:
    void SetUp() override
    {
        ui.signInOffline(user);
        odyssey = OdysseyFixture::full(ui.context());
    }

    OdysseyDetail& open()
    {
        screen = std::make_unique<OdysseyDetail>(
            ui.env(), odyssey->localId(), OdysseyFixture::partners(), OdysseyFixture::memberPartners());
        screen->resize(860, 1800);
        Ui::show(*screen);
        Ui::settle();
        return *screen;
    }

    QStringList cardTitles() const
    {
        QStringList titles;
        for (const QToolButton* toggle : screen->findChildren<QToolButton*>()) {
            if (toggle->objectName().startsWith(u"memberToggle_") && toggle->isVisible())
                titles.append(toggle->text());
        }
        return titles;
    }

    QString key(const QUuid& id) const { return id.toString(QUuid::WithoutBraces); }

    void chooseOrder(const QString& word)
    {
        for (QAction* action : Ui::find<QToolButton>(*screen, "scheduleSort")->menu()->actions()) {
            if (action->text() == word)
                action->trigger();
        }
        Ui::settle();
    }

    template <typename M>
    M* memberTitled(const QString& title)
    {
        for (M* item : StoreRows::fetchAll<M>(ui.context())) {
            if (item->title() == title)
                return item;
        }
        return nullptr;
    }

    const QUuid user = QUuid::createUuid();
    LocalOdyssey* odyssey = nullptr;
    std::unique_ptr<OdysseyDetail> screen;
};

TEST_F(OdysseyDetailScreen, ShowsTheSectionsInOrderAndEveryMember)
{
    open();
    EXPECT_EQ(shownSectionNames(*screen),
        (QStringList {
            "Schedule", "Contributors", "Description", "Status", "Priority", "StartDate", "DueDate" }));
    EXPECT_EQ(cardTitles(),
        (QStringList { "Speak everyday Portuguese", "Shortlist three flats", "Farewell dinner",
            "Residence permit interview", "Open a Portuguese bank account", "Book the movers",
            "Flat viewing weekend", "Dentist check-up", "Duolingo lesson", "Walk to the river" }))
        << "in their manual order";
    EXPECT_TRUE(Ui::find<QAbstractButton>(*screen, "status_in_progress")->isChecked());
    EXPECT_EQ(Ui::find<QLabel>(*screen, "odysseyTitle")->text(), "Move to Lisbon");
}

TEST_F(OdysseyDetailScreen, SwitchedOffSectionsLeaveNoGap)
{
    for (const char* name : { "Schedule", "Description", "Priority", "StartDate", "DueDate" })
        ui.defaults().set(QStringLiteral("profile.showOdyssey") + QString::fromLatin1(name), false);
    open();
    EXPECT_EQ(shownSectionNames(*screen), (QStringList { "Contributors", "Status" }));
}

TEST_F(OdysseyDetailScreen, ExpandingEachKindShowsItsDetails)
{
    open();
    LocalGoal* goal = memberTitled<LocalGoal>("Speak everyday Portuguese");
    LocalAppointment* visa = memberTitled<LocalAppointment>("Residence permit interview");
    LocalHabit* habit = memberTitled<LocalHabit>("Duolingo lesson");
    for (const QUuid id : { goal->localId(), visa->localId(), habit->localId() }) {
        Ui::click(*screen, QStringLiteral("memberToggle_") + key(id));
        Ui::settle();
    }
    const auto detailTexts = [this](const QUuid& id) {
        QStringList texts;
        for (const QLabel* label :
            Ui::find(*screen, QStringLiteral("memberDetails_") + key(id))->findChildren<QLabel*>())
            if (!label->text().isEmpty())
                texts.append(label->text());
        return texts;
    };
    const QStringList goalTexts = detailTexts(goal->localId());
    EXPECT_TRUE(goalTexts.contains("30 minutes per day")) << goalTexts.join(" | ").toStdString();
    EXPECT_TRUE(goalTexts.contains("Partners:")) << "the partners read on opening";
    EXPECT_TRUE(goalTexts.contains("Inês Duarte"));
    EXPECT_TRUE(goalTexts.contains("Steps:"));
    EXPECT_TRUE(detailTexts(visa->localId()).contains("Rescheduled"));
    EXPECT_TRUE(detailTexts(visa->localId()).contains("Attendees:"));
    EXPECT_TRUE(detailTexts(habit->localId()).contains("Increase by 10% per month"));
    EXPECT_FALSE(detailTexts(habit->localId()).contains("Partners:"));
    EXPECT_FALSE(screen->findChild<QWidget*>(QStringLiteral("memberFiles_") + key(habit->localId())))
        << "a habit carries no files";

    Ui::click(*screen, QStringLiteral("memberToggle_") + key(goal->localId()));
    Ui::settle();
    EXPECT_FALSE(screen->findChild<QWidget*>(QStringLiteral("memberDetails_") + key(goal->localId())));
    EXPECT_TRUE(screen->findChild<QWidget*>(QStringLiteral("memberDetails_") + key(visa->localId())))
        << "cards open and close on their own";
}

TEST_F(OdysseyDetailScreen, OrdersFromTheMenuWriteNothing)
{
    for (LocalTask* task : StoreRows::fetchAll<LocalTask>(ui.context()))
        task->setPending(false);
    ASSERT_TRUE(ui.context().save().ok());
    open();
    chooseOrder("Priority");
    EXPECT_EQ(cardTitles().mid(0, 3),
        (QStringList {
            "Shortlist three flats", "Speak everyday Portuguese", "Open a Portuguese bank account" }));
    chooseOrder("Alphabetical");
    EXPECT_EQ(cardTitles().first(), "Book the movers");
    for (const LocalTask* task : StoreRows::fetchAll<LocalTask>(ui.context()))
        EXPECT_FALSE(task->pending());

    Ui::click(*screen, "scheduleFold");
    Ui::settle();
    EXPECT_TRUE(cardTitles().isEmpty());
    Ui::click(*screen, "scheduleFold");
    Ui::settle();
    EXPECT_EQ(cardTitles().first(), "Book the movers") << "the order chosen while folded shows";
}

TEST_F(OdysseyDetailScreen, AnEmptyOdysseySaysSo)
{
    odyssey = OdysseyFixture::bare(ui.context(), QStringLiteral("Empty"));
    ASSERT_TRUE(ui.context().save().ok());
    open();
    EXPECT_TRUE(Ui::find(*screen, "scheduleEmpty")->isVisible());
}

TEST_F(OdysseyDetailScreen, ACardsButtonsAskForTheMemberItsNotesAndFiles)
{
    open();
    LocalTask* task = memberTitled<LocalTask>("Shortlist three flats");
    QSignalSpy chosen(screen.get(), &OdysseyDetail::memberChosen);
    QSignalSpy notes(screen.get(), &OdysseyDetail::notesRequested);
    QSignalSpy files(screen.get(), &OdysseyDetail::filesRequested);
    Ui::click(*screen, QStringLiteral("memberEdit_") + key(task->localId()));
    Ui::click(*screen, QStringLiteral("memberNotes_") + key(task->localId()));
    Ui::click(*screen, QStringLiteral("memberFiles_") + key(task->localId()));
    Ui::click(*screen, "odysseyNotes");
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen.first().at(0).value<ItemKind>(), ItemKind::task);
    EXPECT_EQ(chosen.first().at(1).toUuid(), task->localId());
    ASSERT_EQ(notes.size(), 2);
    EXPECT_EQ(notes.at(1).at(0).value<ItemKind>(), ItemKind::odyssey);
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(files.first().at(1).toUuid(), task->localId());
}

TEST_F(OdysseyDetailScreen, EditingTheSectionsWritesTheOdyssey)
{
    open();
    Ui::click(*screen, "status_completed");
    Ui::settle();
    EXPECT_EQ(odyssey->status(), QStringLiteral("completed"));
    EXPECT_TRUE(odyssey->completedAt());
    EXPECT_TRUE(odyssey->pending());
}

TEST_F(OdysseyDetailScreen, AClickBetweenTheCardsTakesTheFocusOffTheDescription)
{
    odyssey->setPending(false);
    ASSERT_TRUE(ui.context().save().ok());
    open();
    auto* editor = Ui::find(*screen, "descriptionEditor");
    editor->setFocus();
    Ui::settle();
    ASSERT_TRUE(editor->hasFocus());
    QWidget* content = Ui::find(*screen, "detailPageContent");
    Ui::click(*content, QPoint(4, content->height() - 4));
    Ui::settle();
    EXPECT_FALSE(editor->hasFocus());
    EXPECT_FALSE(ui.theme().descriptionFocused()) << "its glow is off";
    EXPECT_FALSE(odyssey->pending()) << "nothing typed, nothing written";
}

TEST_F(OdysseyDetailScreen, DateCaptionsSayWhatIsLateAndWhenWorkStarted)
{
    odyssey->setDueDate(LocalCalendar::at(now().date(), QTime(0, 0)));
    odyssey->setStartDate(now().addDays(-3));
    ASSERT_TRUE(ui.context().save().ok());
    open();
    const auto caption
        = [this](const char* name) { return Ui::find<QLabel>(*screen, QString::fromLatin1(name)); };
    const auto reddish = [](const QLabel* label) {
        const QColor color = label->palette().color(QPalette::WindowText);
        return color.red() > color.green() && color.red() > color.blue();
    };
    EXPECT_TRUE(reddish(caption("dueDateCaption"))) << "today's midnight has passed: late all day";
    EXPECT_TRUE(caption("startDateCaption")->text().startsWith(u"Started on ")) << "an odyssey under way";

    for (const char* stored : { "Not Started", "not started", "not_started" }) {
        odyssey->setStatus(QString::fromLatin1(stored));
        ASSERT_TRUE(ui.context().save().ok());
        Ui::settle();
        EXPECT_FALSE(caption("startDateCaption")->text().startsWith(u"Started on ")) << stored;
        EXPECT_TRUE(reddish(caption("startDateCaption"))) << stored << ": a past start not begun is late";
    }
}

TEST_F(OdysseyDetailScreen, TheBadgeCountsUnreadNotesAndFollowsTheStore)
{
    auto* note = ui.context().create<LocalOdysseyNote>(QUuid::createUuid(), QStringLiteral("Flat found!"),
        odyssey->localId(), QUuid::createUuid(), QStringLiteral("Inês"), std::nullopt, std::nullopt);
    ASSERT_TRUE(ui.context().save().ok());
    open();
    auto* badge = Ui::find<BadgeButton>(*screen, "odysseyNotes");
    EXPECT_EQ(badge->count(), 1);
    EXPECT_EQ(badge->accessibleName(), "Notes, 1 unread");
    note->setLastSeenAt(now());
    ASSERT_TRUE(ui.context().save().ok());
    Ui::settle();
    EXPECT_EQ(badge->count(), 0);
}

TEST_F(OdysseyDetailScreen, DeletingAsksFirstThenReleasesTheMembers)
{
    open();
    QSignalSpy dismissed(screen.get(), &OdysseyDetail::dismissRequested);
    ui.prompter.answerConfirm(false);
    Ui::click(*screen, "odysseyDelete");
    Ui::settle();
    EXPECT_FALSE(odyssey->deletedAt()) << "cancelling changes nothing";
    EXPECT_TRUE(dismissed.isEmpty());

    ui.prompter.answerConfirm(true);
    Ui::click(*screen, "odysseyDelete");
    Ui::settle();
    EXPECT_EQ(ui.prompter.askedTitles(), (QStringList { "Delete Odyssey?", "Delete Odyssey?" }));
    EXPECT_TRUE(odyssey->deletedAt());
    EXPECT_EQ(dismissed.size(), 1);
    for (const LocalGoal* goal : StoreRows::fetchAll<LocalGoal>(ui.context()))
        EXPECT_FALSE(goal->odysseyId());
}

TEST_F(OdysseyDetailScreen, APartnerIsOfferedNoDelete)
{
    odyssey->setIsShared(true);
    odyssey->setOdysseyOwnerId(QUuid::createUuid());
    odyssey->setPartnerRole(QStringLiteral("participant"));
    ASSERT_TRUE(ui.context().save().ok());
    open();
    EXPECT_FALSE(Ui::find(*screen, "odysseyDelete")->isVisible());
}

TEST_F(OdysseyDetailScreen, TheAccountMenuSwitchesTheLooksAndAsksToSignOut)
{
    open();
    QSignalSpy preferences(screen.get(), &OdysseyDetail::preferencesRequested);
    QMenu* menu = Ui::find<QToolButton>(*screen, "odysseyAccount")->menu();
    const auto entry = [menu](const QString& text) -> QAction* {
        Q_EMIT menu->aboutToShow();
        for (QAction* action : menu->actions())
            if (action->text() == text)
                return action;
        return nullptr;
    };
    ASSERT_TRUE(entry("Liquid Glass"));
    EXPECT_TRUE(entry("Liquid Glass")->isChecked()) << "on while unset";
    entry("Liquid Glass")->trigger();
    EXPECT_FALSE(ui.defaults().boolean(QStringLiteral("liquidGlassEnabled"), true));
    entry("Settings")->trigger();
    EXPECT_EQ(preferences.size(), 1);

    ui.defaults().set(QStringLiteral("isSigningOut"), true);
    EXPECT_FALSE(entry("Sign Out"));
    ASSERT_TRUE(entry("Signing Out..."));
    EXPECT_FALSE(entry("Signing Out...")->isEnabled());
}

} // namespace
