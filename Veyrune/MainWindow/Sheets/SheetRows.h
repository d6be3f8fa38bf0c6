#pragma once

#include <QWidget>

// The rows a kind adds to the creation sheet, under the description. They
// write each edit straight into the window's entry and say so, so the sheet
// can judge again whether it may create.
class SheetRows : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

Q_SIGNALS:
    void edited();
};
