#include "Support/ScreenChecks.h"
#include "Support/UiTest.h"

#include "Veyrune/Theme/CardFace.h"
#include "Veyrune/Theme/CardFrame.h"
#include "Veyrune/Theme/State/ReadableColor.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

namespace {

class CardFrameTest : public UiTest
{ };

struct Case
{
    const char* name;
    CardFrame::Surface surface;
    QColor hue;
    bool wordsInHue;
};

// What a card holds is read on what the card paints, so each case is measured
// in the picture: its words at 4.5:1, its edge at 3:1 from the page and from
// its own fill, and a field's edge on it at 3:1 (a card lighter than the page
// must not leave its controls' edges shaded for the page), in both schemes
// and again after a live switch of scheme (the card must follow the palette
// in force, not the one it was made on).
TEST_F(CardFrameTest, wordsAndEdgesReadOnEverySurfaceInBothSchemes)
{
    const QList<Case> cases {
        { "raised", CardFrame::Surface::raised, {}, false },
        { "field", CardFrame::Surface::field, {}, false },
        { "glass", CardFrame::Surface::glass, {}, false },
        { "clear", CardFrame::Surface::clear, {}, false },
        { "tinted in the highlight", CardFrame::Surface::tinted, {}, false },
        { "tinted yellow, words in the hue", CardFrame::Surface::tinted, QColor(0xFF, 0xCC, 0x00), true },
        { "tinted mint, words in the hue", CardFrame::Surface::tinted, QColor(0x00, 0xC7, 0xBE), true },
    };
    UiEnvironment::useColorScheme(ColorScheme::Light);
    QWidget screen;
    screen.setAutoFillBackground(true);
    auto* column = new QVBoxLayout(&screen);
    QList<CardFrame*> cards;
    for (const Case& each : cases) {
        auto* card = new CardFrame(each.surface, &screen);
        card->setHue(each.hue);
        card->setWordsInHue(each.wordsInHue);
        auto* inside = new QVBoxLayout(card);
        inside->setContentsMargins(12, 10, 12, 10);
        inside->addWidget(new QLabel(QStringLiteral("Items without a duration default to 1 hour"), card));
        auto* field = new QLineEdit(QStringLiteral("Gym"), card);
        field->setAccessibleName(QStringLiteral("Title"));
        inside->addWidget(field);
        column->addWidget(card);
        cards.append(card);
    }
    Ui::show(screen);

    for (const ColorScheme scheme : { ColorScheme::Light, ColorScheme::Dark, ColorScheme::Light }) {
        UiEnvironment::useColorScheme(scheme);
        Ui::settle();
        const QImage picture = Ui::render(screen, 2.0);
        const QColor page = screen.palette().color(QPalette::Window);
        EXPECT_EQ(ScreenChecks::lowContrast(screen, picture, 2.0, QPoint()), QStringList())
            << (scheme == ColorScheme::Dark ? "dark" : "light");
        for (qsizetype at = 0; at < cases.size(); ++at) {
            SCOPED_TRACE(std::string(cases[at].name) + (scheme == ColorScheme::Dark ? ", dark" : ", light"));
            const CardFrame& card = *cards[at];
            const QRect area(card.geometry().topLeft() * 2, card.size() * 2);
            const QColor inside = picture.pixelColor(area.left() + 6, area.center().y());
            const QColor fill = card.fill();
            const QColor expected = ReadableColor::blend(page, QColor(fill.rgb()), fill.alphaF());
            EXPECT_NEAR(inside.red(), expected.red(), 1) << "the fill is the current palette's";
            EXPECT_NEAR(inside.green(), expected.green(), 1);
            EXPECT_NEAR(inside.blue(), expected.blue(), 1);
            const QRect edge(area.left(), area.center().y(), 3, 1);
            EXPECT_GE(ScreenChecks::strongestContrast(picture, edge, page), 3.0) << "from the page";
            EXPECT_GE(ScreenChecks::strongestContrast(picture, edge, inside), 3.0) << "from the fill";
            if (cases[at].wordsInHue) {
                EXPECT_EQ(card.findChild<QLabel*>()->palette().color(QPalette::WindowText).name(),
                    ReadableColor::against(cases[at].hue, inside).name())
                    << "the words are the hue, shaded for this scheme";
            }
        }
    }
}

// A raised card reads as lifted in both schemes: lighter than the page, as
// dark fields are darker than their page and a card on their colour would sink.
TEST_F(CardFrameTest, aRaisedCardIsLighterThanThePageInBothSchemes)
{
    for (const ColorScheme scheme : { ColorScheme::Light, ColorScheme::Dark }) {
        UiEnvironment::useColorScheme(scheme);
        CardFrame card(CardFrame::Surface::raised);
        const QColor page = QApplication::palette().color(QPalette::Window);
        EXPECT_GT(card.fill().lightnessF(), page.lightnessF())
            << (scheme == ColorScheme::Dark ? "dark" : "light");
    }
}

// A card rendered into a denser picture than its screen (a grab, a graphics
// effect) is drawn at that picture's pixels: from a picture made at the
// screen's, its round corners came out blurred and fainter than its straight
// edges, which stay sharp either way.
TEST_F(CardFrameTest, aCardRenderedAtTwiceThePixelsHasCornersAsSharpAsDrawn)
{
    CardFrame card(CardFrame::Surface::raised);
    card.setRadius(10);
    card.resize(120, 80);
    const QImage rendered = Ui::render(card, 2.0);
    QImage drawn(rendered.size(), QImage::Format_ARGB32_Premultiplied);
    drawn.setDevicePixelRatio(2.0);
    // The card on its own is a window, rendered over its window colour.
    drawn.fill(rendered.pixelColor(0, 0));
    {
        QPainter painter(&drawn);
        CardFace { card.fill(), card.edgeColor(), 10 }.draw(painter, QRectF(card.rect()));
    }
    // The top left corner, where the edge runs round.
    const QRect corner(0, 0, 24, 24);
    int largest = 0;
    for (int y = corner.top(); y <= corner.bottom(); ++y)
        for (int x = corner.left(); x <= corner.right(); ++x) {
            const QColor a = rendered.pixelColor(x, y);
            const QColor b = drawn.pixelColor(x, y);
            largest = std::max({ largest, std::abs(a.red() - b.red()), std::abs(a.alpha() - b.alpha()) });
        }
    EXPECT_LE(largest, 2);
}

} // namespace
