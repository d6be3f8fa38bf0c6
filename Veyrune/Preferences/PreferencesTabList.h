#pragma once

#include "Veyrune/Theme/PaintedMarks.h"

#include <QListWidget>

// The preferences window's column of tabs, each row drawn by
// PreferencesTabDelegate: it says where every row shows its symbol and its
// title, so what is painted there is held to the same contrast as a label.
class PreferencesTabList : public QListWidget, public PaintedMarks
{
    Q_OBJECT

public:
    explicit PreferencesTabList(QWidget* parent = nullptr);

    QList<PaintedMark> paintedMarks() const override;
};
