#pragma once

#include "Veyrune/Models/RepeatRule.h"

#include <QWidget>

#include <functional>

class MenuChip;
class QLineEdit;
class QToolButton;
class RepeatState;
class ToggleChip;

// The repeats editor of a participant's card: the count, typed or stepped
// from 1 to 100, how it reads ("Every N unit" or "N times per unit"), the
// period from hour to year, and for a weekly rule the days of the week.
// A typed count is stored when it is submitted, a stepped one two seconds
// after the last step, every other choice at once.
class CountedRepeatEditor : public QWidget
{
    Q_OBJECT

public:
    struct Mode
    {
        std::function<QString()> read;
        std::function<void(const QString&)> write;
    };

    CountedRepeatEditor(RepeatState& state, Mode mode, QWidget* parent = nullptr);

    void load();

    static constexpr int MinimumCount = 1;
    static constexpr int MaximumCount = 100;

Q_SIGNALS:
    void edited();

private:
    void store(const RepeatRule& rule);
    void step(int by);
    void submitCount();

    RepeatState& m_state;
    Mode m_mode;
    QLineEdit* m_count;
    QToolButton* m_plus;
    QToolButton* m_minus;
    MenuChip* m_modeChip;
    MenuChip* m_per;
    QWidget* m_weekdays;
    QList<ToggleChip*> m_days;
};
