#pragma once

#include "Veyrune/Timers/State/ChartDataPoint.h"
#include "Veyrune/Timers/State/ChartType.h"

#include <QList>
#include <QWidget>

#include <functional>

class QChart;
class QChartView;
class QLabel;
class QStackedLayout;

// The time chart: one bar or one point of a smooth line per day with work,
// in the theme's accent, on a time scale of days ("Jan 5") with round
// durations up the side in the item's unit. Without points it says so.
class TimeChartView : public QWidget
{
    Q_OBJECT

public:
    using DurationText = std::function<QString(qint64 seconds)>;

    explicit TimeChartView(QWidget* parent = nullptr);

    void setPoints(const QList<ChartDataPoint>& points, ChartType type, const QColor& accent,
        const DurationText& durationText);

    bool isEmpty() const;
    // The days drawn, as bars or as points of the line.
    qsizetype pointCount() const { return m_pointCount; }
    QChart* chart() const;

private:
    QStackedLayout* m_pages;
    QLabel* m_empty;
    QChartView* m_view;
    qsizetype m_pointCount = 0;
};
