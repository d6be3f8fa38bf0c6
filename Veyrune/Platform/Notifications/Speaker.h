#pragma once

#include <QString>

// Speaks a text aloud in the desktop's voice.
class Speaker
{
public:
    virtual ~Speaker() = default;

    // Whether this computer has a voice to speak with.
    virtual bool isAvailable() const = 0;
    // Starts speaking and returns at once; false when nothing could be started.
    virtual bool speak(const QString& text) = 0;
};
