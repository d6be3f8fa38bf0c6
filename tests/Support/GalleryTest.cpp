#include "Gallery.h"
#include "QtPrinters.h"
#include "ScreenChecks.h"
#include "UiTest.h"
#include "WordChecks.h"

#include <QAbstractAnimation>
#include <QDir>
#include <QHash>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>

// Test names carry the entry's name and scheme, not their bytes.
void PrintTo(const GalleryEntry& entry, std::ostream* os)
{
    *os << entry.name.toStdString();
}

void PrintTo(ColorScheme scheme, std::ostream* os)
{
    *os << (scheme == ColorScheme::Dark ? "dark" : "light");
}

namespace {

constexpr qreal PixelRatio = 2.0;
constexpr int StageMargin = 16;
// Below this share of pixels that differ from the stage, a picture counts as empty.
constexpr double MinimumInkShare = 0.002;

// A fade or slide that ends by itself (not a pulse or a busy bar that runs
// for ever) runs on the clock, so on a busy machine the event loop can go
// quiet before it ends; the picture and its contrast checks wait for the end.
bool finiteAnimationRuns(const QWidget& root)
{
    const QList<QAbstractAnimation*> animations = root.findChildren<QAbstractAnimation*>();
    return std::any_of(animations.begin(), animations.end(), [](const QAbstractAnimation* animation) {
        return animation->state() == QAbstractAnimation::Running && animation->totalDuration() >= 0;
    });
}

using GalleryCase = std::tuple<GalleryEntry, ColorScheme>;

QString schemeName(ColorScheme scheme)
{
    return scheme == ColorScheme::Dark ? QStringLiteral("dark") : QStringLiteral("light");
}

ColorScheme otherScheme(ColorScheme scheme)
{
    return scheme == ColorScheme::Dark ? ColorScheme::Light : ColorScheme::Dark;
}

double inkShare(const QImage& image, const QColor& background)
{
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb stage = background.rgba();
    qint64 ink = 0;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x)
            ink += line[x] != stage;
    }
    return double(ink) / double(qMax<qint64>(1, qint64(pixels.width()) * pixels.height()));
}

class GalleryTest : public UiTest, public testing::WithParamInterface<GalleryCase>
{ };

TEST_P(GalleryTest, renders)
{
    const auto& [entry, scheme] = GetParam();
    UiEnvironment::useColorScheme(entry.switchesSchemeWhileShown ? otherScheme(scheme) : scheme);

    std::unique_ptr<QWidget> widget = entry.build(ui);
    ASSERT_TRUE(widget) << entry.name.toStdString() << " could not be built";

    QWidget stage;
    stage.setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(&stage);
    layout->setContentsMargins(StageMargin, StageMargin, StageMargin, StageMargin);
    QWidget* shown = widget.release();
    layout->addWidget(shown);
    if (entry.size.isEmpty())
        stage.adjustSize();
    else
        stage.resize(entry.size + QSize(2 * StageMargin, 2 * StageMargin));
    Ui::show(stage);
    Ui::settleAll();
    if (entry.switchesSchemeWhileShown) {
        UiEnvironment::useColorScheme(scheme);
        Ui::settleAll();
    }
    if (entry.ready) {
        EXPECT_TRUE(Ui::waitUntil([&] { return entry.ready(*shown); }))
            << entry.name.toStdString() << " never got ready";
        // What just arrived is laid out in queued passes, one per level (the
        // rows, their section, the column of sections, the scroll area
        // around it); until the last has run, the sections are squeezed into
        // the old height. The picture shows the screen as it settles.
        Ui::settleAll();
    }
    EXPECT_TRUE(Ui::waitUntil([&] { return !finiteAnimationRuns(stage); }))
        << entry.name.toStdString() << " kept animating";
    Ui::settleAll();

    const QImage picture = Ui::render(stage, PixelRatio);
    const QString directory = QStringLiteral(VEYRUNE_GALLERY_DIR);
    ASSERT_TRUE(QDir().mkpath(directory));
    const QString path
        = QDir(directory).filePath(entry.name + u'-' + schemeName(scheme) + QStringLiteral(".png"));
    ASSERT_TRUE(picture.save(path)) << "cannot write " << path.toStdString();

    EXPECT_EQ(ScreenChecks::lowContrast(stage, picture, PixelRatio, QPoint(0, 0)), QStringList())
        << entry.name.toStdString() << ": texts and control edges below the contrast bar";
    const struct
    {
        QStringList (*find)(QWidget&);
        const char* fault;
    } checks[] = {
        { ScreenChecks::unnamedControls, "controls without a name on the accessibility bus" },
        { ScreenChecks::untoldValues, "controls that show a text they do not tell the accessibility bus" },
        { ScreenChecks::editorsShowingSeconds, "date and time editors that show seconds" },
        { ScreenChecks::badSpacing, "texts with doubled or surrounding spaces" },
        { ScreenChecks::clockTimesWithSeconds, "times of day that show seconds" },
        { ScreenChecks::namesThatAreNotWords, "spoken names that do not read as words" },
        { ScreenChecks::sameNamedNeighbours, "neighbouring buttons that speak one name" },
        { ScreenChecks::wrongWords, "words that read wrong" },
        { ScreenChecks::tabTraps, "controls that Tab is trapped in or never reaches" },
    };
    for (const auto& check : checks)
        EXPECT_EQ(check.find(stage), QStringList()) << entry.name.toStdString() << ": " << check.fault;

    const QImage component = picture.copy(
        QRect(shown->geometry().topLeft() * PixelRatio, shown->geometry().size() * PixelRatio));
    EXPECT_GT(inkShare(component, stage.palette().color(QPalette::Window)), MinimumInkShare)
        << entry.name.toStdString() << " paints nothing but background";
}

std::string caseName(const testing::TestParamInfo<GalleryCase>& info)
{
    QString name = std::get<0>(info.param).name + u'_' + schemeName(std::get<1>(info.param));
    name.replace(u'-', u'_');
    return name.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Gallery, GalleryTest,
    testing::Combine(
        testing::ValuesIn(Gallery::entries()), testing::Values(ColorScheme::Light, ColorScheme::Dark)),
    caseName);

} // namespace
