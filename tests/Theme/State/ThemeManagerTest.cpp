#include "Support/UiTest.h"

#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Theme/State/ColorNames.h"
#include "Veyrune/Theme/State/ThemeManager.h"
#include "Veyrune/Theme/State/ThemeSettings.h"

#include <QSignalSpy>

namespace {

using Write = ThemeManager::Write;

QColor named(const char* name)
{
    return ColorNames::colorFromName(QString::fromUtf8(name));
}

class ThemeManagerTest : public UiTest
{
protected:
    ThemeManager& restarted(const QVariantMap& settings)
    {
        for (auto it = settings.begin(); it != settings.end(); ++it)
            ui.defaults().set(it.key(), it.value());
        return ui.restartTheme();
    }
};

TEST_F(ThemeManagerTest, startsFromTheDefaultsWithNothingStored)
{
    ThemeManager& theme = ui.theme();
    EXPECT_EQ(theme.theme(), VeyruneTheme::Classic);
    EXPECT_TRUE(theme.inFocusEnabled());
    EXPECT_EQ(theme.textEditorGlowColor(), named("blue"));
    EXPECT_EQ(theme.textEditorGlowColors(),
        (QList<QColor> { named("blue"), named("purple"), named("pink"), named("orange") }));
    EXPECT_DOUBLE_EQ(theme.focusBackgroundOpacity(), 0.7);
    EXPECT_DOUBLE_EQ(theme.glowOpacity(), 0.8);
    for (BackgroundImagePanel panel : BackgroundImagePanels::all()) {
        EXPECT_TRUE(theme.panelBackground(panel).colors.isEmpty());
        EXPECT_EQ(theme.panelBackground(panel).imageURL, std::nullopt);
        EXPECT_DOUBLE_EQ(theme.panelBackground(panel).imageOpacity, 0.5);
    }
    EXPECT_EQ(theme.profilePictureURL(), std::nullopt);
    EXPECT_FALSE(theme.descriptionFocused());
}

struct StoredCase
{
    const char* name;
    QString key;
    QVariant stored;
    std::function<bool(const ThemeManager&)> holds;
};

class ThemeManagerStored : public ThemeManagerTest, public testing::WithParamInterface<StoredCase>
{ };

TEST_P(ThemeManagerStored, readsEachSettingOnlyWhenItHasItsType)
{
    EXPECT_TRUE(GetParam().holds(restarted({ { GetParam().key, GetParam().stored } })));
}

INSTANTIATE_TEST_SUITE_P(Cases, ThemeManagerStored,
    testing::Values(StoredCase { "forestTheme", ThemeSettings::SelectedTheme, QStringLiteral("forest"),
                        [](const ThemeManager& t) { return t.theme() == VeyruneTheme::Forest; } },
        StoredCase { "capitalisedThemeIsUnknown", ThemeSettings::SelectedTheme, QStringLiteral("Dark"),
            [](const ThemeManager& t) { return t.theme() == VeyruneTheme::Classic; } },
        StoredCase { "unknownThemeFallsBack", ThemeSettings::SelectedTheme, QStringLiteral("neon"),
            [](const ThemeManager& t) { return t.theme() == VeyruneTheme::Classic; } },
        StoredCase { "switchStoredAsText", ThemeSettings::InFocusEnabled, QStringLiteral("false"),
            [](const ThemeManager& t) { return t.inFocusEnabled(); } },
        StoredCase { "switchOff", ThemeSettings::InFocusEnabled, false,
            [](const ThemeManager& t) { return !t.inFocusEnabled(); } },
        StoredCase { "glowNamesKeepHexSkipBlankAndUnknown", ThemeSettings::TextEditorGlowColorNames,
            QStringLiteral(" red , ,#FF0000,Blue,FF8800,#GG0000,teal"),
            [](const ThemeManager& t) {
                return t.textEditorGlowColors()
                    == QList<QColor> { named("red"), QColor::fromRgb(0xFF, 0, 0), named("teal") };
            } },
        StoredCase { "noGlowNames", ThemeSettings::TextEditorGlowColorNames, QString(),
            [](const ThemeManager& t) { return t.textEditorGlowColors().isEmpty(); } },
        StoredCase { "glowColourHex", ThemeSettings::TextEditorGlowColorName, QStringLiteral("#FF8800"),
            [](const ThemeManager& t) {
                return t.textEditorGlowColor() == QColor::fromRgb(0xFF, 0x88, 0x00);
            } },
        StoredCase { "glowColourCapitalised", ThemeSettings::TextEditorGlowColorName, QStringLiteral("Blue"),
            [](const ThemeManager& t) { return t.textEditorGlowColor() == named("blue"); } },
        StoredCase { "opacityAsText", ThemeSettings::GlowOpacity, QStringLiteral("0.3"),
            [](const ThemeManager& t) { return t.glowOpacity() == 0.8; } },
        StoredCase { "opacityWhole", ThemeSettings::GlowOpacity, 1,
            [](const ThemeManager& t) { return t.glowOpacity() == 1.0; } },
        StoredCase { "colourListMissingOpacity",
            ThemeSettings::panelKeys(BackgroundImagePanel::Sidebar).colors,
            QStringLiteral(R"([{"colorName":"teal"}])"),
            [](const ThemeManager& t) {
                return t.panelBackground(BackgroundImagePanel::Sidebar).colors.isEmpty();
            } },
        StoredCase { "colourListOfTwo", ThemeSettings::panelKeys(BackgroundImagePanel::DetailPane).colors,
            QStringLiteral(R"([{"opacity":0.4,"colorName":"#1E90FF"},{"colorName":"teal","opacity":1}])"),
            [](const ThemeManager& t) {
                return t.panelBackground(BackgroundImagePanel::DetailPane).colors
                    == QList<ColorWithOpacity> { { QStringLiteral("#1E90FF"), 0.4 },
                           { QStringLiteral("teal"), 1.0 } };
            } },
        StoredCase { "colourListNotJson",
            ThemeSettings::panelKeys(BackgroundImagePanel::CalendarLeftPanel).colors, QStringLiteral("teal"),
            [](const ThemeManager& t) {
                return t.panelBackground(BackgroundImagePanel::CalendarLeftPanel).colors.isEmpty();
            } },
        StoredCase { "emptyImagePathStaysEmpty",
            ThemeSettings::panelKeys(BackgroundImagePanel::CalendarRightPanel).imageURL, QString(),
            [](const ThemeManager& t) {
                return t.panelBackground(BackgroundImagePanel::CalendarRightPanel).imageURL == QString();
            } },
        StoredCase { "emptyProfilePictureIsNone", ThemeSettings::ProfilePictureURL, QString(),
            [](const ThemeManager& t) { return !t.profilePictureURL(); } }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ThemeManagerTest, aStoredChangeSurvivesARestartAndAPublishedOneDoesNot)
{
    ui.theme().setTheme(VeyruneTheme::Ocean, Write::PublishAndStore);
    ui.theme().setGlowOpacity(0.25, Write::PublishOnly);
    ui.theme().setFocusBackgroundOpacity(0.4, Write::PublishAndStore);
    // A colour picked outside the named ones comes back as picked, not as blue.
    const QColor picked = QColor::fromRgb(0x12, 0x34, 0x56);
    ui.theme().setTextEditorGlowColors({ named("green"), picked, named("mint") }, Write::PublishAndStore);
    const QList<ColorWithOpacity> colors { { QStringLiteral("teal"), 0.6 },
        { QStringLiteral("#102030"), 1 } };
    ui.theme().setPanelBackgroundColors(BackgroundImagePanel::Sidebar, colors, Write::PublishAndStore);
    EXPECT_DOUBLE_EQ(ui.theme().glowOpacity(), 0.25);

    ThemeManager& next = ui.restartTheme();
    EXPECT_EQ(next.theme(), VeyruneTheme::Ocean);
    EXPECT_DOUBLE_EQ(next.glowOpacity(), 0.8) << "published only: gone after a restart";
    EXPECT_DOUBLE_EQ(next.focusBackgroundOpacity(), 0.4);
    EXPECT_EQ(next.textEditorGlowColors(), (QList<QColor> { named("green"), picked, named("mint") }));
    EXPECT_EQ(next.panelBackground(BackgroundImagePanel::Sidebar).colors, colors);
    EXPECT_EQ(ui.defaults().string(ThemeSettings::TextEditorGlowColorNames), u"green,#123456,mint");
}

TEST_F(ThemeManagerTest, pictureSettersStoreAndRenewTheRefreshId)
{
    ThemeManager& theme = ui.theme();
    QSignalSpy panelChanges(&theme, &ThemeManager::panelBackgroundChanged);
    const QString path = QStringLiteral("0A1B2C3D-0000-4000-8000-000000000001/sidebar_background.jpg");
    theme.setPanelBackgroundImageURL(BackgroundImagePanel::Sidebar, path);
    const QUuid first = theme.panelBackground(BackgroundImagePanel::Sidebar).refreshID;
    theme.setPanelBackgroundImageURL(BackgroundImagePanel::Sidebar, path);
    EXPECT_NE(theme.panelBackground(BackgroundImagePanel::Sidebar).refreshID, first)
        << "same path, new picture";
    EXPECT_EQ(panelChanges.count(), 2);
    EXPECT_EQ(
        panelChanges.constLast().constFirst().value<BackgroundImagePanel>(), BackgroundImagePanel::Sidebar);

    theme.setPanelBackgroundImageURL(BackgroundImagePanel::Sidebar, std::nullopt);
    theme.setProfilePictureURL(QStringLiteral("0A1B2C3D-0000-4000-8000-000000000001/profile.jpg"));
    theme.setProfilePictureURL(std::nullopt);
    ThemeManager& next = ui.restartTheme();
    EXPECT_EQ(next.panelBackground(BackgroundImagePanel::Sidebar).imageURL, QString())
        << "none is stored as empty";
    EXPECT_EQ(next.profilePictureURL(), std::nullopt);
}

TEST_F(ThemeManagerTest, aNewProfilePictureStampsTheTimeAndAnnounces)
{
    ThemeManager& theme = ui.theme();
    QSignalSpy changes(&theme, &ThemeManager::profilePictureChanged);
    const QUuid before = theme.profilePictureRefreshID();
    Clock::advance(60'000);
    theme.setProfilePictureURL(QStringLiteral("A/profile.jpg"));
    EXPECT_EQ(theme.profilePictureURL(), QStringLiteral("A/profile.jpg"));
    EXPECT_NE(theme.profilePictureRefreshID(), before);
    EXPECT_DOUBLE_EQ(theme.profilePictureTimestamp(), double(Clock::now().toMSecsSinceEpoch()) / 1000.0);
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(ThemeManagerTest, colourListsEncodeAsCompactJson)
{
    EXPECT_EQ(ThemeManager::encodeColors({}), u"[]");
    const QString text = ThemeManager::encodeColors({ { QStringLiteral("teal"), 0.5 } });
    EXPECT_EQ(text, u"[{\"colorName\":\"teal\",\"opacity\":0.5}]");
    EXPECT_EQ(
        ThemeManager::decodeColors(text), (QList<ColorWithOpacity> { { QStringLiteral("teal"), 0.5 } }));
    EXPECT_TRUE(ThemeManager::decodeColors(QStringLiteral(R"([{"colorName":1,"opacity":1}])")).isEmpty());
    EXPECT_TRUE(ThemeManager::decodeColors(QStringLiteral(R"({"colorName":"teal","opacity":1})")).isEmpty());
}

} // namespace
