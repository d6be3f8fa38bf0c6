#include "Support/CaseName.h"
#include "Support/UiTest.h"

#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Theme/State/PanelLayers.h"
#include "Veyrune/Theme/State/ThemeManager.h"

#include <QSignalSpy>

// What a panel draws over the theme's fill, from its settings, without a widget.
namespace {

using Write = ThemeManager::Write;
using Panel = BackgroundImagePanel;

class PanelLayersTest : public UiTest
{
protected:
    PanelLayers layersOf(Panel panel) { return { ui.theme(), ui.backend().storage(), panel }; }
};

QColor at(const char* hex, double alpha)
{
    QColor color(QString::fromLatin1(hex));
    color.setAlphaF(float(alpha));
    return color;
}

struct ColorCase
{
    const char* name;
    QList<ColorWithOpacity> stored;
    QList<QColor> drawn;
};

class PanelLayerColors : public PanelLayersTest, public testing::WithParamInterface<ColorCase>
{ };

TEST_P(PanelLayerColors, AreTheStoredColoursAtTheirOpacitiesInOrder)
{
    PanelLayers layers = layersOf(Panel::CalendarLeftPanel);
    ui.theme().setPanelBackgroundColors(Panel::CalendarLeftPanel, GetParam().stored, Write::PublishOnly);
    EXPECT_EQ(layers.colors(), GetParam().drawn);
}

INSTANTIATE_TEST_SUITE_P(Table, PanelLayerColors,
    testing::Values(ColorCase { "none", {}, {} },
        ColorCase { "flat", { { QStringLiteral("#204080"), 0.4 } }, { at("#204080", 0.4) } },
        ColorCase { "gradient",
            { { QStringLiteral("#FF0000"), 1.0 }, { QStringLiteral("#00FF00"), 0.25 },
                { QStringLiteral("#0000FF"), 0.0 } },
            { at("#FF0000", 1.0), at("#00FF00", 0.25), at("#0000FF", 0.0) } },
        ColorCase { "out of range", { { QStringLiteral("#204080"), 1.5 }, { QStringLiteral("#204080"), -1 } },
            { at("#204080", 1.0), at("#204080", 0.0) } }),
    CaseName());

TEST_F(PanelLayersTest, ThePictureIsAddressedInTheBucketAtPanelSizeWithItsRefreshId)
{
    PanelLayers layers = layersOf(Panel::CalendarLeftPanel);
    QSignalSpy moved(&layers, &PanelLayers::pictureAddressChanged);
    EXPECT_TRUE(layers.pictureAddress().isEmpty());

    const QString path
        = QStringLiteral("0A1B2C3D-0000-4000-8000-000000000001/calendar_left_panel_background.jpg");
    ui.theme().setPanelBackgroundImageURL(Panel::CalendarLeftPanel, path);
    const QUrl address = layers.pictureAddress();
    const QString refresh = ui.theme()
                                .panelBackground(Panel::CalendarLeftPanel)
                                .refreshID.toString(QUuid::WithoutBraces)
                                .toUpper();
    EXPECT_EQ(address.toString(QUrl::FullyDecoded),
        ui.backend().url().toString() + QStringLiteral("/storage/v1/render/image/public/Profile Pics/") + path
            + QStringLiteral("?width=1200&height=800&quality=80&v=") + refresh);
    EXPECT_EQ(moved.count(), 1);

    ui.theme().setPanelBackgroundImageURL(Panel::CalendarLeftPanel, path);
    EXPECT_NE(layers.pictureAddress(), address) << "the same path set again is a new picture";
    EXPECT_EQ(moved.count(), 2);

    ui.theme().setPanelBackgroundImageURL(Panel::CalendarLeftPanel, QString());
    EXPECT_TRUE(layers.pictureAddress().isEmpty()) << "an empty path is no picture";
    ui.theme().setPanelBackgroundImageURL(Panel::CalendarLeftPanel, std::nullopt);
    EXPECT_TRUE(layers.pictureAddress().isEmpty());
    EXPECT_EQ(moved.count(), 3) << "from none to none is no change";
}

TEST_F(PanelLayersTest, ItFollowsOnlyItsOwnPanelUntilSwitchedToAnother)
{
    ui.theme().setPanelBackgroundColors(
        Panel::CalendarLeftPanel, { { QStringLiteral("#204080"), 1.0 } }, Write::PublishOnly);
    ui.theme().setPanelBackgroundImageURL(Panel::CalendarLeftPanel, QStringLiteral("user/left.jpg"));
    ui.theme().setPanelBackgroundImageOpacity(Panel::CalendarLeftPanel, 0.8, Write::PublishOnly);

    PanelLayers layers = layersOf(Panel::Sidebar);
    QSignalSpy changed(&layers, &PanelLayers::changed);
    QSignalSpy moved(&layers, &PanelLayers::pictureAddressChanged);
    ui.theme().setPanelBackgroundColors(
        Panel::DetailPane, { { QStringLiteral("teal"), 1.0 } }, Write::PublishOnly);
    EXPECT_TRUE(layers.colors().isEmpty());
    EXPECT_EQ(changed.count(), 0) << "another panel's change is not this one's";

    layers.setPanel(Panel::CalendarLeftPanel);
    EXPECT_EQ(layers.colors(), QList<QColor> { QColor(0x20, 0x40, 0x80) });
    EXPECT_DOUBLE_EQ(layers.pictureOpacity(), 0.8);
    EXPECT_TRUE(layers.pictureAddress().path().endsWith(u"user/left.jpg"));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(moved.count(), 1);

    layers.setPanel(Panel::CalendarLeftPanel);
    ui.theme().setPanelBackgroundImageOpacity(Panel::CalendarLeftPanel, 0.3, Write::PublishOnly);
    EXPECT_DOUBLE_EQ(layers.pictureOpacity(), 0.3);
    EXPECT_EQ(changed.count(), 2) << "switching to the panel it shows is nothing";
    EXPECT_EQ(moved.count(), 1) << "an opacity leaves the picture where it is";

    layers.setPanel(Panel::Sidebar);
    EXPECT_TRUE(layers.colors().isEmpty());
    EXPECT_TRUE(layers.pictureAddress().isEmpty());
    EXPECT_DOUBLE_EQ(layers.pictureOpacity(), 0.5);
}

} // namespace
