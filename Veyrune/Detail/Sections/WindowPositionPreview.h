#pragma once

#include <QWidget>

// The small picture of a window position: the display as a faint rounded
// rectangle, the part the window takes filled in the accent colour. A value
// outside the table fills the whole display, as full screen does; the apps
// card shows no preview for "previous".
class WindowPositionPreview : public QWidget
{
    Q_OBJECT

public:
    explicit WindowPositionPreview(const QString& rawValue, QWidget* parent = nullptr);

    QSize sizeHint() const override { return { 80, 50 }; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_rawValue;
};
