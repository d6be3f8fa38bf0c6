#pragma once

#include "CardDelegate.h"

#include <QColor>
#include <QRect>
#include <QString>
#include <QStringList>

#include <array>
#include <utility>

// Where everything of a sidebar card goes, which CardDelegate paints,
// marks and answers help for: the card's own rows and its progress line.
namespace SidebarCard {

constexpr int WrapperInset = 4; // beside the card, still part of its click area
constexpr int DotSize = 10;

// How many lines `text` takes at `width` in `font`, at most `maxLines`, and
// those lines laid out.
struct WrappedText
{
    QStringList lines;
    int lineHeight = 0;
    int height() const { return int(lines.size()) * lineHeight; }
};

struct Pill
{
    QString label;
    QColor color;
    QSize size;
};

// Where everything of one card goes inside its rect.
struct CardLayout
{
    QRect card;
    QRect leading;
    QRect title;
    WrappedText titleText;
    int titleIndent = 0; // the markers before the title
    QRect titleSymbol; // null for none
    QRect shared; // null for none
    QRect badges;
    Pill pill;
    QRect pillRect;
    QRectF pending; // null for none
    int levelWidth = 0;
    // A level's symbol and, under it, its dot; null for a level not shown.
    std::array<std::pair<QRectF, QRectF>, 2> levels;
    QRect context;
    QRect description;
    WrappedText descriptionText;
    QRect progressLine;
    int height = 0;
};

CardLayout layoutOf(
    const CardContent& card, const QRect& bounds, const CardLook& look, CardDelegate::WrappedLines& kept);

// The progress line, from the right: the steps symbol, the date with the
// symbol before it, then the progress bar or the foot note with its symbol.
struct FootLayout
{
    QRectF steps; // null for none
    QRect date;
    QString dateText; // elided to fit
    QRectF dateSymbol; // null for none
    QRectF footSymbol; // null for none
    QRect foot; // null for none
    QString footText;
    Qt::Alignment footAlignment = Qt::AlignLeft;
    QRectF track; // null for none
};

// `symbolSide`: the foot note's symbol (a reminder's pin), at the caption size.
FootLayout footOf(const CardContent& card, const QRect& line, const QFontMetrics& footnote, int symbolSide);

} // namespace SidebarCard
