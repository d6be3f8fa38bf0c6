#include "TimeTrackingSection.h"

#include "TextStyles.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

TimeTrackingSection::TimeTrackingSection(const QString& title, int spacing, QWidget* parent)
    : QWidget(parent)
    , m_content(new QVBoxLayout(this))
{
    setAccessibleName(title);
    m_content->setSpacing(spacing);
    auto* header = new QLabel(title, this);
    header->setFont(styledFont(TextStyle::Headline));
    m_content->addWidget(header);
}

void TimeTrackingSection::paintCard(
    QPainter& painter, const QRectF& area, qreal radius, const QPalette& palette)
{
    QColor fill = palette.color(QPalette::Base);
    fill.setAlphaF(0.72f);
    QColor hairline = palette.color(QPalette::WindowText);
    hairline.setAlphaF(0.1f);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(hairline, 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(area.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

void TimeTrackingSection::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintCard(painter, rect(), 12, palette());
}
