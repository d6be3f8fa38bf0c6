#pragma once

#include <QWidget>

// The patch a linked category or tag sits on, with its dot, its name and a
// remove button laid out inside: the badges' round-ended shape in the
// unchosen chips' faint wash, and no edge, for it is a link and not a choice.
class ChipPatch : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent* event) override;
};
