#include "Support/SilentServer.h"
#include "Support/UiTest.h"

#include "Veyrune/Holidays/HolidayDetailView.h"
#include "Veyrune/Holidays/HolidayFilterSection.h"
#include "Veyrune/Holidays/MotivationalQuotesView.h"
#include "Veyrune/Holidays/State/HolidayGenerator.h"
#include "Veyrune/Holidays/State/HolidayPreferencesManager.h"
#include "Veyrune/Holidays/State/HolidayTexts.h"
#include "Veyrune/Holidays/State/VeyruneDaysManager.h"
#include "Veyrune/Holidays/VeyruneDaysModal.h"
#include "Veyrune/MainWindow/ContentView.h"
#include "Veyrune/Platform/Foundation/LocalCalendar.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/UrlOpener.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Theme/BusyRing.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/State/ThemeManager.h"
#include "Veyrune/Theme/State/VeyruneTheme.h"
#include "Veyrune/Theme/TintedChip.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

// The holiday screens driven like a user: the filter switches, a holiday's
// sheet, the special day's announcement in the main window, the quote panel.

namespace {

EnrichedHoliday holidayNamed(const QString& country, int year, const QString& name)
{
    for (const Holiday& holiday : HolidayGenerator::generateHolidays(country, year)) {
        if (holiday.name == name)
            return { holiday, HolidayTexts::description(name), HolidayTexts::history(name), false };
    }
    return {};
}

class HolidayViewsTest : public UiTest
{
protected:
    HolidayPreferencesManager preferences { ui.defaults() };
};

TEST_F(HolidayViewsTest, FilterSwitchesAreSavedAndFollowChanges)
{
    HolidayFilterSection section(preferences);
    Ui::show(section);
    auto* religious = Ui::find<QCheckBox>(section, QStringLiteral("Religious Holidays"));
    auto* national = Ui::find<QCheckBox>(section, QStringLiteral("National Holidays"));
    EXPECT_TRUE(national->isChecked());
    EXPECT_FALSE(religious->isChecked());
    // The switches stand 8 apart, as the filter's other rows do.
    EXPECT_EQ(religious->geometry().top() - national->geometry().bottom() - 1, 8);
    Ui::click(section, QStringLiteral("Religious Holidays"));
    EXPECT_TRUE(preferences.preferences().showReligiousHolidays);
    HolidayPreferencesManager reread(ui.defaults());
    EXPECT_TRUE(reread.preferences().showReligiousHolidays);
    EXPECT_EQ(reread.preferences().enabledCountries, preferences.preferences().enabledCountries);

    preferences.setSwitch(&HolidayPreferences::showNationalHolidays, false);
    EXPECT_FALSE(national->isChecked());
}

TEST_F(HolidayViewsTest, DetailShowsTheHolidayAndHidesIt)
{
    HolidayDetailView view(
        holidayNamed(QStringLiteral("US"), 2026, QStringLiteral("Independence Day")), preferences);
    Ui::show(view);
    EXPECT_EQ(
        Ui::find<QLabel>(view, QStringLiteral("holidayCountry"))->text(), QStringLiteral("United States"));
    EXPECT_TRUE(
        Ui::find<QLabel>(view, QStringLiteral("holidayDate"))->text().contains(QStringLiteral("2026")));
    const QList<TintedChip*> chips = view.findChildren<TintedChip*>();
    ASSERT_EQ(chips.size(), 1);
    EXPECT_EQ(chips.first()->text(), QStringLiteral("National"));
    // The type chip stands 8 clear of its word at the sides and 4 above and below.
    const QSize word = chips.first()->fontMetrics().size(Qt::TextSingleLine, QStringLiteral("National"));
    EXPECT_EQ(chips.first()->sizeHint(), word + QSize(16, 8));
    EXPECT_TRUE(Ui::findWidget(view, QStringLiteral("description")));
    EXPECT_FALSE(view.findChild<QWidget*>(QStringLiteral("holidayRegions")));
    EXPECT_EQ(view.visibilityButton()->toolTip(), QStringLiteral("Hide this holiday"));
    // The page's text lines up with the buttons above it.
    QWidget* description = Ui::findWidget(view, QStringLiteral("description"));
    const QRect words(description->mapTo(&view, QPoint()), description->size());
    EXPECT_EQ(Ui::findWidget(view, QStringLiteral("close"))->x(), words.left());
    EXPECT_EQ(view.visibilityButton()->geometry().right(), words.right());

    Ui::click(view, QStringLiteral("visibility"));
    EXPECT_TRUE(preferences.isHidden(QStringLiteral("US"), QStringLiteral("Independence Day")));
    EXPECT_EQ(view.result(), QDialog::Accepted);
    EXPECT_FALSE(view.isVisible());
}

TEST_F(HolidayViewsTest, DetailShowsAHolidayHiddenSinceAgain)
{
    preferences.hideHoliday(QStringLiteral("GB"), QStringLiteral("Boxing Day"));
    HolidayDetailView view(
        holidayNamed(QStringLiteral("UK"), 2026, QStringLiteral("Boxing Day")), preferences);
    Ui::show(view);
    EXPECT_EQ(
        Ui::find<QLabel>(view, QStringLiteral("holidayCountry"))->text(), QStringLiteral("United Kingdom"));
    Ui::click(view, QStringLiteral("visibility"));
    EXPECT_FALSE(preferences.isHidden(QStringLiteral("GB"), QStringLiteral("Boxing Day")));
}

TEST_F(HolidayViewsTest, ASpecialDayShowsItsOwnTexts)
{
    EnrichedHoliday day
        = holidayNamed(QStringLiteral("VEYRUNE"), 2026, QStringLiteral("Veyrune Days: Day of Gratitude"));
    day.holiday.states = QStringLiteral("Everywhere");
    HolidayDetailView view(day, preferences);
    Ui::show(view);
    EXPECT_EQ(Ui::find<QLabel>(view, QStringLiteral("holidayCountry"))->text(), QStringLiteral("Veyrune"));
    EXPECT_EQ(Ui::find<QLabel>(view, QStringLiteral("holidayRegions"))->text(), QStringLiteral("Everywhere"));
    EXPECT_TRUE(Ui::findWidget(view, QStringLiteral("history")));
    const QList<QLabel*> labels = view.findChildren<QLabel*>();
    EXPECT_FALSE(std::any_of(labels.cbegin(), labels.cend(),
        [&](const QLabel* label) { return label->text() == *day.holiday.description; }));
}

struct RecordingOpener : UrlOpener
{
    bool open(const QUrl& url) override
    {
        opened.append(url);
        return true;
    }
    QList<QUrl> opened;
};

TEST_F(HolidayViewsTest, TheSpecialDayIsAnnouncedOnceWhenTheWindowShows)
{
    PinnedClock equinox(LocalCalendar::at(QDate(2026, 3, 20), QTime(9, 0)));
    VeyruneDaysManager days(preferences, ui.defaults());
    RecordingOpener browser;
    ContentView::Parts parts;
    parts.specialDayModal = [&browser](SpecialDays::Day day, QWidget* parent) -> QDialog* {
        return new VeyruneDaysModal(day, browser, parent);
    };
    auto view = std::make_unique<ContentView>(ui.env(), days, QList<InvitationSource> {}, parts, [] {});
    Ui::show(*view);
    QPointer<VeyruneDaysModal> modal = view->findChild<VeyruneDaysModal*>();
    ASSERT_TRUE(modal);
    ASSERT_TRUE(QTest::qWaitFor([&] { return modal->isVisible(); }));
    EXPECT_EQ(
        Ui::find<QLabel>(*modal, QStringLiteral("dayTitle"))->text(), QStringLiteral("Day of Reflection"));
    EXPECT_FALSE(modal->learnMoreButton()->isVisibleTo(modal));
    Ui::click(*modal, QStringLiteral("continue"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !modal; }));
    EXPECT_EQ(ui.defaults().integer(VeyruneDaysManager::ReflectionShownKey), 2026);

    view->hide();
    Ui::show(*view);
    EXPECT_FALSE(view->findChild<VeyruneDaysModal*>());
}

class QuotePanelTest : public UiTest
{
protected:
    QuotePanelTest() { Log::discard(); }
    ~QuotePanelTest() override { Log::setSink({}); }

    std::unique_ptr<QuoteService> service()
    {
        return std::make_unique<QuoteService>(QUrl(server.url() + QStringLiteral("/api/random")));
    }

    // A panel with room for its quote, shown, its first fetch answered with one quote.
    std::unique_ptr<MotivationalQuotesView> shownWithAQuote()
    {
        auto panel = std::make_unique<MotivationalQuotesView>(ui.env(), service());
        panel->resize(640, 560);
        Ui::show(*panel);
        if (QTest::qWaitFor([&] { return server.waitingRequests() == 1; }))
            server.answerOne(R"([{"q":"Well begun is half done.","a":"Aristotle"}])");
        return panel;
    }

    SilentServer server;
};

TEST_F(QuotePanelTest, LoadsAQuoteThenAnotherAndKeepsItWhenTheNextFails)
{
    MotivationalQuotesView panel(ui.env(), service());
    Ui::show(panel);
    auto* busy = Ui::find<QProgressBar>(panel, QStringLiteral("loadingQuote"));
    QWidget* card = Ui::findWidget(panel, QStringLiteral("quoteCard"));
    EXPECT_TRUE(busy->isVisible());
    auto* ring = qobject_cast<BusyRing*>(busy);
    ASSERT_NE(ring, nullptr) << "a large spinner, not a bar";
    EXPECT_EQ(ring->size(), QSize(BusyRing::LargeSide, BusyRing::LargeSide));
    EXPECT_EQ(ring->geometry().center().x(), ring->parentWidget()->rect().center().x());
    EXPECT_FALSE(card->isVisible());
    EXPECT_TRUE(Ui::findWidget(panel, QStringLiteral("hint"))->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.waitingRequests() == 1; }));
    server.answerOne(R"([{"q":"Well begun is half done.","a":"Aristotle"}])");
    ASSERT_TRUE(QTest::qWaitFor([&] { return card->isVisible(); }));
    EXPECT_FALSE(busy->isVisible());
    EXPECT_EQ(Ui::find<QLabel>(panel, QStringLiteral("quoteText"))->text(),
        QStringLiteral("\"Well begun is half done.\""));
    EXPECT_EQ(Ui::find<QLabel>(panel, QStringLiteral("quoteAuthor"))->text(), QStringLiteral("— Aristotle"));

    Ui::click(panel, QStringLiteral("newQuote"));
    EXPECT_TRUE(busy->isVisible());
    EXPECT_FALSE(card->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.waitingRequests() == 1; }));
    server.answerOne(R"([{"q":"Second","a":"B"}])", 500);
    ASSERT_TRUE(QTest::qWaitFor([&] { return card->isVisible(); }));
    EXPECT_EQ(Ui::find<QLabel>(panel, QStringLiteral("quoteAuthor"))->text(), QStringLiteral("— Aristotle"));
    EXPECT_FALSE(Ui::findWidget(panel, QStringLiteral("quoteError"))->isVisible());
}

// The blank columns between a button's symbol and its words as drawn: the
// first run without ink after the first inked column in its middle band.
int symbolToWordsGap(QWidget& button)
{
    const QImage drawn = button.grab().toImage();
    const qreal ratio = drawn.devicePixelRatio();
    const int middle = drawn.height() / 2;
    const QColor fill = drawn.pixelColor(int(10 * ratio), middle);
    const auto inked = [&](int x) {
        for (int y = middle - int(4 * ratio); y <= middle + int(4 * ratio); ++y) {
            const QColor at = drawn.pixelColor(x, y);
            if (std::max({ std::abs(at.red() - fill.red()), std::abs(at.green() - fill.green()),
                    std::abs(at.blue() - fill.blue()) })
                > 40)
                return true;
        }
        return false;
    };
    int x = int(12 * ratio);
    while (x < drawn.width() && !inked(x))
        ++x;
    while (x < drawn.width() && inked(x))
        ++x;
    const int start = x;
    while (x < drawn.width() && !inked(x))
        ++x;
    return qRound((x - start) / ratio);
}

// Only the quote's words stand 48 in from the sides; the hint under it does
// not, and "New Quote" keeps 20 at its sides and 10 above and below its label,
// 8 between its symbol and its words.
TEST_F(QuotePanelTest, TheQuoteAloneStandsInAndNewQuoteKeepsItsRoom)
{
    const std::unique_ptr<MotivationalQuotesView> shown = shownWithAQuote();
    MotivationalQuotesView& panel = *shown;
    QWidget* card = Ui::findWidget(panel, QStringLiteral("quoteCard"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return card->isVisible(); }));
    Ui::settle();

    auto* quote = Ui::find<QLabel>(panel, QStringLiteral("quoteText"));
    EXPECT_EQ(quote->contentsMargins(), QMargins(48, 0, 48, 0));
    QWidget* hint = Ui::findWidget(panel, QStringLiteral("hint"));
    EXPECT_EQ(hint->x(), 0) << "the hint is not inset";
    EXPECT_EQ(card->x(), 0) << "the card is not inset; its quote is";

    auto* button = Ui::find<QPushButton>(panel, QStringLiteral("newQuote"));
    const QFontMetrics metrics(button->font());
    const int label
        = button->iconSize().width() + 8 + metrics.size(Qt::TextShowMnemonic, button->text()).width();
    const int lineHeight = std::max(button->iconSize().height(), metrics.height());
    EXPECT_EQ(button->sizeHint(), QSize(label + 40, lineHeight + 20));
    EXPECT_GE(symbolToWordsGap(*button), 8) << "as drawn";
}

// "New Quote" is bordered and tinted with the theme's colour, as a tinted button is: a wash of the
// colour under words that read on it at 4.5:1, an edge in the colour at 3:1 on the pane, in either
// scheme, and a theme picked while it is shown tints it anew.
TEST_F(QuotePanelTest, NewQuoteIsBorderedAndTintedInTheThemesColour)
{
    for (const ColorScheme scheme : { ColorScheme::Light, ColorScheme::Dark }) {
        SCOPED_TRACE(scheme == ColorScheme::Dark ? "dark" : "light");
        UiEnvironment::useColorScheme(scheme);
        ui.env().theme.setTheme(VeyruneTheme::Classic, ThemeManager::Write::PublishOnly);
        const std::unique_ptr<MotivationalQuotesView> shown = shownWithAQuote();
        MotivationalQuotesView& panel = *shown;
        auto* button = Ui::find<QPushButton>(panel, QStringLiteral("newQuote"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return button->isVisible(); }));
        for (const VeyruneTheme theme : { VeyruneTheme::Classic, VeyruneTheme::Dark }) {
            SCOPED_TRACE(VeyruneThemes::rawValue(theme).toStdString());
            ui.env().theme.setTheme(theme, ThemeManager::Write::PublishOnly);
            Ui::settle();
            const QColor accent = VeyruneThemes::accentColor(theme, panel.palette());
            const QColor ground = VeyruneThemes::backgroundColor(theme, panel.palette());
            const QImage drawn = button->grab().toImage();
            const qreal ratio = drawn.devicePixelRatio();
            const int middle = drawn.width() / 2;
            // Above the label, inside the patch; and the patch's top edge.
            const QColor fill = drawn.pixelColor(middle, int(5 * ratio));
            EXPECT_GT(fill.hslSaturation(), 0) << "a tint, not a grey";
            EXPECT_NEAR(fill.hslHue(), accent.hslHue(), 10);
            EXPECT_GE(ReadableColor::contrast(drawn.pixelColor(middle, 0), ground), 3.0) << "bordered";
            // The label's inkiest pixel: its words' colour, a shade short of it where smoothing rounds
            // a glyph's stem.
            QColor words = fill;
            for (int y = int(10 * ratio); y < drawn.height() - int(10 * ratio); ++y)
                for (int x = int(20 * ratio); x < drawn.width() - int(20 * ratio); ++x)
                    if (ReadableColor::contrast(drawn.pixelColor(x, y), fill)
                        > ReadableColor::contrast(words, fill))
                        words = drawn.pixelColor(x, y);
            EXPECT_GE(ReadableColor::contrast(words, fill), 4.4) << "the words read on the tint";
            EXPECT_NEAR(words.hslHue(), accent.hslHue(), 10) << "the words are in the theme's colour";
        }
        ui.env().theme.setTheme(VeyruneTheme::Classic, ThemeManager::Write::PublishOnly);
    }
}

TEST_F(QuotePanelTest, AFailedFirstFetchOffersRetry)
{
    MotivationalQuotesView panel(ui.env(), service());
    Ui::show(panel);
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.waitingRequests() == 1; }));
    server.answerOne("[]", 429);
    QWidget* error = Ui::findWidget(panel, QStringLiteral("quoteError"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return error->isVisible(); }));
    EXPECT_EQ(
        Ui::find<QLabel>(panel, QStringLiteral("errorText"))->text(), QStringLiteral("Failed to load quote"));
    Ui::click(panel, QStringLiteral("retry"));
    EXPECT_TRUE(Ui::findWidget(panel, QStringLiteral("loadingQuote"))->isVisible());
    EXPECT_FALSE(error->isVisible());
}

} // namespace
