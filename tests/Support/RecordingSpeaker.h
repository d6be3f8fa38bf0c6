#pragma once

#include "Veyrune/Platform/Notifications/Speaker.h"

#include <QStringList>

// A voice that keeps what it was asked to say; `available` false stands for a
// computer without speech-dispatcher.
class RecordingSpeaker : public Speaker
{
public:
    bool isAvailable() const override { return available; }
    bool speak(const QString& text) override
    {
        if (!available)
            return false;
        spoken.append(text);
        return true;
    }

    bool available = true;
    QStringList spoken;
};
