#include "CalendarScreenTest.h"

#include "Veyrune/Theme/AccordionSection.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QAbstractButton>
#include <QLayout>

// The filter panel beside the calendar, driven like a user.
namespace {

TEST_F(CalendarScreenTest, TheFilterPanelHidesKindsAndCategoriesAtOnce)
{
    auto* work = ui.context().create<LocalCategory>(
        QUuid::createUuid(), QStringLiteral("Work"), QStringLiteral("#FF0000"), std::nullopt);
    open(CalendarViewMode::day);
    fixture.review->setCategoryId(work->localId());
    ASSERT_TRUE(ui.context().save().ok());
    ASSERT_TRUE(Ui::waitUntil([&] {
        return bool(block(QStringLiteral("Design review"))
            && block(QStringLiteral("Design review"))->item.color() == QColor(Qt::red));
    }));
    CalendarFilterPanel panel(window);
    Ui::show(panel);
    Ui::settle();

    Ui::find<QCheckBox>(panel, QStringLiteral("entityType:Task"))->click();
    ASSERT_TRUE(Ui::waitUntil([&] { return !block(QStringLiteral("Design review")); }));
    EXPECT_TRUE(block(QStringLiteral("Dentist")));
    Ui::find<QCheckBox>(panel, QStringLiteral("entityType:Task"))->click();
    ASSERT_TRUE(Ui::waitUntil([&] { return bool(block(QStringLiteral("Design review"))); }));

    QCheckBox* workBox = nullptr;
    for (QCheckBox* box : panel.findChildren<QCheckBox*>())
        if (box->text() == u"Work")
            workBox = box;
    ASSERT_TRUE(workBox);
    // Categories hold what is switched off: a shown category is ticked.
    EXPECT_TRUE(workBox->isChecked());
    workBox->click();
    EXPECT_TRUE(window.calendarFilters().selectedCategoryIds().contains(work->localId()));
    ASSERT_TRUE(Ui::waitUntil([&] { return !block(QStringLiteral("Design review")); }));
    EXPECT_TRUE(block(QStringLiteral("Sleep")));
}

// The panel counts what the calendar hides and shows everything again; the
// kinds' and categories' colour wells store what is picked.
TEST_F(CalendarScreenTest, TheFilterPanelCountsWhatIsHiddenAndStoresPickedColours)
{
    auto* work = ui.context().create<LocalCategory>(
        QUuid::createUuid(), QStringLiteral("Work"), QStringLiteral("#FF0000"), std::nullopt);
    ASSERT_TRUE(ui.context().save().ok());
    open(CalendarViewMode::day);
    CalendarFilterPanel panel(window);
    Ui::show(panel);
    Ui::settle();
    const auto count = [&] { return Ui::find<QLabel>(panel, QStringLiteral("calendarFilterCount")); };
    const auto clearAll
        = [&] { return Ui::find<QPushButton>(panel, QStringLiteral("calendarClearAllFilters")); };
    EXPECT_FALSE(count()->isVisible());
    EXPECT_FALSE(clearAll()->isVisible());
    QStringList texts;
    for (const QLabel* label : panel.findChildren<QLabel*>())
        texts.append(label->text());
    EXPECT_TRUE(texts.contains(QStringLiteral("No tags")));

    Ui::click(panel, QStringLiteral("entityTypes:deselectAll"));
    EXPECT_TRUE(window.calendarFilters().selectedEntityTypes().isEmpty());
    EXPECT_FALSE(Ui::find<QCheckBox>(panel, QStringLiteral("entityType:Goal"))->isChecked());
    Ui::click(panel, QStringLiteral("categories:deselectAll"));
    EXPECT_EQ(count()->text(), "8");
    EXPECT_TRUE(clearAll()->isVisible());
    // The count in the caption's semibold, 8 beside it and 4 above and below.
    const QFont caption = TextStyle::font(TextStyle::Size::Caption, QFont::DemiBold, panel.font());
    EXPECT_EQ(count()->font().pointSizeF(), caption.pointSizeF());
    EXPECT_EQ(count()->font().weight(), QFont::DemiBold);
    const QSize words = QFontMetrics(caption).size(Qt::TextSingleLine, count()->text());
    EXPECT_EQ(count()->sizeHint(), words + QSize(16, 8));
    // The badge wears the theme's colour: the desktop's accent for classic, then the theme's own.
    const auto badge
        = [&] { return Ui::find<TintedChip>(panel, QStringLiteral("calendarFilterCount"))->hue(); };
    EXPECT_EQ(badge(), panel.palette().color(QPalette::Highlight));
    for (const auto& [theme, hue] : { std::pair { VeyruneTheme::Dark, "purple" },
             std::pair { VeyruneTheme::Ocean, "teal" }, std::pair { VeyruneTheme::Forest, "green" } }) {
        ui.theme().setTheme(theme, ThemeManager::Write::PublishOnly);
        EXPECT_EQ(badge(), ColorNames::colorFromName(QString::fromLatin1(hue))) << hue;
    }
    ASSERT_TRUE(Ui::waitUntil([&] { return !block(QStringLiteral("Design review")); }));

    Ui::click(panel, QStringLiteral("calendarClearAllFilters"));
    EXPECT_EQ(window.calendarFilters().activeFilterCount(), 0);
    EXPECT_TRUE(Ui::find<QCheckBox>(panel, QStringLiteral("entityType:Goal"))->isChecked());
    EXPECT_FALSE(count()->isVisible());
    ASSERT_TRUE(Ui::waitUntil([&] { return bool(block(QStringLiteral("Design review"))); }));

    ui.prompter.answerColor(QColor(0x12, 0x34, 0x56));
    Ui::click(panel, QStringLiteral("entityTypeColor:Task"));
    auto kinds = ui.context().fetch<LocalEntityTypeColor>();
    ASSERT_TRUE(kinds.ok());
    ASSERT_EQ(kinds.value().size(), 1);
    EXPECT_EQ(kinds.value()[0]->entityType(), "task");
    EXPECT_EQ(kinds.value()[0]->colorHex(), "#123456");
    EXPECT_TRUE(kinds.value()[0]->pending());
    ui.prompter.answerColor(std::nullopt);
    ColorWell* workWell = nullptr;
    for (ColorWell* well : panel.findChildren<ColorWell*>())
        if (well->accessibleName() == u"Work Color")
            workWell = well;
    ASSERT_TRUE(workWell);
    workWell->click();
    EXPECT_EQ(work->colorHex(), "#FF0000") << "a cancelled choice writes nothing";
    ui.prompter.answerColor(QColor(0x00, 0x80, 0x00));
    workWell->click();
    EXPECT_EQ(work->colorHex(), "#008000");
    EXPECT_FALSE(ui.context().hasChanges());
}

// Each section folds at once from its header, its rows 12 under it, and the
// panel remembers the fold.
TEST_F(CalendarScreenTest, TheFilterSectionsFoldAtOnceAndRememberIt)
{
    open(CalendarViewMode::day);
    CalendarFilterPanel panel(window);
    Ui::show(panel);
    Ui::settle();
    for (const QString& key : { QStringLiteral("calendar.filter.displayOptionsExpanded"),
             QStringLiteral("calendar.filter.entityTypesExpanded"),
             QStringLiteral("calendar.filter.tagsExpanded") }) {
        SCOPED_TRACE(key.toStdString());
        auto* section = Ui::find<AccordionSection>(panel, key);
        auto* header = Ui::find<QAbstractButton>(*section, QStringLiteral("accordionHeader"));
        QWidget* content = section->layout()->itemAt(1)->widget();
        ASSERT_TRUE(content->isVisible());
        EXPECT_EQ(content->geometry().top() - header->geometry().bottom() - 1, 12);
        const QMargins inset = content->layout()->contentsMargins();
        EXPECT_EQ(inset.top(), 0) << "the first row stands the 12 under the header, no more";
        EXPECT_EQ(inset.bottom(), 0) << "the last row stands the panel's 20 above the next line, no more";
        header->click();
        EXPECT_FALSE(content->isVisible());
        EXPECT_FALSE(window.settings().calendarOption(key));
        header->click();
        EXPECT_TRUE(content->isVisible());
        EXPECT_TRUE(window.settings().calendarOption(key));
    }
}

// The second habit switch belongs to spreading: hidden while it is off, its value kept.
TEST_F(CalendarScreenTest, AvoidingConflictsShowsOnlyWhileHabitsAreSpread)
{
    open(CalendarViewMode::day);
    CalendarFilterPanel panel(window);
    Ui::show(panel);
    Ui::settle();
    auto* spread = Ui::find<QCheckBox>(panel, QStringLiteral("calendar.spreadHabitOccurrences"));
    auto* avoid = Ui::find<QCheckBox>(panel, QStringLiteral("calendar.habitAvoidConflicts"));
    EXPECT_FALSE(avoid->isVisible());
    spread->click();
    EXPECT_TRUE(avoid->isVisible());
    avoid->click();
    spread->click();
    EXPECT_FALSE(avoid->isVisible());
    EXPECT_TRUE(window.settings().calendarOption(QStringLiteral("calendar.habitAvoidConflicts")));
}

} // namespace
