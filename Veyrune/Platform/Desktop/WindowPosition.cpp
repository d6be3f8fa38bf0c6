#include "WindowPosition.h"

namespace {

QList<WindowPosition> table()
{
    // Shares of the display as fractions, read by both the window placement
    // and the preview; a third here and w / 3 differ in the last bit at most,
    // far below a pixel of either.
    constexpr double third = 1.0 / 3.0;
    return {
        { QStringLiteral("previous"), QStringLiteral("Previous Position"), 1, QRectF() },
        { QStringLiteral("fullScreen"), QStringLiteral("Full Screen"), 1, QRectF(0, 0, 1, 1) },
        { QStringLiteral("leftHalf"), QStringLiteral("Left Half"), 2, QRectF(0, 0, 0.5, 1) },
        { QStringLiteral("rightHalf"), QStringLiteral("Right Half"), 2, QRectF(0.5, 0, 0.5, 1) },
        { QStringLiteral("leftThird"), QStringLiteral("Left Third"), 2, QRectF(0, 0, third, 1) },
        { QStringLiteral("centerThird"), QStringLiteral("Center Third"), 2, QRectF(third, 0, third, 1) },
        { QStringLiteral("rightThird"), QStringLiteral("Right Third"), 2, QRectF(2 * third, 0, third, 1) },
        { QStringLiteral("leftTwoThirds"), QStringLiteral("Left Two Thirds"), 2, QRectF(0, 0, 2 * third, 1) },
        { QStringLiteral("rightTwoThirds"), QStringLiteral("Right Two Thirds"), 2,
            QRectF(third, 0, 2 * third, 1) },
        { QStringLiteral("leftQuarter"), QStringLiteral("Left Quarter"), 2, QRectF(0, 0, 0.25, 1) },
        { QStringLiteral("leftThreeQuarters"), QStringLiteral("Left Three Quarters"), 2,
            QRectF(0, 0, 0.75, 1) },
        { QStringLiteral("rightQuarter"), QStringLiteral("Right Quarter"), 2, QRectF(0.75, 0, 0.25, 1) },
        { QStringLiteral("rightThreeQuarters"), QStringLiteral("Right Three Quarters"), 2,
            QRectF(0.25, 0, 0.75, 1) },
        { QStringLiteral("topHalf"), QStringLiteral("Top Half"), 3, QRectF(0, 0, 1, 0.5) },
        { QStringLiteral("bottomHalf"), QStringLiteral("Bottom Half"), 3, QRectF(0, 0.5, 1, 0.5) },
        { QStringLiteral("topThird"), QStringLiteral("Top Third"), 3, QRectF(0, 0, 1, third) },
        { QStringLiteral("middleThird"), QStringLiteral("Middle Third"), 3, QRectF(0, third, 1, third) },
        { QStringLiteral("bottomThird"), QStringLiteral("Bottom Third"), 3, QRectF(0, 2 * third, 1, third) },
        { QStringLiteral("topTwoThirds"), QStringLiteral("Top Two Thirds"), 3, QRectF(0, 0, 1, 2 * third) },
        { QStringLiteral("bottomTwoThirds"), QStringLiteral("Bottom Two Thirds"), 3,
            QRectF(0, third, 1, 2 * third) },
        { QStringLiteral("topLeftQuarter"), QStringLiteral("Top-Left"), 4, QRectF(0, 0, 0.5, 0.5) },
        { QStringLiteral("topRightQuarter"), QStringLiteral("Top-Right"), 4, QRectF(0.5, 0, 0.5, 0.5) },
        { QStringLiteral("bottomLeftQuarter"), QStringLiteral("Bottom-Left"), 4, QRectF(0, 0.5, 0.5, 0.5) },
        { QStringLiteral("bottomRightQuarter"), QStringLiteral("Bottom-Right"), 4,
            QRectF(0.5, 0.5, 0.5, 0.5) },
    };
}

} // namespace

const QList<WindowPosition>& WindowPosition::all()
{
    static const QList<WindowPosition> positions = table();
    return positions;
}

const QList<WindowPosition>& WindowPosition::bySide()
{
    static const QList<WindowPosition> positions = [] {
        const QList<QStringList> groups { { QStringLiteral("previous"), QStringLiteral("fullScreen") },
            { QStringLiteral("leftQuarter"), QStringLiteral("leftThird"), QStringLiteral("leftHalf"),
                QStringLiteral("leftTwoThirds"), QStringLiteral("leftThreeQuarters") },
            { QStringLiteral("rightQuarter"), QStringLiteral("rightThird"), QStringLiteral("rightHalf"),
                QStringLiteral("rightTwoThirds"), QStringLiteral("rightThreeQuarters") },
            { QStringLiteral("topThird"), QStringLiteral("topHalf"), QStringLiteral("topTwoThirds") },
            { QStringLiteral("bottomThird"), QStringLiteral("bottomHalf"),
                QStringLiteral("bottomTwoThirds") },
            { QStringLiteral("centerThird"), QStringLiteral("middleThird") },
            { QStringLiteral("topLeftQuarter"), QStringLiteral("topRightQuarter"),
                QStringLiteral("bottomLeftQuarter"), QStringLiteral("bottomRightQuarter") } };
        QList<WindowPosition> ordered;
        for (int group = 0; group < groups.size(); ++group) {
            for (const QString& raw : groups[group]) {
                WindowPosition position = *find(raw);
                position.group = group + 1;
                ordered.append(position);
            }
        }
        return ordered;
    }();
    return positions;
}

std::optional<WindowPosition> WindowPosition::find(const QString& rawValue)
{
    for (const WindowPosition& position : all()) {
        if (position.rawValue == rawValue)
            return position;
    }
    return std::nullopt;
}

QString WindowPosition::nameOf(const QString& rawValue)
{
    const auto position = find(rawValue);
    return position ? position->displayName : QStringLiteral("Unknown");
}

QRectF WindowPosition::snapShape(const QString& rawValue, const QRectF& bounds, Unlisted unlisted)
{
    const auto position = find(rawValue);
    const bool listed = position && !position->area.isEmpty();
    if (!listed && unlisted == Unlisted::showsNothing)
        return {};
    const QRectF share = listed ? position->area : QRectF(0, 0, 1, 1);
    // Every shape is a share of `bounds` with its origin, as "fullScreen" is:
    // a preview drawn into an inset frame keeps its region inside that frame,
    // where shapes counted from (0, 0) would stand apart from the whole one.
    return QRectF(bounds.x() + share.x() * bounds.width(), bounds.y() + share.y() * bounds.height(),
        share.width() * bounds.width(), share.height() * bounds.height());
}
