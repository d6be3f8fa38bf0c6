#include "Support/UiTest.h"

#include "Veyrune/Detail/Sections/DetailSection.h"
#include "Veyrune/Detail/State/DetailSections.h"
#include "Veyrune/Models/ItemKind.h"
#include "Veyrune/Theme/Symbols.h"

#include <QImage>
#include <QLabel>

namespace {

// The darkest pixel of a label's picture: the symbol's ink.
QColor inkOf(const QLabel& label)
{
    const QImage image = label.pixmap().toImage();
    QColor darkest = Qt::white;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.alpha() == 255 && pixel.lightness() < darkest.lightness())
                darkest = pixel;
        }
    return darkest;
}

class DetailSectionCard : public UiTest
{ };

} // namespace

TEST_F(DetailSectionCard, EverySectionOfEveryKindNamesASymbolTheProgramBundles)
{
    for (const ItemKind kind : ItemKinds::allCases())
        for (const auto view : { DetailSections::View::own, DetailSections::View::participant })
            for (const SectionInfo& info : DetailSections::of(kind, view))
                EXPECT_TRUE(info.icon.isEmpty() || Symbols::exists(info.icon))
                    << ItemKinds::title(kind).toStdString() << " " << info.key.name().toStdString() << ": "
                    << info.icon.toStdString();
}

TEST_F(DetailSectionCard, ItsSymbolIsDrawnInTheTextColourAndFollowsAPaletteChange)
{
    const auto info = DetailSections::find(ItemKind::goal, DetailSections::Name::priority);
    ASSERT_TRUE(info);
    DetailSection card(*info);
    const auto* symbol = card.findChild<QLabel*>(QStringLiteral("sectionSymbol"));
    ASSERT_TRUE(symbol);
    QPalette palette = card.palette();
    palette.setColor(QPalette::WindowText, QColor(0x20, 0x40, 0xA0));
    card.setPalette(palette);
    EXPECT_EQ(inkOf(*symbol), QColor(0x20, 0x40, 0xA0));
}
