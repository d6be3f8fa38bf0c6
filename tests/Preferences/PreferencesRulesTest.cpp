#include "Support/QtPrinters.h"

#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Preferences/PreferencesPage.h"
#include "Veyrune/Preferences/State/AccountState.h"
#include "Veyrune/Preferences/State/DisplayName.h"
#include "Veyrune/Preferences/State/PreferencesRouting.h"
#include "Veyrune/Preferences/State/ProfileLoading.h"

#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The preferences' rules without a window: which tab shows, which rows are
// listed, the one display-name rule and the sign-in line.

namespace {

class PreferencesRulesTest : public testing::Test
{
protected:
    // Every tab has a page; Admin Settings is listed for administrators only.
    static PreferencesPages allPages()
    {
        PreferencesPages pages;
        for (const PreferencesTab tab : PreferencesTabs::all())
            pages.set({ tab, [](AppEnvironment&, QWidget*) -> QWidget* { return nullptr; } });
        pages.set(
            { PreferencesTab::AdminSettings, [](AppEnvironment&, QWidget*) -> QWidget* { return nullptr; },
                [](const PreferencesContext& context) { return context.isAdmin; } });
        return pages;
    }

    static PreferencesRouting::Listed listedFor(const PreferencesPages& pages, bool admin)
    {
        return [&pages, admin](PreferencesTab tab) { return pages.listed(tab, { admin }); };
    }

    QTemporaryDir dir;
    UserDefaults defaults { dir.filePath(QStringLiteral("settings.json")) };
    PreferencesRouting routing { defaults };
};

TEST_F(PreferencesRulesTest, TheStoredTitleChoosesThePageShown)
{
    const PreferencesPages pages = allPages();
    struct Case
    {
        const char* name;
        std::optional<QString> stored;
        bool admin;
        PreferencesTab shown;
    };
    const Case cases[] = {
        { "nothing stored", std::nullopt, false, PreferencesTab::Account },
        { "exact title", "Calendar", false, PreferencesTab::CalendarSync },
        { "other case", "calendar", false, PreferencesTab::Account },
        { "spaces count", "Admin  Settings", true, PreferencesTab::Account },
        { "admin tab for an administrator", "Admin Settings", true, PreferencesTab::AdminSettings },
        { "admin tab for anybody else", "Admin Settings", false, PreferencesTab::Account },
        { "two-word title", "Request a Feature", false, PreferencesTab::FeatureRequest },
    };
    for (const Case& c : cases) {
        if (c.stored)
            defaults.set(PreferencesRouting::SelectedTabKey, *c.stored);
        else
            defaults.remove(PreferencesRouting::SelectedTabKey);
        EXPECT_EQ(routing.shownTab(listedFor(pages, c.admin)), c.shown) << c.name;
        EXPECT_EQ(defaults.string(PreferencesRouting::SelectedTabKey), c.stored)
            << c.name << ": reading rewrites nothing";
    }
}

TEST_F(PreferencesRulesTest, TheSidebarListsTwelveRowsOrThirteenForAnAdministrator)
{
    const PreferencesPages pages = allPages();
    const QList<PreferencesTab> user = PreferencesRouting::visibleTabs(listedFor(pages, false));
    const QList<PreferencesTab> admin = PreferencesRouting::visibleTabs(listedFor(pages, true));
    EXPECT_EQ(user.size(), 12);
    ASSERT_EQ(admin.size(), 13);
    EXPECT_FALSE(admin.contains(PreferencesTab::Account)) << "the header stands for it";
    EXPECT_EQ(admin.indexOf(PreferencesTab::AdminSettings), admin.indexOf(PreferencesTab::Updates) + 1);
    EXPECT_EQ(admin.indexOf(PreferencesTab::Feedback), admin.indexOf(PreferencesTab::AdminSettings) + 1);

    PreferencesPages some;
    some.set({ PreferencesTab::About, [](AppEnvironment&, QWidget*) -> QWidget* { return nullptr; } });
    EXPECT_EQ(PreferencesRouting::visibleTabs(listedFor(some, true)), QList { PreferencesTab::About })
        << "a tab nobody registered has no row";
}

TEST_F(PreferencesRulesTest, TitlesRoundTripAndSelectingStoresTheTitle)
{
    for (const PreferencesTab tab : PreferencesTabs::all())
        EXPECT_EQ(PreferencesTabs::fromTitle(PreferencesTabs::title(tab)), tab);
    EXPECT_EQ(PreferencesTabs::title(PreferencesTab::Feedback), "Support");
    EXPECT_EQ(PreferencesTabs::title(PreferencesTab::Ai), "Veyrune AI");
    routing.setSelectedTab(PreferencesTab::Timers);
    EXPECT_EQ(defaults.string(PreferencesRouting::SelectedTabKey), QStringLiteral("Timers"));
}

TEST_F(PreferencesRulesTest, TheConnectionsRequestIsHonouredOnce)
{
    defaults.set(PreferencesRouting::SelectedTabKey, QStringLiteral("About"));
    routing.honourConnectionsRequest();
    EXPECT_EQ(routing.selectedTab(), PreferencesTab::About) << "no request, no change";

    defaults.set(PreferencesRouting::ShowConnectionsKey, true);
    routing.honourConnectionsRequest();
    EXPECT_EQ(defaults.string(PreferencesRouting::SelectedTabKey), QStringLiteral("Connections"));
    EXPECT_FALSE(defaults.contains(PreferencesRouting::ShowConnectionsKey));

    routing.setSelectedTab(PreferencesTab::About);
    routing.honourConnectionsRequest();
    EXPECT_EQ(routing.selectedTab(), PreferencesTab::About) << "reopening does not force Connections again";
}

TEST(DisplayNameTest, OneRuleSettlesTheName)
{
    const QJsonObject nightOwl { { "full_name", "  Night Owl\n" } };
    const QJsonObject numbered { { "display_name", 42 }, { "name", " Ada " } };
    const QJsonObject blank { { "display_name", "   " } };
    struct Case
    {
        const char* name;
        std::optional<QString> row;
        QJsonObject metadata;
        QString current;
        QString email;
        std::optional<QString> settled;
    };
    const Case cases[] = {
        { "the row's name, untrimmed", " Grace ", {}, "Cached", "g@x.test", " Grace " },
        { "an empty row name gives the metadata's, trimmed", "", nightOwl, "Cached", "n@x.test",
            "Night Owl" },
        { "a number is skipped", std::nullopt, numbered, "", "a@x.test", "Ada" },
        { "a cached name keeps the address unused", "", blank, "Cached", "c@x.test", std::nullopt },
        { "no name yet takes the address", std::nullopt, {}, "", "lin@x.test", "lin" },
        { "an address beginning with @", std::nullopt, {}, "", "@host@x", "host" },
        { "no address and no metadata", std::nullopt, {}, "", "", std::nullopt },
    };
    for (const Case& c : cases)
        EXPECT_EQ(DisplayName::settled(c.row, c.metadata, c.current, c.email), c.settled) << c.name;
}

// A user signed in without an address of their own is named from the address on their row.
TEST(AccountRulesTest, WithoutASignInAddressTheRowsAddressNamesTheUser)
{
    QTemporaryDir dir;
    UserDefaults defaults { dir.filePath(QStringLiteral("settings.json")) };
    ProfileLoading::Loaded loaded;
    loaded.record.email = QStringLiteral("robin@x.test");
    EXPECT_EQ(ProfileLoading::authEmail(loaded), QStringLiteral("robin@x.test"));
    EXPECT_EQ(ProfileLoading::applyName(defaults, loaded, QString()), QStringLiteral("robin"));
    loaded.user.email = QStringLiteral("lin@x.test");
    EXPECT_EQ(ProfileLoading::authEmail(loaded), QStringLiteral("lin@x.test")) << "the sign-in address first";
    EXPECT_EQ(ProfileLoading::applyName(defaults, loaded, QString()), QStringLiteral("lin"));
}

TEST(AccountRulesTest, TheSignInLineNamesTheProviderOrTheAddress)
{
    struct Case
    {
        std::optional<QString> provider;
        std::optional<QString> email;
        QString shown;
    };
    const Case cases[] = {
        { "GitHub", "a@x.test", "Signed in with GitHub" },
        { "github", std::nullopt, "Signed in with GitHub" },
        { "apple", std::nullopt, "Signed in with Apple" },
        { "google", std::nullopt, "Signed in with Google" },
        { "keycloak sso", std::nullopt, "Signed in with Keycloak Sso" },
        { "EMAIL", "a@x.test", "a@x.test" },
        { std::nullopt, "a@x.test", "a@x.test" },
        { std::nullopt, "", "Unknown" },
        { std::nullopt, std::nullopt, "Unknown" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(AccountState::signedInText(c.provider, c.email), c.shown)
            << c.provider.value_or("none").toStdString();
}

} // namespace
