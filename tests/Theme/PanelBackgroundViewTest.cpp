#include "Support/UiTest.h"

#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Theme/PanelBackgroundView.h"
#include "Veyrune/Theme/State/ThemeManager.h"

#include <QUrlQuery>

namespace {

using Write = ThemeManager::Write;

class PanelBackgroundViewTest : public UiTest
{
protected:
    std::unique_ptr<PanelBackgroundView> shownPanel(
        BackgroundImagePanel panel = BackgroundImagePanel::Sidebar)
    {
        auto view
            = std::make_unique<PanelBackgroundView>(ui.theme(), ui.backend().storage(), ui.images(), panel);
        view->resize(200, 120);
        Ui::show(*view);
        return view;
    }

    static QColor solid(const QImage& image, QPoint at) { return image.pixelColor(at); }

    const QPoint middle { 100, 60 };
};

TEST_F(PanelBackgroundViewTest, switchingThemeRepaintsWithItsColoursAndTheChoiceIsKept)
{
    auto panel = shownPanel();
    EXPECT_EQ(Ui::pixel(*panel, middle), panel->palette().color(QPalette::Window))
        << "classic: the desktop's window";

    ui.theme().setTheme(VeyruneTheme::Dark, Write::PublishAndStore);
    Ui::settle();
    EXPECT_EQ(Ui::pixel(*panel, middle), QColor(Qt::black));

    ui.theme().setTheme(VeyruneTheme::Ocean, Write::PublishAndStore);
    EXPECT_EQ(Ui::pixel(*panel, middle), panel->palette().color(QPalette::Base));

    panel.reset(); // screens live shorter than the services they were given
    ui.restartTheme();
    EXPECT_EQ(ui.theme().theme(), VeyruneTheme::Ocean) << "restored at start";
    ui.theme().setTheme(VeyruneTheme::Dark, Write::PublishOnly);
    auto afterRestart = shownPanel();
    EXPECT_EQ(Ui::pixel(*afterRestart, middle), QColor(Qt::black));
}

TEST_F(PanelBackgroundViewTest, aColourListIsOneFillOrATopToBottomGradient)
{
    auto panel = shownPanel(BackgroundImagePanel::DetailPane);
    ui.theme().setPanelBackgroundColors(
        BackgroundImagePanel::DetailPane, { { QStringLiteral("#204080"), 1.0 } }, Write::PublishOnly);
    EXPECT_EQ(Ui::pixel(*panel, middle), QColor(0x20, 0x40, 0x80));

    ui.theme().setPanelBackgroundColors(BackgroundImagePanel::DetailPane,
        { { QStringLiteral("#FF0000"), 1.0 }, { QStringLiteral("#0000FF"), 1.0 } }, Write::PublishOnly);
    const QImage painted = Ui::render(*panel);
    EXPECT_GT(solid(painted, { 100, 1 }).red(), 240);
    EXPECT_GT(solid(painted, { 100, 118 }).blue(), 240);

    ui.theme().setPanelBackgroundColors(
        BackgroundImagePanel::Sidebar, { { QStringLiteral("teal"), 1.0 } }, Write::PublishOnly);
    EXPECT_GT(Ui::pixel(*panel, { 100, 1 }).red(), 240) << "another panel's colours are not this one's";
}

TEST_F(PanelBackgroundViewTest, thePictureIsAskedForAtPanelSizeAndDrawnAtItsOpacity)
{
    ui.theme().setTheme(VeyruneTheme::Dark, Write::PublishOnly);
    auto panel = shownPanel();
    const QString path = QStringLiteral("0A1B2C3D-0000-4000-8000-000000000001/sidebar_background.jpg");
    ui.theme().setPanelBackgroundImageURL(BackgroundImagePanel::Sidebar, path);

    const QUrl address = panel->pictureAddress();
    const QUrlQuery query(address);
    EXPECT_TRUE(
        address.path().endsWith(QStringLiteral("/storage/v1/render/image/public/Profile Pics/") + path));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("width")), u"1200");
    EXPECT_EQ(query.queryItemValue(QStringLiteral("height")), u"800");
    EXPECT_EQ(query.queryItemValue(QStringLiteral("quality")), u"80");
    EXPECT_EQ(query.queryItemValue(QStringLiteral("v")),
        ui.theme()
            .panelBackground(BackgroundImagePanel::Sidebar)
            .refreshID.toString(QUuid::WithoutBraces)
            .toUpper());
    EXPECT_EQ(Ui::pixel(*panel, middle), QColor(Qt::black))
        << "nothing in the picture's place while it loads";

    QImage red(120, 80, QImage::Format_RGB32);
    red.fill(Qt::red);
    ui.images().serve(address, red);
    ui.theme().setPanelBackgroundImageURL(BackgroundImagePanel::Sidebar, path);
    const QUrl replaced = panel->pictureAddress();
    EXPECT_NE(replaced, address) << "the same path set again is a new picture";
    ui.images().serve(replaced, red);
    ui.theme().setPanelBackgroundImageOpacity(BackgroundImagePanel::Sidebar, 0.5, Write::PublishOnly);
    ASSERT_TRUE(Ui::waitUntil([&] { return Ui::pixel(*panel, middle) != QColor(Qt::black); }));
    const QColor blended = Ui::pixel(*panel, middle);
    EXPECT_NEAR(blended.red(), 128, 2) << "red at half opacity over black";
    EXPECT_EQ(blended.green(), 0);

    ui.theme().setPanelBackgroundImageURL(BackgroundImagePanel::Sidebar, std::nullopt);
    EXPECT_TRUE(panel->pictureAddress().isEmpty());
    EXPECT_EQ(Ui::pixel(*panel, middle), QColor(Qt::black));
}

} // namespace
