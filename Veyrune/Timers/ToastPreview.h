#pragma once

#include "Veyrune/Timers/State/PomodoroToastLook.h"

#include <QWidget>

// A preferences tab's picture of a toast: the sample card where the position
// puts it, in the chosen colours, with the notification toast's fonts and
// margins for the chosen sizes.
class ToastPreview : public QWidget
{
    Q_OBJECT

public:
    explicit ToastPreview(QWidget* parent = nullptr);

    void setLook(const PomodoroToastLook& look, const QString& title, const QString& message);

    // Where the sample card lies, in the preview's coordinates.
    QRect cardGeometry() const;
    // 140 high unless its tab fixes another height.
    QSize sizeHint() const override { return { 360, minimumHeight() }; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layOut();

    PomodoroToastLook m_look;
    QString m_title;
    QString m_message;
    QRect m_card;
};
