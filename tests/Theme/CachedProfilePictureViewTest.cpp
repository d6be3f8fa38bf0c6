#include "Support/UiTest.h"

#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Theme/CachedProfilePictureView.h"
#include "Veyrune/Theme/State/ProfilePics.h"

#include <QUrlQuery>

namespace {

const QString Path = QStringLiteral("6F1C2A52-3B8E-4D0F-9A51-2C7E8B9D0A11/profile.jpg");
const QString OtherPath = QStringLiteral("B2D4E6F8-1A3C-4E5F-8091-A2B3C4D5E6F7/profile.jpg");

class CachedProfilePictureViewTest : public UiTest
{
protected:
    std::unique_ptr<CachedProfilePictureView> shownView(qreal size = 30)
    {
        auto view = std::make_unique<CachedProfilePictureView>(ui.backend().storage(), ui.images(), size);
        Ui::show(*view);
        return view;
    }

    QUrl address(const QString& path, int pixels)
    {
        return ui.backend().storage().publicUrl(
            ProfilePics::Bucket, path, ImageTransform { pixels, pixels, 80 });
    }

    static bool loaded(const CachedProfilePictureView& view)
    {
        return Ui::waitUntil([&] { return !view.loader().isLoading(); });
    }

    static QImage filled(QColor color)
    {
        QImage image(90, 90, QImage::Format_RGB32);
        image.fill(color);
        return image;
    }
};

TEST_F(CachedProfilePictureViewTest, asksForThreePixelsPerPointAndShowsACircle)
{
    ui.images().serve(address(Path, 90), filled(Qt::darkGreen));
    auto view = shownView(30);
    EXPECT_EQ(view->size(), QSize(30, 30));
    view->setProfilePictureUrl(Path);
    EXPECT_TRUE(view->loader().isLoading());
    ASSERT_TRUE(loaded(*view));
    ASSERT_EQ(ui.images().downloads(), QList<QUrl> { address(Path, 90) });

    const QImage painted = Ui::render(*view);
    EXPECT_EQ(painted.pixelColor(15, 15), QColor(Qt::darkGreen));
    EXPECT_EQ(painted.pixelColor(1, 1).alpha(), 0) << "clipped to a circle";

    ProfilePictureLoader fractional(ui.backend().storage(), ui.images(), 30.9);
    EXPECT_EQ(fractional.pixels(), 92);
}

TEST_F(CachedProfilePictureViewTest, downloadsOncePerPathAndKeepsThePictureWhenThePathGoes)
{
    ui.images().serve(address(Path, 90), filled(Qt::darkGreen));
    auto view = shownView();
    view->setProfilePictureUrl(Path);
    ASSERT_TRUE(loaded(*view));
    view->setProfilePictureUrl(Path);
    view->hide();
    view->show();
    Ui::settle();
    EXPECT_EQ(ui.images().downloads().size(), 1);

    view->setProfilePictureUrl(std::nullopt);
    Ui::settle();
    EXPECT_EQ(Ui::render(*view).pixelColor(15, 15), QColor(Qt::darkGreen)) << "the last picture stays";

    auto another = shownView();
    another->setProfilePictureUrl(Path);
    ASSERT_TRUE(loaded(*another));
    EXPECT_EQ(ui.images().downloads().size(), 1) << "a new row is served from the cache";
    EXPECT_EQ(Ui::render(*another).pixelColor(15, 15), QColor(Qt::darkGreen));
}

TEST_F(CachedProfilePictureViewTest, aFailedPathIsNotAskedAgainUntilAnotherCameBetween)
{
    auto view = shownView();
    const QImage placeholder = Ui::render(*view);
    ui.images().serve(address(Path, 90), QByteArray("<html>Not Found</html>"));
    view->setProfilePictureUrl(Path);
    ASSERT_TRUE(loaded(*view));
    EXPECT_EQ(Ui::render(*view), placeholder) << "bytes that are no picture leave the placeholder";

    view->hide();
    view->show();
    Ui::settle();
    EXPECT_EQ(ui.images().downloads().size(), 1);

    view->setProfilePictureUrl(OtherPath);
    view->setProfilePictureUrl(Path);
    EXPECT_TRUE(Ui::waitUntil([&] { return ui.images().downloads().size() == 3; }));
    EXPECT_EQ(ui.images().downloads().count(address(Path, 90)), 2) << "asked again after another path";
}

TEST_F(CachedProfilePictureViewTest, anOlderPathsPictureArrivingLateDoesNotReplaceTheNewOne)
{
    ui.images().serve(address(Path, 90), filled(Qt::red));
    ui.images().serve(address(OtherPath, 90), filled(Qt::blue));
    auto view = shownView();
    view->setProfilePictureUrl(Path);
    view->setProfilePictureUrl(OtherPath);
    ASSERT_TRUE(Ui::waitUntil([&] { return ui.images().downloads().size() == 2; }));
    Ui::settleAll();
    EXPECT_EQ(Ui::render(*view).pixelColor(15, 15), QColor(Qt::blue));
    EXPECT_EQ(view->loader().currentUrl(), OtherPath);
}

TEST_F(CachedProfilePictureViewTest, thePlaceholderIsAFigureInTheSecondaryColour)
{
    auto view = shownView(48);
    const QImage painted = Ui::render(*view);
    EXPECT_EQ(painted.pixelColor(24, 4), view->palette().color(QPalette::PlaceholderText));
    EXPECT_EQ(painted.pixelColor(24, 18).alpha(), 0) << "the head is cut out";
}

TEST_F(
    CachedProfilePictureViewTest, withInitialsThePlaceholderIsAFaintCircleInTheirColourUntilAPictureArrives)
{
    ui.images().serve(address(Path, 60), filled(Qt::darkGreen));
    auto view = shownView(32);
    view->setPixels(60);
    view->setInitials(QStringLiteral("AS"), QColor(Qt::blue), view->font());
    const auto faintBlue = [&] {
        const QColor edge = Ui::render(*view).pixelColor(16, 2);
        return edge.blue() > edge.red() && edge.alpha() > 20 && edge.alpha() < 60;
    };
    EXPECT_TRUE(faintBlue()) << "no figure: the circle behind the initials, at low opacity";

    view->setProfilePictureUrl(OtherPath);
    ASSERT_TRUE(loaded(*view));
    EXPECT_TRUE(faintBlue()) << "a picture that fails to load leaves the initials";

    view->setProfilePictureUrl(Path);
    ASSERT_TRUE(loaded(*view));
    EXPECT_TRUE(ui.images().downloads().contains(address(Path, 60))) << "the copy of the size asked for";
    EXPECT_EQ(Ui::render(*view).pixelColor(16, 16), QColor(Qt::darkGreen));
}

} // namespace
