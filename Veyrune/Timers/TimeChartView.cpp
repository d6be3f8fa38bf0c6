#include "TimeChartView.h"

#include "Veyrune/Timers/State/ChartScale.h"

#include <QAreaSeries>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QDateTimeAxis>
#include <QGraphicsLayout>
#include <QLabel>
#include <QLineSeries>
#include <QSplineSeries>
#include <QStackedLayout>

namespace {

void styleAxis(QAbstractAxis* axis, const QPalette& palette)
{
    QColor grid = palette.color(QPalette::WindowText);
    grid.setAlphaF(0.12f);
    axis->setLabelsColor(palette.color(QPalette::PlaceholderText));
    axis->setGridLineColor(grid);
    axis->setLinePenColor(grid);
    axis->setGridLineVisible(true);
}

QCategoryAxis* durationAxis(const QList<ChartDataPoint>& points, const TimeChartView::DurationText& text)
{
    qint64 largest = 0;
    for (const ChartDataPoint& point : points)
        largest = std::max(largest, point.duration);
    const QList<qint64> ticks = ChartScale::durationTicks(largest);
    auto* axis = new QCategoryAxis;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    for (const qint64 tick : ticks)
        axis->append(text(tick), double(tick));
    axis->setRange(0, double(ticks.last()));
    return axis;
}

} // namespace

TimeChartView::TimeChartView(QWidget* parent)
    : QWidget(parent)
    , m_pages(new QStackedLayout(this))
    , m_empty(new QLabel(QStringLiteral("No data to display"), this))
    , m_view(new QChartView(this))
{
    setObjectName(QStringLiteral("timeChart"));
    setAccessibleName(QStringLiteral("Tracked time per day"));
    setFixedHeight(200);
    m_empty->setObjectName(QStringLiteral("chartEmpty"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setForegroundRole(QPalette::PlaceholderText);
    m_view->setRenderHint(QPainter::Antialiasing);
    m_view->setFrameShape(QFrame::NoFrame);
    // The card shows through, as the chart draws no background of its own.
    m_view->viewport()->setAutoFillBackground(false);
    // A picture of the figures the page lists in words: nothing in it to
    // reach by keyboard, and it speaks the chart's name.
    m_view->setAccessibleName(accessibleName());
    m_view->setFocusPolicy(Qt::NoFocus);
    m_view->viewport()->setFocusPolicy(Qt::NoFocus);
    m_pages->addWidget(m_empty);
    m_pages->addWidget(m_view);
}

bool TimeChartView::isEmpty() const
{
    return m_pages->currentWidget() == m_empty;
}

QChart* TimeChartView::chart() const
{
    return m_view->chart();
}

void TimeChartView::setPoints(const QList<ChartDataPoint>& points, ChartType type, const QColor& accent,
    const DurationText& durationText)
{
    m_pointCount = 0;
    if (points.isEmpty()) {
        m_pages->setCurrentWidget(m_empty);
        return;
    }
    auto* chart = new QChart;
    chart->legend()->hide();
    chart->setBackgroundVisible(false);
    // Room above the top mark for its label.
    chart->setMargins(QMargins(0, 12, 4, 0));
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    QCategoryAxis* values = durationAxis(points, durationText);
    chart->addAxis(values, Qt::AlignLeft);

    // Days along a time scale, so days without work leave their gap. One day
    // either side keeps a single day off the edges.
    const ChartScale::DayAxis days = ChartScale::dayAxis(points.first().date.daysTo(points.last().date));
    auto* dates = new QDateTimeAxis;
    dates->setFormat(QStringLiteral("MMM d"));
    const QDateTime axisStart = points.first().date.addDays(-1);
    dates->setRange(axisStart, axisStart.addDays(days.spanDays));
    dates->setTickCount(days.marks);
    chart->addAxis(dates, Qt::AlignBottom);
    styleAxis(dates, palette());

    QXYSeries* marks = nullptr;
    if (type == ChartType::Bar) {
        // All bars as one filled outline over the baseline: a rectangle per day,
        // centred on it and a little narrower than the day.
        constexpr qint64 HalfBarMs = 8 * 3600 * 1000;
        auto* outline = new QLineSeries;
        for (const ChartDataPoint& point : points) {
            const qint64 day = point.date.addSecs(12 * 3600).toMSecsSinceEpoch();
            const double height = double(point.duration);
            outline->append(double(day - HalfBarMs), 0);
            outline->append(double(day - HalfBarMs), height);
            outline->append(double(day + HalfBarMs), height);
            outline->append(double(day + HalfBarMs), 0);
        }
        auto* bars = new QAreaSeries(outline);
        bars->setName(QStringLiteral("Duration"));
        bars->setColor(accent);
        bars->setBorderColor(accent);
        chart->addSeries(bars);
        bars->attachAxis(dates);
        bars->attachAxis(values);
        marks = outline;
    } else {
        auto* line = new QSplineSeries;
        line->setName(QStringLiteral("Duration"));
        line->setPen(QPen(accent, 2.5));
        line->setPointsVisible(true);
        for (const ChartDataPoint& point : points)
            line->append(double(point.date.addSecs(12 * 3600).toMSecsSinceEpoch()), double(point.duration));
        chart->addSeries(line);
        line->attachAxis(dates);
        line->attachAxis(values);
        marks = line;
    }
    m_pointCount = type == ChartType::Bar ? marks->count() / 4 : marks->count();
    styleAxis(values, palette());
    QChart* previous = m_view->chart();
    m_view->setChart(chart);
    delete previous;
    m_pages->setCurrentWidget(m_view);
}
