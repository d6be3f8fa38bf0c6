#pragma once

#include "Speaker.h"

// The desktop's voice through speech-dispatcher's `spd-say`. The text goes to
// the program as one argument after "--", never through a shell, so no text
// can be read as an option or a command.
class SpeechDispatcher final : public Speaker
{
public:
    // `spd-say` as found on the PATH; none when it is not installed.
    SpeechDispatcher();
    // Another program that takes the same arguments (tests).
    explicit SpeechDispatcher(QString program);

    bool isAvailable() const override;
    bool speak(const QString& text) override;

private:
    QString m_program;
};
