#include "Support/UiTest.h"

#include "Veyrune/Theme/GlowPainter.h"
#include "Veyrune/Theme/PrioritySliderView.h"
#include "Veyrune/Theme/State/LevelColor.h"
#include "Veyrune/Theme/StatusSelectionGlow.h"

#include <QApplication>
#include <QPainter>
#include <QPixmapCache>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWheelEvent>

// The level slider of the priority and difficulty cards, and the status
// option's glow, driven with the mouse, keys and wheel.
namespace {

class PrioritySlider : public UiTest
{
protected:
    PrioritySlider()
    {
        slider.resize(300, 36);
        slider.setInFocus(true);
        Ui::show(slider);
    }

    QPoint handleCentre()
    {
        QStyleOptionSlider option;
        option.initFrom(&slider);
        option.orientation = Qt::Horizontal;
        option.minimum = slider.minimum();
        option.maximum = slider.maximum();
        option.sliderPosition = slider.sliderPosition();
        option.sliderValue = slider.value();
        return slider.style()
            ->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &slider)
            .center();
    }

    // The x at which the handle's centre shows `level`.
    int xOf(int level)
    {
        const int before = slider.value();
        slider.setValue(level);
        const int x = handleCentre().x();
        slider.setValue(before);
        return x;
    }

    PrioritySliderView slider;
};

TEST_F(PrioritySlider, EachLevelHasItsColourAndOnlyAFilledTrackInFocusGlows)
{
    const QStringList names { "gray", "white", "mint", "green", "blue", "indigo", "yellow", "orange", "pink",
        "red" };
    for (int level = 1; level <= 10; ++level) {
        slider.setValue(level);
        EXPECT_EQ(LevelColor::name(level), names[level - 1]);
        EXPECT_EQ(slider.sliderColor(), LevelColor::of(level)) << level;
        EXPECT_EQ(slider.glow().opacity() > 0, level > 1) << "level " << level;
        EXPECT_DOUBLE_EQ(slider.glow().fraction, (level - 1) / 9.0);
    }
    slider.setInFocus(false);
    EXPECT_EQ(slider.glow().opacity(), 0) << "with in-focus effects off nothing glows";
    const QRectF track = slider.glow().bar(QRectF(0, 0, 300, 36));
    EXPECT_DOUBLE_EQ(track.width(), 300 - 2 * 8) << "level 10 fills the whole track";
}

TEST_F(PrioritySlider, TheGlowPulsesWhileShownInFocusAndDrawsLighterThanTheTrack)
{
    slider.setValue(8);
    EXPECT_TRUE(QTest::qWaitFor([&] { return slider.glow().glowUp > 0.3; }, 3000))
        << "the strong phase comes";
    const QColor glowing = Ui::pixel(slider, QPoint(slider.width() / 3, 8));
    slider.setInFocus(false);
    const QColor plain = Ui::pixel(slider, QPoint(slider.width() / 3, 8));
    EXPECT_GT(glowing.lightness(), plain.lightness()) << "above the track the glow shows";
}

TEST_F(PrioritySlider, ADragReportsItsPositionsAndCommitsOnceOnRelease)
{
    slider.setValue(3);
    QSignalSpy moved(&slider, &PrioritySliderView::moved);
    QSignalSpy committed(&slider, &PrioritySliderView::committed);
    const int y = handleCentre().y();
    QTest::mousePress(&slider, Qt::LeftButton, {}, handleCentre());
    for (int level : { 5, 8, 6, 5 })
        QTest::mouseMove(&slider, QPoint(xOf(level), y));
    EXPECT_TRUE(committed.isEmpty()) << "dragging commits nothing";
    EXPECT_FALSE(moved.isEmpty());
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(xOf(5), y));
    ASSERT_EQ(committed.size(), 1);
    EXPECT_EQ(committed[0][0].toInt(), 5);

    QTest::mousePress(&slider, Qt::LeftButton, {}, handleCentre());
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, handleCentre());
    ASSERT_EQ(committed.size(), 2) << "letting go where it was still commits";
    EXPECT_EQ(committed[1][0].toInt(), 5);
}

TEST_F(PrioritySlider, KeysAndTheWheelCommitEachStepAndSettingTheValueDoesNot)
{
    slider.setValue(4);
    QSignalSpy committed(&slider, &PrioritySliderView::committed);
    slider.setValue(6);
    EXPECT_TRUE(committed.isEmpty());
    slider.setFocus();
    QTest::keyClick(&slider, Qt::Key_Right);
    QTest::keyClick(&slider, Qt::Key_End);
    QTest::keyClick(&slider, Qt::Key_Right);
    ASSERT_EQ(committed.size(), 2) << "a key that moves nothing commits nothing";
    EXPECT_EQ(committed[0][0].toInt(), 7);
    EXPECT_EQ(committed[1][0].toInt(), 10);

    const QPointF at(slider.width() / 2, slider.height() / 2);
    QWheelEvent down(at, slider.mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
        Qt::NoScrollPhase, false);
    QApplication::sendEvent(&slider, &down);
    ASSERT_EQ(committed.size(), 3);
    EXPECT_EQ(committed[2][0].toInt(), 9);
}

TEST_F(PrioritySlider, TheStatusGlowSitsUnderItsButtonAndGoesWithIt)
{
    QWidget row;
    row.resize(300, 80);
    auto* button = new QPushButton(QStringLiteral("Complete"), &row);
    button->setGeometry(100, 25, 90, 28);
    StatusSelectionGlow glow(&row);
    glow.setColor(LevelColor::of(4));
    Ui::show(row);
    EXPECT_FALSE(glow.isVisible());
    glow.follow(button);
    EXPECT_TRUE(glow.isVisible());
    const int m = StatusSelectionGlow::margin();
    EXPECT_EQ(glow.geometry(), button->geometry().adjusted(-m, -m, m, m));
    button->move(20, 25);
    EXPECT_EQ(glow.geometry().topLeft(), QPoint(20 - m, 25 - m));
    EXPECT_TRUE(glow.testAttribute(Qt::WA_TransparentForMouseEvents));
    glow.follow(nullptr);
    EXPECT_FALSE(glow.isVisible());
}

// The glow fades out above and below the track and towards the slider's
// ends; nowhere does it stop on an edge, which on a dark card showed as a box.
TEST_F(PrioritySlider, TheGlowFadesOutWithoutAnEdge)
{
    QPalette dark = slider.palette();
    dark.setColor(QPalette::Window, QColor(0x1f, 0x22, 0x25));
    dark.setColor(QPalette::WindowText, Qt::white);
    slider.setPalette(dark);
    slider.resize(300, 60);
    slider.setValue(10);
    Ui::settle();
    // At the gallery's scale, where the glow's own slope is gentle from pixel to pixel.
    const qreal scale = 2;
    QImage shown(slider.size() * scale, QImage::Format_ARGB32);
    shown.setDevicePixelRatio(scale);
    slider.render(&shown);
    const QRectF track = slider.glow().bar(QRectF(slider.rect()).adjusted(4, 0, -4, 0));
    // Walking from `from` by `step` until the card shows, the size of the
    // step in lightness where the glow gives way to the card.
    const int card = shown.pixelColor(0, 0).lightness();
    const auto lastStep = [&](QPoint from, QPoint step) {
        int before = shown.pixelColor(from).lightness();
        for (QPoint at = from + step; QRect(QPoint(), shown.size()).contains(at); at += step) {
            const int now = shown.pixelColor(at).lightness();
            if (now == card)
                return std::abs(before - now);
            before = now;
        }
        return 255; // the glow never gave way to the card
    };
    const int middle = int(track.center().x() * scale);
    const int above = int((track.top() - 2) * scale);
    EXPECT_LE(lastStep(QPoint(middle, above), QPoint(0, -1)), 2) << "upwards from the track";
    EXPECT_LE(lastStep(QPoint(middle, int((track.bottom() + 2) * scale)), QPoint(0, 1)), 2)
        << "downwards from the track";
    const int row = int((track.top() - 3) * scale);
    EXPECT_LE(lastStep(QPoint(int((track.left() + 4) * scale), row), QPoint(-1, 0)), 2)
        << "towards the slider's start";
}

// The glow's blurred picture is kept and reused; whatever the picture depends
// on must tell one kept picture from another, so each look drawn from the
// cache after the others equals the same look drawn afresh.
TEST(GlowPictures, EachLookDrawnFromTheKeptPicturesMatchesItDrawnAfresh)
{
    struct Look
    {
        const char* what;
        QRectF area;
        QRectF bar;
        QList<GlowPainter::Layer> layers;
        qreal opacity = 1;
        qreal devicePixelRatio = 1;
    };
    const QRectF area(10, 4, 120, 40);
    const QRectF bar(20, 20, 60, 8);
    const QList<GlowPainter::Layer> layers { { QColor(0x34c759), 0.6, 10 }, { Qt::white, 0.3, 6, 4 } };
    const auto with = [&](auto change) {
        QList<GlowPainter::Layer> changed = layers;
        change(changed[0]);
        return changed;
    };
    const QList<Look> looks {
        { "the first look", area, bar, layers },
        { "another colour", area, bar, with([](auto& layer) { layer.color = QColor(0xff3b30); }) },
        { "a fainter layer", area, bar, with([](auto& layer) { layer.opacity = 0.2; }) },
        { "a wider spread", area, bar, with([](auto& layer) { layer.radius = 20; }) },
        { "an outline", area, bar, with([](auto& layer) { layer.strokeWidth = 3; }) },
        { "a longer bar", area, bar.adjusted(0, 0, 30, 0), layers },
        { "the bar half a pixel on", area, bar.translated(0.5, 0), layers },
        { "the whole glow moved", area.translated(7, 3), bar.translated(7, 3), layers },
        { "a calmer pulse", area, bar, layers, 0.5 },
        { "a sharper screen", area, bar, layers, 1, 2 },
    };
    const auto draw = [](const Look& look) {
        QImage canvas(QSize(160, 60) * look.devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
        canvas.setDevicePixelRatio(look.devicePixelRatio);
        canvas.fill(QColor(0x40, 0x40, 0x48));
        QPainter painter(&canvas);
        GlowPainter::paint(painter, look.area, GlowPainter::capsule(look.bar), look.layers, look.opacity,
            look.devicePixelRatio);
        painter.end();
        return canvas;
    };
    QPixmapCache::clear();
    QList<QImage> kept;
    for (const Look& look : looks)
        kept.append(draw(look));
    QImage first;
    for (qsizetype i = 0; i < looks.size(); ++i) {
        QPixmapCache::clear();
        const QImage fresh = draw(looks[i]);
        EXPECT_TRUE(kept[i] == fresh) << looks[i].what;
        if (i == 0)
            first = fresh;
        else
            EXPECT_FALSE(fresh == first) << looks[i].what << " changes what is drawn";
    }
}

} // namespace
