#pragma once

#include "ChipPaint.h"

#include <QToolButton>

// A chip that shows what is chosen ("1h", "Evening", "week") and opens the
// menu of what it offers: the unchosen chip's pill with a small chevron after
// its words, its menu opened under it inside the screen as every menu of the
// program opens. Its name on the accessibility bus is the caller's.
class MenuChip : public QToolButton
{
    Q_OBJECT

public:
    explicit MenuChip(const QString& objectName, QWidget* parent = nullptr);

    bool showsFocusRing() const { return m_keyboardFocus.on() && hasFocus(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    KeyboardFocus m_keyboardFocus;
};
