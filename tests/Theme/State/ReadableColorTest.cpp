#include "Veyrune/Theme/State/ReadableColor.h"

#include "Veyrune/Theme/SectionLook.h"
#include "Veyrune/Theme/State/ColorNames.h"
#include "Veyrune/Theme/State/SchemePalette.h"

#include <QApplication>
#include <QLabel>
#include <QStyle>

#include <gtest/gtest.h>

namespace {

// The named hues that text, badges and tracks are drawn in, on both schemes' window and field colours.
const char* const NamedHues[] { "mint", "gray", "orange", "red", "purple", "blue", "green", "yellow" };

QList<QColor> grounds()
{
    QList<QColor> colours;
    for (const ColorScheme scheme : { ColorScheme::Light, ColorScheme::Dark }) {
        const QPalette palette = schemePalette(scheme, QApplication::style()->standardPalette());
        colours << palette.color(QPalette::Window) << palette.color(QPalette::Base);
    }
    // The backgrounds the faults were seen on: near-white and near-black.
    return colours << QColor(0xFC, 0xFC, 0xFC) << QColor(0x16, 0x18, 0x1B);
}

double hueDistance(const QColor& a, const QColor& b)
{
    const double apart = std::abs(a.hslHueF() - b.hslHueF());
    return std::min(apart, 1.0 - apart) * 360.0;
}

TEST(ReadableColorTest, everyNamedHueReadsAsTextAsABadgeAndAsATrackOnBothSchemes)
{
    for (const char* name : NamedHues) {
        const QColor hue = ColorNames::colorFromName(QString::fromLatin1(name));
        for (const QColor& ground : grounds()) {
            SCOPED_TRACE(std::string(name) + " on " + ground.name().toStdString());
            const QColor text = ReadableColor::against(hue, ground);
            EXPECT_GE(ReadableColor::contrast(text, ground), 4.5);
            if (hue.hslSaturationF() > 0.2) {
                EXPECT_LT(hueDistance(text, hue), 4.0) << "the hue is kept";
            }

            const ReadableColor::Tinted badge = ReadableColor::tinted(hue, ground);
            EXPECT_GE(ReadableColor::contrast(badge.text, badge.fill), 4.5);

            EXPECT_GE(ReadableColor::contrast(ReadableColor::against(hue, ground, 3.0), ground), 3.0);
        }
    }
    for (const QColor& ground : grounds()) {
        const QColor ink = ground.lightnessF() > 0.5 ? QColor(Qt::black) : QColor(Qt::white);
        EXPECT_GE(ReadableColor::contrast(ReadableColor::track(ground, ink), ground), 3.0)
            << "track on " << ground.name().toStdString();
    }
}

// Symbols, dots and check marks: one shade that stands out from the page and
// from the cards; a translucent ink is judged as it shows, not by its hue alone.
TEST(ReadableColorTest, aMarkAndWordsStandOutFromTheWindowAndTheFieldsInBothSchemes)
{
    for (const ColorScheme scheme : { ColorScheme::Light, ColorScheme::Dark }) {
        const QPalette palette = schemePalette(scheme, QApplication::style()->standardPalette());
        QColor faint = palette.color(QPalette::WindowText);
        faint.setAlphaF(0.3f);
        QList<QColor> inks { faint };
        for (const char* name : NamedHues)
            inks << ColorNames::colorFromName(QString::fromLatin1(name));
        for (const QColor& ink : inks) {
            SCOPED_TRACE(
                ink.name(QColor::HexArgb).toStdString() + (scheme == ColorScheme::Dark ? " dark" : " light"));
            for (const auto& [shaded, bar] : { std::pair { ReadableColor::mark(ink, palette), 3.0 },
                     std::pair { ReadableColor::text(ink, palette), 4.5 } }) {
                EXPECT_EQ(shaded.alpha(), 255);
                for (const QPalette::ColorRole ground : { QPalette::Window, QPalette::Base })
                    EXPECT_GE(ReadableColor::contrast(shaded, palette.color(ground)), bar)
                        << "on role " << int(ground) << " at " << bar;
            }
        }
    }
}

// A field's hint reads on every fill its field takes (clear at rest, a wash, a dark focus fill), a
// translucent page hint judged as it shows, in both schemes.
TEST(ReadableColorTest, aFieldsHintReadsOnEachOfItsFillsInBothSchemes)
{
    for (const ColorScheme scheme : { ColorScheme::Light, ColorScheme::Dark }) {
        QPalette page = schemePalette(scheme, QApplication::style()->standardPalette());
        QColor faint = page.color(QPalette::WindowText);
        faint.setAlphaF(0.45f);
        page.setColor(QPalette::PlaceholderText, faint);
        QColor wash = page.color(QPalette::WindowText);
        wash.setAlphaF(0.12f);
        QColor dark(Qt::black);
        dark.setAlphaF(0.3f);
        const QColor clear(Qt::transparent);
        const QColor hint = ReadableColor::hintOn(page, { clear, wash, dark });
        EXPECT_EQ(hint.alpha(), 255);
        for (const QColor& fill : { clear, wash, dark }) {
            const QColor ground = ReadableColor::blend(page.color(QPalette::Window), fill, fill.alphaF());
            EXPECT_GE(ReadableColor::contrast(hint, ground), 4.5)
                << (scheme == ColorScheme::Dark ? "dark" : "light") << " on "
                << fill.name(QColor::HexArgb).toStdString();
        }
    }
}

// A prominent button (Accept) is the accent under the highlighted text; a dark scheme's accent is light.
TEST(ReadableColorTest, theAccentDeepenedUnderItsOwnTextReadsInBothSchemes)
{
    for (const ColorScheme scheme : { ColorScheme::Light, ColorScheme::Dark }) {
        const QPalette palette = schemePalette(scheme, QApplication::style()->standardPalette());
        for (const QColor& accent : { palette.color(QPalette::Highlight), QColor(0x8A, 0xB4, 0xF8) }) {
            const QColor ink = palette.color(QPalette::HighlightedText);
            EXPECT_GE(ReadableColor::contrast(ink, ReadableColor::against(accent, ink)), 4.5)
                << int(scheme) << " " << accent.name().toStdString();
        }
    }
}

TEST(ReadableColorTest, aCaptionGivenAHueReadsOnItsOwnBackgroundInBothSchemes)
{
    for (const ColorScheme scheme : { ColorScheme::Light, ColorScheme::Dark }) {
        QLabel caption(QStringLiteral("Every week"));
        caption.setPalette(schemePalette(scheme, QApplication::style()->standardPalette()));
        SectionLook::setTextColor(caption, ColorNames::colorFromName(QStringLiteral("mint")));
        EXPECT_GE(ReadableColor::contrast(caption.palette().color(QPalette::WindowText),
                      caption.palette().color(caption.backgroundRole())),
            4.5)
            << int(scheme);
    }
}

// A caption already on screen is shaded again when the scheme changes under it.
TEST(ReadableColorTest, aCaptionIsShadedAgainWhenTheSchemeChanges)
{
    const QPalette before = QApplication::palette();
    QWidget card;
    QLabel& caption = *new QLabel(QStringLiteral("Every week"), &card);
    SectionLook::setTextColor(caption, ColorNames::colorFromName(QStringLiteral("mint")));
    card.show();
    for (const ColorScheme scheme : { ColorScheme::Dark, ColorScheme::Light, ColorScheme::Dark }) {
        QApplication::setPalette(schemePalette(scheme, QApplication::style()->standardPalette()));
        // The widgets take the new palette in a posted round.
        QCoreApplication::processEvents();
        EXPECT_GE(ReadableColor::contrast(caption.palette().color(QPalette::WindowText),
                      caption.palette().color(caption.backgroundRole())),
            4.5)
            << int(scheme);
    }
    QApplication::setPalette(before);
}

} // namespace
