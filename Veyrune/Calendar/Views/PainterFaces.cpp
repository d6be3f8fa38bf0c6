#include "PainterFaces.h"

#include "CellPainter.h"
#include "PainterStyle.h"

#include "Veyrune/Theme/State/ColorNames.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/State/ThemeColors.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QEvent>
#include <QTextLayout>

namespace CalendarPainter {

QColor inkOn(const QColor& fill, const QPalette& palette)
{
    const QColor seen = blended(fill, fill.alphaF(), palette.color(QPalette::Base));
    return ThemeColors::inkOn(seen);
}

Faces::Faces(Look look)
    : m_texts(Texts::of(QFont(), look))
    , m_cellGround(cellGround(m_palette))
{ }

void Faces::begin(const QFont& base, const QPalette& palette)
{
    const Texts texts = Texts::of(base, m_texts.look);
    if (texts.title != m_texts.title || texts.detail != m_texts.detail || palette != m_palette) {
        m_texts = texts;
        m_palette = palette;
        m_cellGround = cellGround(palette);
        m_laidOut.clear();
    }
    // Only what the last layout showed is kept, so the texts held stay those of one layout.
    m_laidOut.removeIf([this](const auto& entry) { return entry.value().layout != m_layout; });
    ++m_layout;
    m_chipMarks.clear();
}

QStaticText Faces::elided(const QString& text, double width, bool detail)
{
    TextKey key { text, qint64(width * 64), detail };
    LaidOut& laidOut = m_laidOut[std::move(key)];
    if (laidOut.layout == 0) {
        const QFontMetricsF& metrics = detail ? m_texts.detailMetrics : m_texts.titleMetrics;
        laidOut.text.setTextFormat(Qt::PlainText);
        laidOut.text.setText(metrics.elidedText(text, Qt::ElideRight, width));
        laidOut.text.prepare(QTransform(), detail ? m_texts.detail : m_texts.title);
    }
    laidOut.layout = m_layout;
    return laidOut.text;
}

QColor Faces::chipMark(const QColor& hue)
{
    // Found by its red, green, blue and alpha, kept only for the very colour:
    // the same shade given as hue, saturation and lightness may shade apart.
    auto& [kept, mark] = m_chipMarks[hue.rgba64()];
    if (kept != hue || !mark.isValid()) {
        kept = hue;
        mark = ReadableColor::markOn(hue, m_cellGround);
    }
    return mark;
}

Face Faces::block(
    const CalendarEventItem& item, const QRectF& rect, const QString& timeText, const QDateTime& now)
{
    const Look look = m_texts.look;
    const Style style = styleOf(look);
    Face face;
    face.color = item.color().isValid() ? item.color() : m_palette.color(QPalette::Highlight);
    face.autoScheduled = item.isAutoScheduled();
    face.step = item.isStep();
    if (onGrid(look)) {
        // On the grids a started item fades, its title turning secondary as
        // its time always is, and today's items are outlined in their colour,
        // which also marks an auto-scheduled one of today.
        const bool started = item.startDate() < now;
        face.edge = item.startDate().toTimeZone(now.timeZone()).date() == now.date() ? Face::Edge::solid
            : face.autoScheduled                                                     ? Face::Edge::dashed
                                                                                     : Face::Edge::none;
        face.fill = blended(face.color, (started ? StartedFillAlpha : style.fillAlpha) * face.color.alphaF(),
            m_palette.color(QPalette::Base));
        const QColor secondary = TextStyle::color(TextStyle::Color::Secondary, m_palette);
        face.ink = wordsOn(started ? secondary : m_palette.color(QPalette::Text), face.fill);
        face.detailInk = wordsOn(secondary, face.fill);
    } else {
        face.edge = face.autoScheduled ? Face::Edge::dashed : Face::Edge::none;
        face.fill
            = blended(face.color, style.fillAlpha * face.color.alphaF(), m_palette.color(QPalette::Base));
        face.ink = inkOn(face.fill, m_palette);
        face.detailInk = face.ink;
    }
    const QRectF text = titleArea(rect, style, look, marksStep(look, face));
    if (rect.width() <= 0 || rect.height() <= 0 || text.width() <= 4 || text.height() <= 4)
        return face;
    if (timeLeads(look)) {
        // The time keeps its whole width while the title keeps half the line.
        if (!timeText.isEmpty() && text.height() >= m_texts.detailMetrics.height()) {
            const double room = std::min(m_texts.detailMetrics.horizontalAdvance(timeText), text.width() / 2);
            face.detail = elided(timeText, room, true);
        }
        const double used = leadingTimeWidth(face);
        if (text.width() - used > 4)
            setTwoLineTitle(face, item.displayTitle(), text.width() - used, text.height());
        return face;
    }
    face.title = elided(item.displayTitle(), text.width(), false);
    if (!timeText.isEmpty() && text.height() >= m_texts.titleMetrics.height() * 2)
        face.detail = elided(timeText, text.width(), true);
    return face;
}

// The title as far as it fits on one line, and on a second where the block
// is tall enough, the rest cut there.
void Faces::setTwoLineTitle(Face& face, const QString& title, double width, double height)
{
    const QFontMetricsF& metrics = m_texts.titleMetrics;
    if (metrics.horizontalAdvance(title) <= width || height < 2 * metrics.height()) {
        face.title = elided(title, width, false);
        return;
    }
    QTextLayout layout(title, m_texts.title);
    QTextOption wrapping;
    wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(wrapping);
    layout.beginLayout();
    QTextLine first = layout.createLine();
    first.setLineWidth(width);
    const int taken = first.textLength();
    layout.endLayout();
    face.title = elided(title.left(taken).trimmed(), width, false);
    face.titleMore = elided(title.mid(taken).trimmed(), width, false);
}

Face Faces::period(const CalendarEventItem& item, const QRectF& rect)
{
    Face face;
    const QColor gray = ColorNames::colorFromName(QStringLiteral("gray"));
    face.fill = gray;
    face.fill.setAlphaF(0.15);
    face.color = gray;
    face.color.setAlphaF(0.3);
    face.ink = wordsOn(TextStyle::color(TextStyle::Color::Secondary, m_palette),
        blended(face.fill, face.fill.alphaF(), m_palette.color(QPalette::Base)));
    const QRectF text = textArea(rect, styleOf(m_texts.look), m_texts.look);
    if (text.height() >= m_texts.detailMetrics.height() / 2 && text.width() > 4)
        face.title = elided(item.displayTitle(), text.width(), true);
    return face;
}

Face Faces::chip(const CalendarEventItem& item, const QRectF& rect, const ChipMark& mark)
{
    Face face;
    // The dot keeps the item's hue in a shade that stands out from the cell.
    face.color = chipMark(item.color());
    face.autoScheduled = item.isAutoScheduled();
    face.step = item.isStep();
    face.title = elided(item.displayTitle(), rect.width() - mark.titleInset() - 2, false);
    return face;
}

bool changesFaces(const QEvent& event)
{
    return event.type() == QEvent::FontChange || event.type() == QEvent::PaletteChange;
}

} // namespace CalendarPainter
