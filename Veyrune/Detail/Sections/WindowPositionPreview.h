#pragma once

#include "Veyrune/Platform/Desktop/WindowPosition.h"

#include <QWidget>

// The small picture of a window position: the display as a faint rounded
// rectangle, the part the window takes filled in the accent colour. A value
// outside the table fills the whole display on the habit screen and shows the
// display alone elsewhere; the apps card shows no preview for "previous".
class WindowPositionPreview : public QWidget
{
    Q_OBJECT

public:
    WindowPositionPreview(
        const QString& rawValue, WindowPosition::Unlisted unlisted, QWidget* parent = nullptr);

    QSize sizeHint() const override { return { 80, 50 }; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_rawValue;
    WindowPosition::Unlisted m_unlisted;
};
