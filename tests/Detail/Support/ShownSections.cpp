#include "ShownSections.h"

#include "Support/UiEnvironment.h"
#include "Support/WidgetDriver.h"

#include "Veyrune/Detail/Sections/DescriptionSection.h"
#include "Veyrune/Detail/Sections/DetailScreenHost.h"
#include "Veyrune/Detail/Sections/Popover.h"
#include "Veyrune/Detail/State/DetailSections.h"
#include "Veyrune/Theme/SectionLook.h"
#include "Veyrune/Theme/State/ThemeManager.h"
#include "Veyrune/Theme/ToggleChip.h"

#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QString>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>

QStringList shownSectionNames(DetailScreenHost& screen)
{
    QStringList names;
    for (const DetailSection* section : screen.page().shownSections())
        names.append(section->key().name());
    return names;
}

void expectFirstCardsTogether(DetailScreenHost& screen)
{
    const QStringList& together = DetailSections::firstCards();
    const QList<DetailSection*> shown = screen.page().shownSections();
    for (qsizetype i = 1; i < shown.size(); ++i) {
        const QString above = shown[i - 1]->key().name();
        const QString below = shown[i]->key().name();
        SCOPED_TRACE((above + QStringLiteral(" to ") + below).toStdString());
        const int bottom = shown[i - 1]->mapTo(&screen, QPoint(0, shown[i - 1]->height())).y();
        const int top = shown[i]->mapTo(&screen, QPoint(0, 0)).y();
        EXPECT_EQ(top - bottom, together.contains(above) && together.contains(below) ? 12 : 16);
    }
    EXPECT_EQ(Ui::find(screen, "detailPageContent")->layout()->contentsMargins().bottom(), 100);
}

void expectDescriptionClearUntilFocused(UiEnvironment& ui, const std::function<DetailScreenHost&()>& open)
{
    UiEnvironment::useColorScheme(ColorScheme::Dark);
    ui.theme().setInFocusEnabled(false, ThemeManager::Write::PublishOnly);
    DetailScreenHost& screen = open();
    auto* box = Ui::find<DescriptionSection>(screen, "descriptionSection");
    EXPECT_EQ(box->fill().alpha(), 0) << "clear at rest";
    Ui::find(screen, "descriptionEditor")->setFocus();
    const QColor focused = SectionLook::focusBackdrop(ui.theme().focusBackgroundOpacity());
    EXPECT_TRUE(Ui::waitUntil([&] { return box->fill() == focused; }))
        << box->fill().name(QColor::HexArgb).toStdString() << ": darker without the effects too";
    EXPECT_FALSE(box->showsHalo());
    ui.theme().setInFocusEnabled(true, ThemeManager::Write::PublishOnly);
    EXPECT_TRUE(Ui::waitUntil([&] { return box->showsHalo(); }));
    UiEnvironment::useColorScheme(ColorScheme::Light);
}

void expectPillsBesideTitle(DetailScreenHost& screen, const char* section, int spacing)
{
    SCOPED_TRACE(section);
    QWidget* card = Ui::find(screen, section);
    const QLabel* title = nullptr;
    for (const QLabel* label : card->findChildren<QLabel*>())
        if (label->text() == card->accessibleName())
            title = label;
    ASSERT_NE(title, nullptr);
    QList<ToggleChip*> pills = card->findChildren<ToggleChip*>();
    ASSERT_GE(pills.size(), 2);
    std::ranges::sort(pills, {}, [](const ToggleChip* pill) { return pill->x(); });
    EXPECT_EQ(pills.first()->x() - (title->geometry().right() + 1), 12)
        << "the pills start 12 right of the title";
    for (qsizetype i = 1; i < pills.size(); ++i)
        EXPECT_EQ(pills[i]->x() - (pills[i - 1]->geometry().right() + 1), spacing);
    EXPECT_EQ(pills.first()->geometry().center().y(), title->geometry().center().y());
    EXPECT_GT(card->contentsRect().right() - card->layout()->contentsMargins().right()
            - pills.last()->geometry().right(),
        12)
        << "the free room stands after the pills";
}

QStringList offeredCategoryColours(DetailScreenHost& screen)
{
    Ui::click(screen, "newCategoryColor");
    QStringList offered;
    for (const QToolButton* swatch : Ui::find(screen, "newCategoryColors")->findChildren<QToolButton*>())
        if (swatch->objectName().startsWith(u"swatch_"))
            offered.append(swatch->objectName().mid(7));
    return offered;
}

CategoryTrashes categoryTrashesOnceLinked(DetailScreenHost& screen, const QString& category)
{
    Ui::click(screen, "categoryMenuButton");
    Ui::click(screen, QStringLiteral("assign_") + category);
    Ui::settle();
    Ui::click(screen, "categoryMenuButton");
    Ui::settle();
    CategoryTrashes trashes;
    // The linked list stands above the list of every category; its trash
    // takes the category off the item where the screen unlinks from there.
    QList<QToolButton*> found = screen.findChildren<QToolButton*>(QStringLiteral("delete_") + category)
        + screen.findChildren<QToolButton*>(QStringLiteral("unlink_") + category);
    found.removeIf([](const QToolButton* trash) { return !trash->isVisible(); });
    if (found.size() != 2)
        return trashes;
    std::sort(found.begin(), found.end(), [&](const QToolButton* a, const QToolButton* b) {
        return a->mapTo(a->window(), QPoint()).y() < b->mapTo(b->window(), QPoint()).y();
    });
    trashes.linked = found[0]->iconSize().height();
    trashes.catalogue = found[1]->iconSize().height();
    return trashes;
}

QStringList namedCategoryColours()
{
    return { "red", "orange", "yellow", "green", "mint", "teal", "cyan", "blue", "indigo", "purple", "pink",
        "brown", "gray" };
}

void expectCategoryColoursRoom(DetailScreenHost& screen, const QMargins& margins)
{
    // The button in the middle of its screen, where the popover has room to stand centred on it.
    const QWidget* button = Ui::find(screen, "newCategoryColor");
    const int middle = screen.screen()->availableGeometry().center().x();
    screen.window()->move(
        screen.window()->pos() + QPoint(middle - button->mapToGlobal(button->rect().center()).x(), 0));
    Ui::settle();
    Ui::click(screen, "newCategoryColor");
    auto* colours = Ui::find<Popover>(screen, "newCategoryColors");
    ASSERT_TRUE(Ui::waitUntil([&] { return colours->isVisible(); }));
    EXPECT_EQ(colours->content()->contentsMargins(), margins);
    EXPECT_EQ(colours->content()->spacing(), 12);
    EXPECT_GE(colours->minimumWidth(), 240);
    EXPECT_TRUE(Ui::find(*colours, "swatch_gray")->isVisible());
    EXPECT_NEAR(colours->geometry().center().x(), button->mapToGlobal(button->rect().center()).x(), 1)
        << "centred under its button";
    colours->hide();
}

void expectPeopleFoundRoom(const Popover& popover, const QMargins& margins)
{
    EXPECT_EQ(popover.minimumWidth(), 260);
    EXPECT_EQ(popover.maximumWidth(), 260);
    EXPECT_EQ(popover.content()->contentsMargins(), margins);
    ASSERT_GT(popover.content()->count(), 0);
    const QLayout* people = popover.content()->itemAt(0)->layout();
    ASSERT_NE(people, nullptr);
    EXPECT_EQ(people->spacing(), 8);
}

QPushButton* searchedPerson(DetailScreenHost& screen, const char* query, const QString& name)
{
    Ui::typeInto(screen, "inviteField", query);
    Ui::click(screen, "inviteSearchButton");
    const QString row = QStringLiteral("found_") + name;
    const bool shown = Ui::waitUntil([&] {
        const QWidget* found = screen.findChild<QWidget*>(row);
        return found && found->isVisible();
    });
    return shown ? screen.findChild<QPushButton*>(row) : nullptr;
}
