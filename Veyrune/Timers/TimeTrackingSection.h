#pragma once

#include <QWidget>

class QLabel;
class QVBoxLayout;

// One section of the time-tracking screen: a rounded card of the thin
// material (a translucent fill with a hairline border) with its header in
// the headline font and the section's content below it.
class TimeTrackingSection : public QWidget
{
    Q_OBJECT

public:
    TimeTrackingSection(const QString& title, int spacing, QWidget* parent = nullptr);

    QVBoxLayout* content() const { return m_content; }
    // The radius of the card's corners; the figure cards inside use a smaller one.
    static void paintCard(QPainter& painter, const QRectF& area, qreal radius, const QPalette& palette);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVBoxLayout* m_content;
};
