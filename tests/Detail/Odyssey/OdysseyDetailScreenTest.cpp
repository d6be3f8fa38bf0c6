#include "Detail/Support/MemoryPartners.h"
#include "Detail/Support/PaintedListDriver.h"
#include "Detail/Support/ShownSections.h"
#include "OdysseyFixture.h"

#include "Support/UiEnvironment.h"
#include "Support/UiTest.h"

#include "Veyrune/Detail/Odyssey/MemberCardDelegate.h"
#include "Veyrune/Detail/Odyssey/OdysseyDetail.h"
#include "Veyrune/Detail/Odyssey/State/OdysseyDetailState.h"
#include "Veyrune/Detail/Sections/DescriptionSection.h"
#include "Veyrune/Detail/Sections/DetailPage.h"
#include "Veyrune/Detail/Sections/DetailSection.h"
#include "Veyrune/Detail/Sections/FocusEntryRow.h"
#include "Veyrune/Detail/Sections/Popover.h"
#include "Veyrune/Models/LocalAppointment.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalOdyssey.h"
#include "Veyrune/Models/LocalOdysseyNote.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Platform/Foundation/DateStyle.h"
#include "Veyrune/Platform/Foundation/LocalCalendar.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Sync/Engine/StoreRows.h"
#include "Veyrune/Theme/BadgeButton.h"
#include "Veyrune/Theme/BusyRing.h"
#include "Veyrune/Theme/CachedProfilePictureView.h"
#include "Veyrune/Theme/GlowPainter.h"
#include "Veyrune/Theme/MenuChip.h"
#include "Veyrune/Theme/PaintedListView.h"
#include "Veyrune/Theme/PaintedMarks.h"
#include "Veyrune/Theme/PrioritySliderView.h"
#include "Veyrune/Theme/SectionLook.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/State/ThemeColors.h"
#include "Veyrune/Theme/State/ThemeManager.h"
#include "Veyrune/Theme/State/VeyruneTheme.h"
#include "Veyrune/Theme/StatusSelectionGlow.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextStyle.h"
#include "Veyrune/Theme/ToggleChip.h"
#include "Veyrune/Theme/VeyruneStyle.h"

#include <QAccessible>
#include <QApplication>
#include <QCalendarWidget>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QWidgetAction>

#include <algorithm>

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

    PaintedListView& members() const
    {
        return *Ui::find<PaintedListView>(*screen, QStringLiteral("memberList"));
    }
    QStringList cardTitles() const
    {
        return PaintedListDriver::rowNames(*screen, QStringLiteral("memberList"));
    }
    // What a card shows and offers, as the accessibility bus reads it.
    QStringList cardParts(const QString& title) const
    {
        return PaintedListDriver::partNames(*screen, QStringLiteral("memberList"), title);
    }
    QString cardState(const QString& title) const
    {
        return PaintedListDriver::description(*screen, QStringLiteral("memberList"), title);
    }
    void press(const QString& title, const QString& control) const
    {
        PaintedListDriver::click(*screen, QStringLiteral("memberList"), title, control);
    }
    // A card's header opens and closes it; it is named by the member's title.
    void toggle(const QString& title) const { press(title, title); }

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

// The box round what differs from `area`'s corner, the ground there; none for a bare area.
QRect inkIn(const QImage& shown, const QRect& area)
{
    const int ground = qGray(shown.pixel(area.topLeft()));
    QRect ink;
    for (int x = area.left(); x <= area.right(); ++x)
        for (int y = area.top(); y <= area.bottom(); ++y)
            if (std::abs(qGray(shown.pixel(x, y)) - ground) > 24)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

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
    EXPECT_FALSE(Ui::find(*screen, "rolePermissions")->isVisible())
        << "the contributors card ends at its invitation row";
}

// Every card and framed section stands 12 below the one above it, and the
// page keeps 100 under the last.
TEST_F(OdysseyDetailScreen, TheSectionsStandTwelveApartWithRoomBelow)
{
    open();
    const QList<DetailSection*> shown = screen->page().shownSections();
    ASSERT_EQ(shown.size(), 7);
    for (qsizetype i = 1; i < shown.size(); ++i) {
        SCOPED_TRACE(shown[i]->key().name().toStdString());
        const int bottom = shown[i - 1]->mapTo(screen.get(), QPoint(0, shown[i - 1]->height())).y();
        EXPECT_EQ(shown[i]->mapTo(screen.get(), QPoint(0, 0)).y() - bottom, 12);
    }
    EXPECT_EQ(Ui::find(*screen, "detailPageContent")->layout()->contentsMargins().bottom(), 100);
}

// Inside its card each section stands its rows as far from its header as the screen gives it: the
// schedule's cards 12, the description's box 34, the priority's and the dates' rows 8.
TEST_F(OdysseyDetailScreen, EachCardStandsItsRowsAsFarFromItsHeaderAsItsSectionGives)
{
    open();
    const struct
    {
        const char* name;
        int spacing;
    } cards[] = { { "Schedule", 12 }, { "Description", 34 }, { "Priority", 8 }, { "StartDate", 8 },
        { "DueDate", 8 } };
    const QList<DetailSection*> shown = screen->page().shownSections();
    for (const auto& card : cards) {
        SCOPED_TRACE(card.name);
        const auto found = std::ranges::find_if(shown,
            [&](const DetailSection* section) { return section->key().name() == QLatin1String(card.name); });
        ASSERT_NE(found, shown.end());
        EXPECT_EQ((*found)->layout()->spacing(), card.spacing);
    }
}

// The invitation's role chip names the role in the callout size, a step under the body's.
TEST_F(OdysseyDetailScreen, TheRoleChipNamesTheRoleInTheCalloutSize)
{
    open();
    QWidget* role = Ui::findWidget(*screen, "inviteRole");
    EXPECT_EQ(role->font().pointSizeF(), TextStyle::font(TextStyle::Size::Callout).pointSizeF());
}

// The invitation row lies on the cards' faint wash until its field takes the focus, then eases to
// black at the theme's focus opacity (a deeper wash in the light scheme); its words stand 16 in.
TEST_F(OdysseyDetailScreen, TheInvitationRowIsWashedUntilItsFieldHasTheFocus)
{
    ui.theme().setInFocusEnabled(true, ThemeManager::Write::PublishOnly);
    open();
    auto* field = Ui::find<QLineEdit>(*screen, "inviteField");
    EXPECT_EQ(field->textMargins(), QMargins(16, 8, 16, 8));
    const auto* row = qobject_cast<FocusEntryRow*>(field->parentWidget());
    ASSERT_TRUE(row);
    EXPECT_EQ(row->fill(), SectionLook::textTinted(*row, 0.06)) << "the faint wash at rest";
    const QColor focused = SectionLook::textTinted(*row, 0.06 + 0.08 * ui.theme().focusBackgroundOpacity());
    field->setFocus();
    EXPECT_TRUE(Ui::waitUntil([&] { return row->fill() == focused; }))
        << row->fill().name(QColor::HexArgb).toStdString();
}

// With the in-focus effects on, the odyssey's priority glow stands still at its full strength, in the level's
// colour alone under a 6-wide outline blurred 8; its selected status glows by the same recipe.
TEST_F(OdysseyDetailScreen, ThePriorityGlowStandsStillInTheLevelsColour)
{
    ui.theme().setInFocusEnabled(true, ThemeManager::Write::PublishOnly);
    open();
    Ui::settle();
    const auto* slider = Ui::find<PrioritySliderView>(*screen, "prioritySlider");
    ASSERT_GT(slider->glow().opacity(), 0);
    EXPECT_EQ(slider->glow().glowUp, 1) << "no pulse";
    EXPECT_EQ(slider->glow().opacity(), 1);
    const QColor level = slider->glow().color;
    const QList<GlowPainter::Layer> layers
        = GlowPainter::sliderLayers(level, slider->glow().accent, slider->glow().recipe);
    ASSERT_EQ(layers.size(), 5);
    for (const GlowPainter::Layer& layer : layers)
        EXPECT_TRUE(layer.color == level || layer.color == QColor(Qt::white)) << "no touch of the accent";
    EXPECT_EQ(layers[4].strokeWidth, 6);
    EXPECT_EQ(layers[4].radius, 8);
    const auto* status = Ui::find<StatusSelectionGlow>(*screen, "statusSelectionGlow");
    EXPECT_EQ(status->recipe(), slider->glow().recipe);
}

// The description's box lies on the faint wash; while its editor has the focus and the in-focus effects
// are on it eases to black at the theme's focus opacity (in the light scheme, where black would bury the
// words, a deeper wash). Turning the effects off while the editor keeps the focus takes the fill back.
TEST_F(OdysseyDetailScreen, TheDescriptionBoxDarkensWithTheFocusOnlyWhileTheEffectsAreOn)
{
    for (const ColorScheme scheme : { ColorScheme::Light, ColorScheme::Dark }) {
        SCOPED_TRACE(scheme == ColorScheme::Dark ? "dark" : "light");
        UiEnvironment::useColorScheme(scheme);
        ui.theme().setInFocusEnabled(true, ThemeManager::Write::PublishOnly);
        open();
        auto* box = Ui::find<DescriptionSection>(*screen, "descriptionSection");
        const QColor rest = SectionLook::textTinted(*box, 0.06);
        EXPECT_EQ(box->fill(), rest);
        const double opacity = ui.theme().focusBackgroundOpacity();
        const QColor focused = scheme == ColorScheme::Dark
            ? SectionLook::focusBackdrop(opacity)
            : SectionLook::textTinted(*box, 0.05 + 0.06 * opacity);
        const auto shows
            = [&](const QColor& fill) { return Ui::waitUntil([&] { return box->fill() == fill; }); };
        Ui::find(*screen, "descriptionEditor")->setFocus();
        EXPECT_EQ(box->fill(), rest) << "the fill eases in";
        EXPECT_TRUE(shows(focused)) << box->fill().name(QColor::HexArgb).toStdString();
        ui.theme().setInFocusEnabled(false, ThemeManager::Write::PublishOnly);
        EXPECT_TRUE(shows(rest)) << "no dark fill without the effects";
        ui.theme().setInFocusEnabled(true, ThemeManager::Write::PublishOnly);
        EXPECT_TRUE(shows(focused)) << "and it comes back with them";
        Ui::find(*screen, "inviteField")->setFocus();
        EXPECT_TRUE(shows(rest)) << "and goes when the focus leaves";
    }
    UiEnvironment::useColorScheme(ColorScheme::Light);
}

// A card's chevron stands centred in a frame 12 wide, and the kind's symbol 8 after that frame.
TEST_F(OdysseyDetailScreen, ACardsChevronStandsInItsFrameBeforeTheKindsSymbol)
{
    open();
    const QList<PaintedMark> marks = Ui::find<PaintedListView>(*screen, "memberList")->paintedMarks();
    int folds = 0;
    for (qsizetype i = 0; i + 1 < marks.size(); ++i) {
        if (marks[i].name != u"fold")
            continue;
        ++folds;
        const QRect fold = marks[i].rect;
        const QRect symbol = marks[i + 1].rect;
        SCOPED_TRACE(marks[i + 1].name.toStdString());
        const int frameLeft = fold.left() - (12 - fold.width()) / 2;
        EXPECT_EQ(fold.width(), 10);
        EXPECT_EQ(symbol.left() - (frameLeft + 12), 8);
    }
    EXPECT_GT(folds, 1) << "one chevron a card";
}

// A card's title stands 8 after the kind's symbol, and its words are painted from there on.
TEST_F(OdysseyDetailScreen, ACardsTitleStandsEightAfterTheKindsSymbol)
{
    open();
    const QImage shown = Ui::render(*members().viewport());
    const QList<PaintedMark> marks = members().paintedMarks();
    int titles = 0;
    for (qsizetype i = 0; i + 2 < marks.size(); ++i) {
        if (marks[i].name != u"fold")
            continue;
        ++titles;
        const QRect symbol = marks[i + 1].rect;
        const QRect title = marks[i + 2].rect;
        SCOPED_TRACE(marks[i + 2].name.toStdString());
        EXPECT_EQ(title.left() - symbol.right() - 1, 8);
        const QRect between(
            symbol.right() + 1, title.top(), title.left() - symbol.right() - 1, title.height());
        EXPECT_TRUE(inkIn(shown, between.adjusted(1, 0, 0, 0)).isNull()) << "no words before their place";
        EXPECT_FALSE(inkIn(shown, title).isNull());
    }
    EXPECT_GT(titles, 1) << "one title a card";
}

// The edit buttons have round ends: their corners show the page, where a rounded button's edge would run.
TEST_F(OdysseyDetailScreen, ACardsEditButtonIsACapsule)
{
    open();
    const QImage shown = Ui::render(*members().viewport());
    const auto gray = [&](int x, int y) { return qGray(shown.pixel(x, y)); };
    int buttons = 0;
    for (const PaintedMark& mark : members().paintedMarks()) {
        if (!mark.name.startsWith(u"Edit "))
            continue;
        ++buttons;
        SCOPED_TRACE(mark.name.toStdString());
        const QRect edit = mark.rect;
        const int page = gray(edit.left() - 4, edit.top() + 1);
        EXPECT_GT(std::abs(gray(edit.center().x(), edit.top()) - page), 24) << "the edge along the top";
        for (const QPoint corner : { QPoint(3, 1), QPoint(1, 3) })
            EXPECT_LE(std::abs(gray(edit.left() + corner.x(), edit.top() + corner.y()) - page), 24)
                << corner.x() << "," << corner.y() << " in from the top left";
    }
    EXPECT_GT(buttons, 4) << "one a card";
}

// The edit buttons' words are in the theme's colour, and a theme picked while the screen is shown
// tints them anew.
TEST_F(OdysseyDetailScreen, ACardsEditButtonTakesTheThemesColour)
{
    ui.theme().setTheme(VeyruneTheme::Forest, ThemeManager::Write::PublishOnly);
    open();
    const auto expectTinted = [&](VeyruneTheme theme) {
        SCOPED_TRACE(VeyruneThemes::rawValue(theme).toStdString());
        const QColor accent = VeyruneThemes::accentColor(theme, members().palette());
        const QImage shown = Ui::render(*members().viewport());
        int buttons = 0;
        for (const PaintedMark& mark : members().paintedMarks()) {
            if (!mark.name.startsWith(u"Edit "))
                continue;
            ++buttons;
            QColor words = Qt::white;
            for (int x = mark.rect.left() + 4; x < mark.rect.right() - 4; ++x)
                for (int y = mark.rect.top() + 3; y < mark.rect.bottom() - 3; ++y)
                    if (const QColor at = shown.pixelColor(x, y); at.hslSaturation() > words.hslSaturation())
                        words = at;
            EXPECT_NEAR(words.hslHue(), accent.hslHue(), 12) << mark.name.toStdString();
        }
        EXPECT_GT(buttons, 4);
    };
    expectTinted(VeyruneTheme::Forest);
    ui.theme().setTheme(VeyruneTheme::Ocean, ThemeManager::Write::PublishOnly);
    Ui::settle();
    expectTinted(VeyruneTheme::Ocean);
}

// The notes and files symbols are the caption's size, smaller than the toolbar's icons, and are drawn
// as large as they say they are.
TEST_F(OdysseyDetailScreen, ACardsNotesAndFilesSymbolsAreCaptionSized)
{
    open();
    const QImage shown = Ui::render(*members().viewport());
    int symbols = 0;
    for (const PaintedMark& mark : members().paintedMarks()) {
        if (mark.name != u"note.text" && mark.name != u"paperclip")
            continue;
        ++symbols;
        SCOPED_TRACE(mark.name.toStdString());
        EXPECT_EQ(mark.rect.size(), QSize(12, 12));
        const QRect ink = inkIn(shown, mark.rect.adjusted(-3, -3, 3, 3));
        EXPECT_TRUE(mark.rect.contains(ink)) << ink.width() << "x" << ink.height();
        EXPECT_LE(std::max(ink.width(), ink.height()), 12) << ink.width() << "x" << ink.height();
        EXPECT_GE(std::max(ink.width(), ink.height()), 9) << ink.width() << "x" << ink.height();
    }
    EXPECT_GT(symbols, 4) << "a notes and a files symbol a card, a habit's without files";
}

// A person found stands 8 in from the edges of its row, and without a picture shows the person in a
// circle, in the placeholder's quiet ink, as the partner rows do.
TEST_F(OdysseyDetailScreen, APersonFoundIsPaddedAndShowsThePersonInACircleForNoPicture)
{
    open();
    auto* found = searchedPerson(*screen, "berg", QStringLiteral("Jonas Berg"));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->layout()->contentsMargins(), QMargins(8, 8, 8, 8));
    auto* avatar = Ui::find<CachedProfilePictureView>(*found, "avatar_Jonas Berg");
    QImage shown(avatar->size(), QImage::Format_ARGB32_Premultiplied);
    shown.fill(Qt::transparent);
    avatar->render(&shown, QPoint(), QRegion(), QWidget::DrawChildren);
    QImage figure(avatar->size(), QImage::Format_ARGB32_Premultiplied);
    figure.fill(Qt::transparent);
    {
        QPainter painter(&figure);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        CachedProfilePictureView::paintFigure(painter, QRectF(QPointF(), QSizeF(avatar->size())),
            avatar->palette().color(QPalette::PlaceholderText));
    }
    EXPECT_EQ(shown, figure);
}

TEST_F(OdysseyDetailScreen, SwitchedOffSectionsLeaveNoGap)
{
    for (const char* name : { "Schedule", "Description", "Priority", "StartDate", "DueDate" })
        ui.defaults().set(QStringLiteral("profile.showOdyssey") + QString::fromLatin1(name), false);
    open();
    EXPECT_EQ(shownSectionNames(*screen), (QStringList { "Contributors", "Status" }));
}

TEST_F(OdysseyDetailScreen, AnOdysseyNobodySharesSaysItHasNoContributors)
{
    screen = std::make_unique<OdysseyDetail>(ui.env(), odyssey->localId(),
        std::make_unique<MemoryPartners>(PartnerWords::odyssey(), QList<PartnerLink> {}),
        OdysseyFixture::memberPartners());
    screen->resize(860, 1800);
    Ui::show(*screen);
    const auto shows = [&](const char* text) {
        const QList<QLabel*> labels = screen->findChildren<QLabel*>();
        return std::any_of(labels.begin(), labels.end(),
            [text](const QLabel* label) { return label->isVisible() && label->text() == text; });
    };
    ASSERT_TRUE(Ui::waitUntil([&] { return shows("No contributors yet"); }));
    EXPECT_FALSE(shows("No partners yet"));
    // People found are listed at least 300 wide with 12 around them.
    auto* found = Ui::find<Popover>(*screen, "People found");
    EXPECT_EQ(found->minimumWidth(), 300);
    EXPECT_EQ(found->content()->contentsMargins(), QMargins(12, 12, 12, 12));
}

TEST_F(OdysseyDetailScreen, ExpandingEachKindShowsItsDetails)
{
    open();
    const QString goal = "Speak everyday Portuguese";
    const QString visa = "Residence permit interview";
    const QString habit = "Duolingo lesson";
    for (const QString& title : { goal, visa, habit })
        toggle(title);
    const QStringList goalTexts = cardParts(goal);
    EXPECT_TRUE(goalTexts.contains("30 minutes per day")) << goalTexts.join(" | ").toStdString();
    EXPECT_TRUE(goalTexts.contains("Partners:")) << "the partners read on opening";
    EXPECT_TRUE(goalTexts.contains("Inês Duarte"));
    EXPECT_TRUE(goalTexts.contains("Steps:"));
    EXPECT_TRUE(cardParts(visa).contains("Rescheduled"));
    EXPECT_TRUE(cardParts(visa).contains("Attendees:"));
    EXPECT_TRUE(cardParts(habit).contains("Increase by 10% per month"));
    EXPECT_FALSE(cardParts(habit).contains("Partners:"));
    EXPECT_FALSE(cardParts(habit).contains("Files")) << "a habit carries no files";
    const auto rowOf = [&](const QString& title) {
        return PaintedListDriver::row(*screen, QStringLiteral("memberList"), title);
    };
    const QRect goalFiles = members().partRect(rowOf(goal), MemberCardDelegate::files);
    EXPECT_EQ(goalFiles.right() - members().partRect(rowOf(habit), MemberCardDelegate::notes).right(), 8 + 12)
        << "the habit's notes button, then a 12 wide clear space in place of files";
    EXPECT_TRUE(cardParts(visa).contains("Files"));
    EXPECT_EQ(cardState(goal), "Expanded");

    toggle(goal);
    EXPECT_EQ(cardParts(goal), (QStringList { goal, "Edit Goal " + goal, "Notes", "Files" })) << "closed";
    EXPECT_EQ(cardState(goal), "Collapsed");
    EXPECT_TRUE(cardParts(visa).contains("Attendees:")) << "cards open and close on their own";
}

// An open goal card's details stand 32 in from the card's edge; its property
// rows stand 8 apart, each value 8 after a 100 wide label column; a block's
// caption keeps 4 more above it, and under "Partners:" and "Steps:" each
// block's lines follow 4 apart, 6 after their symbols: a person's role right
// under the name, a step's due day 2 under its title.
TEST_F(OdysseyDetailScreen, AnOpenCardsRowsAndListsKeepTheirSpacing)
{
    open();
    const QString goal = "Speak everyday Portuguese";
    toggle(goal);
    ASSERT_TRUE(Ui::waitUntil([&] { return cardParts(goal).contains("Partners:"); }));
    const QModelIndex card = PaintedListDriver::row(*screen, QStringLiteral("memberList"), goal);
    const QList<PaintedRowDelegate::Part> parts = members().partsOf(card);
    const auto rectOf = [&](const char* name) {
        for (const PaintedRowDelegate::Part& part : parts)
            if (part.name == QString::fromUtf8(name))
                return part.rect;
        ADD_FAILURE() << "no " << name;
        return QRect();
    };
    // From the bottom of one to the top of the next.
    const auto gap = [&](const char* above, const char* below) {
        return rectOf(below).top() - rectOf(above).bottom() - 1;
    };
    EXPECT_EQ(gap("Status:", "Priority:"), 8);
    EXPECT_EQ(gap("Priority:", "Start Date:"), 8);
    EXPECT_EQ(gap("Partners:", "Inês Duarte"), 4);
    EXPECT_EQ(gap("Participant", "Sam Okafor"), 4);
    EXPECT_EQ(gap("Steps:", "Done: Finish the A1 course"), 4);
    EXPECT_EQ(rectOf("Status:").left() - members().visualRect(card).left(), 32);
    EXPECT_EQ(rectOf("In Progress").left() - rectOf("Status:").left(), 100 + 8);
    EXPECT_EQ(gap("30 minutes per day", "Partners:"), 8 + 4);
    EXPECT_EQ(gap("Inês Duarte", "Participant"), 0);
    const QRect title = rectOf("Open: Order a coffee without English");
    QRect due;
    for (const PaintedRowDelegate::Part& part : parts)
        if (part.name.startsWith(u"Due: "))
            due = part.rect;
    ASSERT_FALSE(due.isNull());
    EXPECT_EQ(due.top() - title.bottom() - 1, 2);
    EXPECT_EQ(due.left(), title.left());
    QRect personMark;
    for (const PaintedMark& mark : members().marksOf(card))
        if (mark.name == u"person.circle.fill" && personMark.isNull())
            personMark = mark.rect;
    ASSERT_FALSE(personMark.isNull());
    // The mark is the symbol's 12 inside its 14 box.
    EXPECT_EQ(rectOf("Inês Duarte").left() - (personMark.left() - 1), 14 + 6);
}

TEST_F(OdysseyDetailScreen, TheListWorksFromTheKeyboard)
{
    open();
    QSignalSpy chosen(screen.get(), &OdysseyDetail::memberChosen);
    PaintedListView& list = members();
    auto* sort = Ui::find(*screen, "scheduleSort");
    sort->setFocus(Qt::TabFocusReason);
    QTest::keyClick(sort, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), &list) << "the list is the next stop after the sort menu";
    // Where the keyboard stands, as the accessibility bus says it: a card, or one of its buttons.
    const auto focus = [&list] {
        QAccessibleInterface* on = QAccessible::queryAccessibleInterface(&list)->focusChild();
        if (!on)
            return QString();
        return (on->role() == QAccessible::ListItem ? QStringLiteral("card ") : QStringLiteral("button "))
            + on->text(QAccessible::Name);
    };
    EXPECT_EQ(focus(), "card Speak everyday Portuguese");

    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(focus(), "card Shortlist three flats");
    QTest::keyClick(&list, Qt::Key_Right);
    QTest::keyClick(&list, Qt::Key_Right);
    EXPECT_EQ(focus(), "button Edit Task Shortlist three flats");
    QTest::keyClick(&list, Qt::Key_Return);
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen.first().at(1).toUuid(), memberTitled<LocalTask>("Shortlist three flats")->localId());

    QTest::keyClick(&list, Qt::Key_Left);
    QTest::keyClick(&list, Qt::Key_Left);
    EXPECT_EQ(focus(), "card Shortlist three flats");
    QTest::keyClick(&list, Qt::Key_Space);
    Ui::settle();
    EXPECT_EQ(cardState("Shortlist three flats"), "Expanded") << "Space on the card opens it";
    EXPECT_EQ(focus(), "card Shortlist three flats") << "the keyboard stays on the card as it opens";
    for (int press = 0; press < 4; ++press)
        QTest::keyClick(&list, Qt::Key_Right);
    EXPECT_EQ(focus(), "button Files");
    QTest::keyClick(&list, Qt::Key_Return);
    QTest::keyClick(&list, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), &list) << "Tab leaves the list";
}

TEST_F(OdysseyDetailScreen, TheKeyboardsPlaceIsDrawn)
{
    open();
    PaintedListView& list = members();
    const QColor ring = VeyruneStyle::focusRing(list.palette());
    // Whether the ring's colour shows just outside `area` (in the viewport), where a button's face cannot
    // hide it.
    const auto ringed = [&list, &ring](const QRect& area) {
        const QImage picture = Ui::render(*list.viewport());
        const QRect around = area.adjusted(-2, -2, 2, 2);
        for (int x = around.left(); x <= around.right(); ++x)
            for (const int y : { around.top(), around.bottom() })
                if (picture.rect().contains(x, y) && picture.pixelColor(x, y) == ring)
                    return true;
        return false;
    };
    const QModelIndex task = list.model()->index(1, 0);
    list.setFocus(Qt::TabFocusReason);
    QTest::keyClick(&list, Qt::Key_Down);
    QTest::keyClick(&list, Qt::Key_Right);
    QTest::keyClick(&list, Qt::Key_Right);
    Ui::settle();
    EXPECT_TRUE(ringed(list.partRect(task, MemberCardDelegate::edit)))
        << "the edit button holds the keyboard";
    QTest::keyClick(&list, Qt::Key_Left);
    QTest::keyClick(&list, Qt::Key_Left);
    Ui::settle();
    EXPECT_FALSE(ringed(list.partRect(task, MemberCardDelegate::edit)));
    EXPECT_TRUE(ringed(list.visualRect(task).adjusted(2, 2, -2, -2))) << "the card itself holds it";
}

// The schedule's fold chevron and its sort symbol are quiet marks at the
// caption's size, in the secondary ink of either scheme, as the cards' own
// marks under them are, not the title's weight.
TEST_F(OdysseyDetailScreen, TheScheduleHeadersSymbolsAreQuietAndCaptionSized)
{
    for (const ColorScheme scheme : { ColorScheme::Light, ColorScheme::Dark }) {
        SCOPED_TRACE(scheme == ColorScheme::Dark ? "dark" : "light");
        UiEnvironment::useColorScheme(scheme);
        open();
        for (const char* name : { "scheduleFold", "scheduleSort" }) {
            SCOPED_TRACE(name);
            auto* button = Ui::find<QToolButton>(*screen, QString::fromLatin1(name));
            EXPECT_EQ(button->iconSize(), QSize(12, 12));
            const QImage drawn = button->icon().pixmap(button->iconSize()).toImage();
            QColor ink(Qt::transparent);
            for (int y = 0; y < drawn.height(); ++y)
                for (int x = 0; x < drawn.width(); ++x)
                    if (drawn.pixelColor(x, y).alpha() > ink.alpha())
                        ink = drawn.pixelColor(x, y);
            const QColor secondary = TextStyle::color(TextStyle::Color::Secondary, button->palette());
            EXPECT_EQ(ink.rgb(), secondary.rgb());
            EXPECT_NEAR(ink.alpha(), secondary.alpha(), 2);
        }
    }
    UiEnvironment::useColorScheme(ColorScheme::Light);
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
    {
        // The order in use carries a check; every other entry the menu's own sort symbol, in the
        // menu's ink (the button's is the quieter one).
        auto* sort = Ui::find<QToolButton>(*screen, "scheduleSort");
        const auto drawn = [](const QIcon& icon) { return icon.pixmap(16).toImage(); };
        const QImage check = drawn(Symbols::icon(QStringLiteral("checkmark"), sort->palette()));
        const QImage sortSymbol
            = drawn(Symbols::icon(QStringLiteral("arrow.up.arrow.down"), sort->palette()));
        QStringList entries;
        for (QAction* action : sort->menu()->actions()) {
            entries.append(action->text());
            const QImage mark = drawn(action->icon());
            if (action->text() == u"Priority")
                EXPECT_EQ(mark, check);
            else
                EXPECT_EQ(mark, sortSymbol) << action->text().toStdString();
        }
        EXPECT_EQ(entries, (QStringList { "Manual", "Alphabetical", "Priority", "Due Date" }));
    }
    chooseOrder("Alphabetical");
    EXPECT_EQ(cardTitles().first(), "Book the movers");
    for (const LocalTask* task : StoreRows::fetchAll<LocalTask>(ui.context()))
        EXPECT_FALSE(task->pending());

    Ui::click(*screen, "scheduleFold");
    Ui::settle();
    EXPECT_TRUE(cardTitles().isEmpty());
    // The section's title folds and unfolds the list as its chevron does.
    auto* schedule = Ui::find<QWidget>(*screen, "scheduleSection");
    QLabel* title = nullptr;
    for (QLabel* label : schedule->findChildren<QLabel*>())
        if (label->text() == u"Schedule")
            title = label;
    ASSERT_TRUE(title);
    Ui::click(*title, title->rect().center());
    Ui::settle();
    EXPECT_EQ(cardTitles().value(0), "Book the movers") << "the order chosen while folded shows";
    Ui::click(*title, title->rect().center());
    Ui::settle();
    EXPECT_TRUE(cardTitles().isEmpty());
}

TEST_F(OdysseyDetailScreen, AnEmptyOdysseySaysSo)
{
    odyssey = OdysseyFixture::bare(ui.context(), QStringLiteral("Empty"));
    ASSERT_TRUE(ui.context().save().ok());
    open();
    EXPECT_TRUE(Ui::find(*screen, "scheduleEmpty")->isVisible());
    EXPECT_TRUE(cardTitles().isEmpty());
}

TEST_F(OdysseyDetailScreen, ACardsButtonsAskForTheMemberItsNotesAndFiles)
{
    open();
    LocalTask* task = memberTitled<LocalTask>("Shortlist three flats");
    QSignalSpy chosen(screen.get(), &OdysseyDetail::memberChosen);
    QSignalSpy notes(screen.get(), &OdysseyDetail::notesRequested);
    QSignalSpy files(screen.get(), &OdysseyDetail::filesRequested);
    press(task->title(), "Edit Task Shortlist three flats");
    press(task->title(), "Notes");
    press(task->title(), "Files");
    Ui::click(*screen, "odysseyNotes");
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen.first().at(0).value<ItemKind>(), ItemKind::task);
    EXPECT_EQ(chosen.first().at(1).toUuid(), task->localId());
    ASSERT_EQ(notes.size(), 2);
    EXPECT_EQ(notes.first().at(1).toUuid(), task->localId());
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
    // The chosen capsule is filled whole in its colour with white words; a
    // chosen "Not Started" keeps the page's words on its grey.
    auto* complete = Ui::find<ToggleChip>(*screen, "status_completed");
    EXPECT_EQ(complete->fill(), SectionLook::named("green"));
    EXPECT_EQ(complete->textColor(), QColor(Qt::white));
    Ui::click(*screen, "status_not_started");
    Ui::settle();
    auto* notStarted = Ui::find<ToggleChip>(*screen, "status_not_started");
    EXPECT_EQ(notStarted->fill(), SectionLook::named("gray"));
    EXPECT_NE(notStarted->textColor(), QColor(Qt::white));
}

TEST_F(OdysseyDetailScreen, AClickBetweenTheCardsTurnsTheDescriptionsFocusLookOff)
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
    EXPECT_TRUE(editor->hasFocus()) << "the keyboard focus is not moved";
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
    const auto longDate = [](const std::optional<QDateTime>& date) {
        return DateText::format(*date, DateStyle::long_, TimeStyle::none, QLocale());
    };
    EXPECT_TRUE(reddish(caption("dueDateCaption"))) << "today's midnight has passed: late all day";
    EXPECT_EQ(caption("dueDateCaption")->text(), longDate(odyssey->dueDate()));
    EXPECT_TRUE(caption("startDateCaption")->text().startsWith(u"Started on ")) << "an odyssey under way";

    for (const char* stored : { "Not Started", "not started", "not_started" }) {
        odyssey->setStatus(QString::fromLatin1(stored));
        ASSERT_TRUE(ui.context().save().ok());
        Ui::settle();
        EXPECT_EQ(caption("startDateCaption")->text(), longDate(odyssey->startDate())) << stored;
        EXPECT_TRUE(reddish(caption("startDateCaption"))) << stored << ": a past start not begun is late";
    }
    odyssey->setStatus(QStringLiteral("todo"));
    odyssey->setStartedAt(std::nullopt);
    ASSERT_TRUE(ui.context().save().ok());
    Ui::settle();
    EXPECT_EQ(caption("startDateCaption")->text(), longDate(odyssey->startDate()));
    EXPECT_FALSE(reddish(caption("startDateCaption"))) << "any other status is under way, never late";
}

// Each pick is stored and the popover stays for the next; only Clear closes it.
TEST_F(OdysseyDetailScreen, DatePopoversStayOpenUntilClear)
{
    open();
    const QDate today = now().date();
    for (const auto& [card, title] : { std::pair { "startDate", "Start Date" }, { "dueDate", "Due Date" } }) {
        SCOPED_TRACE(card);
        const QString name = QString::fromLatin1(card);
        const auto stored = [this, &name] {
            const std::optional<QDateTime> date
                = name == u"startDate" ? odyssey->startDate() : odyssey->dueDate();
            return date ? date->toLocalTime().date() : QDate();
        };
        Ui::click(*screen, name + QStringLiteral("Button"));
        auto* popover = screen->findChild<Popover*>(QString::fromLatin1(title));
        ASSERT_TRUE(popover && popover->isVisible());
        Ui::click(*popover, name + QStringLiteral("Tomorrow"));
        EXPECT_EQ(stored(), today.addDays(1));
        EXPECT_TRUE(popover->isVisible()) << "Tomorrow";
        auto* calendar = Ui::find<QCalendarWidget>(*popover, name + QStringLiteral("Calendar"));
        Q_EMIT calendar->clicked(today.addDays(5));
        Ui::settle();
        EXPECT_EQ(stored(), today.addDays(5));
        EXPECT_TRUE(popover->isVisible()) << "a day of the calendar";
        Ui::click(*popover, name + QStringLiteral("Today"));
        EXPECT_EQ(stored(), today);
        EXPECT_TRUE(popover->isVisible()) << "Today";
        Ui::click(*popover, name + QStringLiteral("Clear"));
        EXPECT_FALSE(stored().isValid());
        EXPECT_FALSE(popover->isVisible()) << "Clear";
    }
}

// The date chips stand 12 above and below their words.
TEST_F(OdysseyDetailScreen, TheDateChipsAreRoomyPills)
{
    open();
    for (const char* chipName : { "startDateButton", "dueDateButton" }) {
        SCOPED_TRACE(chipName);
        const QWidget* chip = Ui::find(*screen, QString::fromLatin1(chipName));
        EXPECT_EQ(chip->sizeHint().height(), chip->fontMetrics().height() + 24);
    }
}

// Both date popovers keep 12 round their picks, 10 more at the sides, and
// stand the quick picks, the calendar and Clear 34 apart.
TEST_F(OdysseyDetailScreen, TheDatePopoversStandTheirPicksApart)
{
    open();
    for (const auto& [card, title] : { std::pair { "startDate", "Start Date" }, { "dueDate", "Due Date" } }) {
        SCOPED_TRACE(card);
        const QString name = QString::fromLatin1(card);
        Ui::click(*screen, name + QStringLiteral("Button"));
        auto* popover = screen->findChild<Popover*>(QString::fromLatin1(title));
        ASSERT_TRUE(popover && popover->isVisible());
        const QWidget* today = Ui::find(*popover, name + QStringLiteral("Today"));
        const QWidget* calendar = Ui::find(*popover, name + QStringLiteral("Calendar"));
        const QWidget* clear = Ui::find(*popover, name + QStringLiteral("Clear"));
        EXPECT_EQ(calendar->geometry().top() - today->geometry().bottom() - 1, 34);
        EXPECT_EQ(clear->geometry().top() - calendar->geometry().bottom() - 1, 34);
        EXPECT_EQ(popover->content()->contentsMargins(), QMargins(22, 12, 22, 12));
        popover->close();
        Ui::settle();
    }
}

// Both date popovers draw their calendar 1.3 times their words in the
// theme's accent (and follow a change of theme), "Clear" reads as the
// destructive one, and the chip's chevron springs through its turn.
TEST_F(OdysseyDetailScreen, TheDatePickersAreLargeInTheAccentWithARedClearAndASpringingChevron)
{
    ui.theme().setTheme(VeyruneTheme::Ocean, ThemeManager::Write::PublishOnly);
    open();
    for (const auto& [card, title] : { std::pair { "startDate", "Start Date" }, { "dueDate", "Due Date" } }) {
        SCOPED_TRACE(card);
        const QString name = QString::fromLatin1(card);
        auto* chip = Ui::find<MenuChip>(*screen, name + QStringLiteral("Button"));
        QTest::mouseClick(chip, Qt::LeftButton);
        auto* popover = screen->findChild<Popover*>(QString::fromLatin1(title));
        ASSERT_TRUE(popover && popover->isVisible());
        EXPECT_EQ(chip->chevronTurn(), 0) << "the chevron turns rather than flipping";
        EXPECT_TRUE(Ui::waitUntil([&] { return chip->chevronTurn() == 180; }));

        auto* calendar = Ui::find<QCalendarWidget>(*popover, name + QStringLiteral("Calendar"));
        EXPECT_DOUBLE_EQ(calendar->font().pointSizeF(), popover->font().pointSizeF() * 1.3);
        const auto accentShown = [&](VeyruneTheme theme) {
            const QColor accent = VeyruneThemes::accentColor(theme, popover->palette());
            return calendar->palette().color(QPalette::Highlight) == accent
                && calendar->palette().color(QPalette::HighlightedText) == ThemeColors::inkOn(accent);
        };
        EXPECT_TRUE(accentShown(VeyruneTheme::Ocean));
        ui.theme().setTheme(VeyruneTheme::Dark, ThemeManager::Write::PublishOnly);
        EXPECT_TRUE(accentShown(VeyruneTheme::Dark));
        ui.theme().setTheme(VeyruneTheme::Ocean, ThemeManager::Write::PublishOnly);

        auto* clear = Ui::find<QPushButton>(*popover, name + QStringLiteral("Clear"));
        for (const ColorScheme scheme : { ColorScheme::Dark, ColorScheme::Light }) {
            UiEnvironment::useColorScheme(scheme);
            Ui::settle();
            const QPalette& words = clear->palette();
            EXPECT_EQ(words.color(QPalette::ButtonText), TextStyle::color(TextStyle::Color::Error, words));
            EXPECT_GE(
                ReadableColor::contrast(words.color(QPalette::ButtonText), words.color(QPalette::Button)),
                4.5)
                << "its red reads on its face";
            const QColor accent = calendar->palette().color(QPalette::Highlight);
            EXPECT_GE(
                ReadableColor::contrast(calendar->palette().color(QPalette::HighlightedText), accent), 4.5)
                << "the picked day reads on the accent";
        }
        QTest::keyClick(popover, Qt::Key_Escape);
        Ui::settle();
        EXPECT_TRUE(Ui::waitUntil([&] { return chip->chevronTurn() == 0; }));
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
    // The red disc is at least 16 high, whatever the count's size.
    const QImage shown = badge->grab().toImage();
    int discRows = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QColor pixel = shown.pixelColor(x, y);
            if (pixel.red() > 200 && pixel.green() < 110 && pixel.blue() < 110) {
                ++discRows;
                break;
            }
        }
    }
    EXPECT_GE(discRows, 15) << "16 high, give or take a softened edge";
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
    EXPECT_EQ(entry("Settings")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Comma))
        << "where the desktop names no Preferences key of its own";
    entry("Settings")->trigger();
    EXPECT_EQ(preferences.size(), 1);

    ui.defaults().set(QStringLiteral("isSigningOut"), true);
    EXPECT_FALSE(entry("Sign Out"));
    QAction* signingOut = entry("Signing Out...");
    ASSERT_TRUE(signingOut);
    EXPECT_FALSE(signingOut->isEnabled());
    // A small spinner comes before the words.
    auto* shown = qobject_cast<QWidgetAction*>(signingOut)->defaultWidget();
    auto* bar = qobject_cast<BusyRing*>(shown->findChild<QProgressBar*>());
    ASSERT_TRUE(bar) << "a small ring, not a bar";
    EXPECT_EQ(bar->size(), QSize(BusyRing::SmallSide, BusyRing::SmallSide));
    EXPECT_EQ(bar->maximum(), 0) << "it runs without end";
    const QList<QLabel*> labels = shown->findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 2);
    EXPECT_EQ(labels.last()->text(), "Signing Out...");
    EXPECT_LT(shown->layout()->indexOf(bar), shown->layout()->indexOf(labels.last()));
}

} // namespace
