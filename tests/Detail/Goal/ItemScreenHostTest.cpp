#include "Detail/Support/ShownSections.h"
#include "Support/UiTest.h"

#include "Veyrune/Detail/Sections/DescriptionSection.h"
#include "Veyrune/Detail/Sections/DetailPage.h"
#include "Veyrune/Detail/Sections/DetailScreenHost.h"
#include "Veyrune/Detail/Sections/LevelSection.h"
#include "Veyrune/Detail/Sections/StatusSection.h"
#include "Veyrune/Detail/State/ItemDetailState.h"
#include "Veyrune/Models/LocalOdyssey.h"
#include "Veyrune/Models/LocalOdysseyItem.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Theme/State/ThemeManager.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QAccessible>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QToolButton>

// The shape another kind's screen is made of, with a task: its state over
// the task's family, the host with a few of the task's sections in its
// list's order, and what every kind shares (the title, the odyssey menu,
// the status handler's completion).
namespace {

class TaskState : public ItemDetailState
{
public:
    TaskState(AppEnvironment& env, QUuid id)
        : ItemDetailState(env, ItemKind::task, id, partsOf<ItemFamily<ItemKind::task>>(env, id, nullptr))
    {
        load();
    }
    int completions = 0;

protected:
    void statusCompleted() override { ++completions; }
};

class TaskScreen : public DetailScreenHost
{
public:
    TaskScreen(AppEnvironment& env, QUuid id)
        : DetailScreenHost(env, std::make_unique<TaskState>(env, id))
    {
        namespace Name = DetailSections::Name;
        auto& state = static_cast<TaskState&>(itemState());
        ThemeManager& theme = env.theme;
        // Given out of order: the page keeps the task list's order.
        page().build({
            { Name::priority,
                [&](const SectionInfo& info) { return new LevelSection(info, state.priority(), theme); } },
            { Name::status,
                [&](const SectionInfo& info) {
                    return new StatusSection(info, state, state.status(), theme);
                } },
            { Name::description,
                [&](const SectionInfo& info) {
                    return new DescriptionSection(info, state.description(), theme);
                } },
        });
        refreshToolbar();
    }
    TaskState& state() { return static_cast<TaskState&>(itemState()); }
};

class ItemScreenHost : public UiTest
{
protected:
    ItemScreenHost()
        : task(ui.context().create<LocalTask>(QUuid::createUuid(), QString(), std::nullopt))
    {
        task->setPending(false);
        EXPECT_TRUE(ui.context().save().ok());
        screen = std::make_unique<TaskScreen>(ui.env(), task->localId());
        screen->resize(700, 900);
        Ui::show(*screen);
        Ui::settle();
    }

    LocalTask* task;
    std::unique_ptr<TaskScreen> screen;
};

TEST_F(ItemScreenHost, AnotherKindsScreenIsTheHostWithItsOwnListAndWords)
{
    EXPECT_EQ(Ui::find<QLabel>(*screen, "taskTitle")->text(), "Untitled Task");
    EXPECT_EQ(shownSectionNames(*screen), (QStringList { "Description", "Status", "Priority" }));
    EXPECT_FALSE(task->pending()) << "opening writes nothing";

    ui.defaults().set(QStringLiteral("profile.showTaskPriority"), false);
    Ui::settle();
    EXPECT_FALSE(Ui::find(*screen, "prioritySection")->isVisible());

    screen->state().saveTitle(QStringLiteral("File the taxes"));
    Ui::settle();
    EXPECT_EQ(Ui::find<QLabel>(*screen, "taskTitle")->text(), "File the taxes");
}

TEST_F(ItemScreenHost, TheTaskJoinsAnOdysseyAsATaskAndCompletesThroughTheSharedHandler)
{
    auto* odyssey
        = ui.context().create<LocalOdyssey>(QUuid::createUuid(), QStringLiteral("Move out"), std::nullopt);
    ASSERT_TRUE(ui.context().save().ok());
    TaskState& state = screen->state();
    ASSERT_EQ(state.availableOdysseys().size(), 1);
    state.addToOdyssey(odyssey->localId());
    EXPECT_EQ(task->odysseyId(), odyssey->localId());
    const auto members = ui.context().fetch<LocalOdysseyItem>().value();
    ASSERT_EQ(members.size(), 1);
    EXPECT_EQ(members.first()->itemType(), "task");
    state.removeFromOdyssey();
    EXPECT_FALSE(task->odysseyId());
    EXPECT_EQ(ui.context().fetchCount<LocalOdysseyItem>().value(), 0);

    Ui::click(*screen, "status_done");
    Ui::settle();
    EXPECT_EQ(task->status(), "done");
    EXPECT_EQ(state.completions, 1);
}

// The odyssey menu as it opens: the open odysseys to join, or a quiet note
// when there is none; once in one, a caption naming it over the way out, and
// the way out alone when the odyssey is not in the store.
TEST_F(ItemScreenHost, TheOdysseyMenuOffersWhatTheItemCanDo)
{
    QMenu* menu = Ui::find<QToolButton>(*screen, "odysseyMenu")->menu();
    const auto opened = [&] {
        Q_EMIT menu->aboutToShow();
        QStringList shown;
        for (const QAction* action : menu->actions())
            shown.append((action->isSeparator() ? QStringLiteral("section ") : QString()) + action->text()
                + (action->isEnabled() ? QString() : QStringLiteral(" (off)")));
        return shown;
    };
    const QFont caption = TextStyle::font(TextStyle::Size::Caption, menu->font());
    const auto inCaption = [&](const QString& text) {
        for (const QAction* action : menu->actions())
            if (action->text() == text)
                return action->font().resolve(menu->font()).pointSizeF() == caption.pointSizeF();
        return false;
    };

    EXPECT_EQ(opened(), QStringList { "No odysseys available (off)" });
    EXPECT_TRUE(inCaption("No odysseys available"));

    auto* open
        = ui.context().create<LocalOdyssey>(QUuid::createUuid(), QStringLiteral("Move out"), std::nullopt);
    open->setStatus(QStringLiteral("In_Progress"));
    ui.context()
        .create<LocalOdyssey>(QUuid::createUuid(), QStringLiteral("Done already"), std::nullopt)
        ->setStatus(QStringLiteral("completed"));
    ui.context()
        .create<LocalOdyssey>(QUuid::createUuid(), QStringLiteral("Thrown away"), std::nullopt)
        ->setDeletedAt(QDateTime::currentDateTimeUtc());
    ASSERT_TRUE(ui.context().save().ok());
    EXPECT_EQ(opened(), QStringList { "Move out" });

    menu->actions().first()->trigger();
    Ui::settle();
    EXPECT_EQ(task->odysseyId(), open->localId());
    EXPECT_EQ(opened(), (QStringList { "section In: Move out", "Remove from Odyssey" }));
    EXPECT_TRUE(inCaption("In: Move out"));

    ui.context().remove(open);
    ASSERT_TRUE(ui.context().save().ok());
    EXPECT_EQ(opened(), QStringList { "Remove from Odyssey" }) << "no caption for an odyssey not here";
    menu->actions().first()->trigger();
    Ui::settle();
    EXPECT_FALSE(task->odysseyId());
}

// An odyssey's title, perhaps another user's, shows as it reads: an "&" in it is a letter, not a
// mnemonic, both on the choice to join (as a screen reader reads it) and on the caption once in it
// (captions are drawn as they stand).
TEST_F(ItemScreenHost, TheOdysseyMenuShowsTitlesAsTheyRead)
{
    auto* odyssey
        = ui.context().create<LocalOdyssey>(QUuid::createUuid(), QStringLiteral("Rock & Roll"), std::nullopt);
    odyssey->setStatus(QStringLiteral("In_Progress"));
    ASSERT_TRUE(ui.context().save().ok());
    QMenu* menu = Ui::find<QToolButton>(*screen, "odysseyMenu")->menu();
    Q_EMIT menu->aboutToShow();
    ASSERT_EQ(menu->actions().size(), 1);
    QAccessibleInterface* entries = QAccessible::queryAccessibleInterface(menu);
    ASSERT_NE(entries, nullptr);
    EXPECT_EQ(entries->child(0)->text(QAccessible::Name), "Rock & Roll");

    menu->actions().first()->trigger();
    Ui::settle();
    Q_EMIT menu->aboutToShow();
    ASSERT_TRUE(menu->actions().first()->isSeparator());
    EXPECT_EQ(menu->actions().first()->text(), "In: Rock & Roll");
}

// Level 2's dot is white: in both schemes a ring sets it apart from the page
// and from level 1, with the glow off so that only the ring can darken the
// dot's edge.
TEST_F(ItemScreenHost, LevelTwoWearsARingInEveryScheme)
{
    ui.env().theme.setInFocusEnabled(false, ThemeManager::Write::PublishOnly);
    Ui::pressKey(*screen, "prioritySlider", Qt::Key_Home);
    Ui::pressKey(*screen, "prioritySlider", Qt::Key_Right);
    Ui::settle();
    ASSERT_EQ(task->priority(), 2);
    const struct
    {
        const char* name;
        ColorScheme scheme;
    } schemes[] { { "light", ColorScheme::Light }, { "dark", ColorScheme::Dark } };
    for (const auto& scheme : schemes) {
        SCOPED_TRACE(scheme.name);
        UiEnvironment::useColorScheme(scheme.scheme);
        Ui::settle();
        QWidget* dot = Ui::find(*screen, "priorityDot");
        QPixmap shot(dot->size());
        shot.fill(dot->palette().color(QPalette::Window));
        dot->render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
        const QImage image = shot.toImage();
        const QPoint centre(dot->width() / 2, dot->height() / 2);
        // The dot is 10 across, centred: its left edge is 5 points from the centre.
        const QPoint edge(centre.x() - 5, centre.y());
        EXPECT_LT(image.pixelColor(edge).lightness() + 20, image.pixelColor(centre).lightness())
            << "the white dot's edge is as light as its middle: no ring";
    }
    UiEnvironment::useColorScheme(ColorScheme::Light);
}

} // namespace

// The title and the toolbar's buttons line up with the cards under them, in
// a narrow pane and in a wide one where the cards keep their reading width.
TEST_F(ItemScreenHost, TheTitleAndItsButtonsLineUpWithTheCards)
{
    for (const int width : { 700, 1400 }) {
        screen->resize(width, 900);
        Ui::settle();
        const QList<DetailSection*> shown = screen->page().shownSections();
        ASSERT_FALSE(shown.isEmpty());
        const QRect card(shown.first()->mapTo(screen.get(), QPoint()), shown.first()->size());
        auto* title = Ui::find<QLabel>(*screen, QStringLiteral("taskTitle"));
        EXPECT_EQ(title->mapTo(screen.get(), QPoint()).x(), card.left()) << width;
        auto* editTitle = Ui::find<QWidget>(*screen, QStringLiteral("editTitle"));
        QWidget* last = editTitle;
        for (QWidget* button : screen->findChildren<QWidget*>())
            if (button->isVisible() && button->parentWidget() == editTitle->parentWidget()
                && button->y() == editTitle->y() && button->x() > last->x())
                last = button;
        const int right = last->mapTo(screen.get(), QPoint(last->width(), 0)).x();
        EXPECT_EQ(right, card.right() + 1) << width << " (" << last->objectName().toStdString() << ")";
    }
}
