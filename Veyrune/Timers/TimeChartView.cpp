#include "TimeChartView.h"

#include "Veyrune/Timers/State/ChartScale.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QDateTimeAxis>
#include <QGraphicsLayout>
#include <QLabel>
#include <QSplineSeries>
#include <QStackedLayout>

namespace {

QString dayLabel(const QDateTime& day)
{
    return QLocale().toString(day.toLocalTime().date(), QStringLiteral("MMM d"));
}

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
    m_view->setStyleSheet(QStringLiteral("background: transparent"));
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

    if (type == ChartType::Bar) {
        auto* days = new QBarSet(QStringLiteral("Duration"));
        days->setColor(accent);
        days->setBorderColor(accent);
        QStringList labels;
        for (const ChartDataPoint& point : points) {
            days->append(double(point.duration));
            labels.append(dayLabel(point.date));
        }
        auto* bars = new QBarSeries;
        bars->append(days);
        bars->setBarWidth(0.6);
        chart->addSeries(bars);
        auto* dates = new QBarCategoryAxis;
        dates->append(labels);
        chart->addAxis(dates, Qt::AlignBottom);
        bars->attachAxis(dates);
        bars->attachAxis(values);
        styleAxis(dates, palette());
    } else {
        auto* line = new QSplineSeries;
        line->setPen(QPen(accent, 2.5));
        line->setPointsVisible(true);
        for (const ChartDataPoint& point : points)
            line->append(double(point.date.toMSecsSinceEpoch()), double(point.duration));
        chart->addSeries(line);
        auto* dates = new QDateTimeAxis;
        dates->setFormat(QStringLiteral("MMM d"));
        // One day either side, so a single point is not squeezed onto an edge.
        dates->setRange(points.first().date.addDays(-1), points.last().date.addDays(1));
        dates->setTickCount(std::min<int>(int(points.size()) + 2, 8));
        chart->addAxis(dates, Qt::AlignBottom);
        line->attachAxis(dates);
        line->attachAxis(values);
        styleAxis(dates, palette());
    }
    styleAxis(values, palette());
    QChart* previous = m_view->chart();
    m_view->setChart(chart);
    delete previous;
    m_pages->setCurrentWidget(m_view);
}
