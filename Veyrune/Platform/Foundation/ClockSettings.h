#pragma once

#include <QObject>

// Tells whoever waits for an instant of the program's clock that a test set
// "now" anew (pinned it, moved it, or gave it back to the system clock), so
// that a wait worked out from the old "now" is worked out again at once
// rather than after the time it was set for has passed for real.
class ClockSettings : public QObject
{
    Q_OBJECT

public:
    static ClockSettings& instance();

Q_SIGNALS:
    void changed();
};
