#pragma once

#include "Veyrune/Theme/TimerSymbols.h"

#include "Veyrune/Theme/BlurView.h"

class QLabel;

// One figure of the time-tracking screen: its symbol, its name and its value,
// centred on a small card that fills its grid cell.
class StatCard : public BlurView
{
    Q_OBJECT

public:
    StatCard(const QString& title, TimerSymbols::Symbol icon, QWidget* parent = nullptr);

    void setValue(const QString& value);
    QString value() const;

private:
    QLabel* m_value;
};
