#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTimeZone>

// The strip's coordinates: seven days of hour columns, 200 pixels to the hour,
// from three days before the selected day's midnight. Columns count hours of
// 3,600 s from that origin, so across a daylight-saving change the labels keep
// repeating 0–23 while the clock moves by the change.
class TimelineGeometry
{
public:
    static constexpr int totalHours = 168;
    static constexpr int hoursBefore = 72;
    static constexpr double hourWidth = 200.0;
    static constexpr double topPadding = 20.0;
    static constexpr double contentWidth = totalHours * hourWidth;

    TimelineGeometry(QDate selectedDate, const QTimeZone& zone = QTimeZone::systemTimeZone());

    QDateTime selectedDayStart() const { return m_dayStart; }
    // Fractional hours from the strip's origin.
    double hourPosition(const QDateTime& time) const;
    double x(const QDateTime& time) const { return hourPosition(time) * hourWidth; }
    // The column an instant falls in: whole hours from the selected day's
    // midnight, truncated toward zero.
    int columnIndex(const QDateTime& time) const;
    // The current-time marker's leading edge; its 2-pixel rule is centred on x(time).
    double markerX(const QDateTime& time) const { return x(time) - 1.0; }

    static QString columnId(int column) { return QStringLiteral("hour-%1").arg(column); }
    static QString hourLabel(int column, bool use24HourFormat);

private:
    QDateTime m_dayStart;
};
