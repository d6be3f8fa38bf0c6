#pragma once

// The colour and font literals that stay outside Veyrune/Theme, each with
// why: none is a look a screen chooses; each is a value a user can change.
struct AllowedLookLiteral
{
    const char* file;
    const char* literal;
    const char* reason;
};

inline constexpr AllowedLookLiteral AllowedLookLiterals[] = {
    { "Veyrune/Platform/Notifications/NotificationPreferences.h", "\"#000000\"",
        "the toast's background as stored until the user picks another" },
    { "Veyrune/Platform/Notifications/NotificationPreferences.h", "\"#FFFFFF\"",
        "the toast's words as stored until the user picks another" },
    { "Veyrune/Timers/State/PomodoroToastLook.h", "\"#1E3A8A\"",
        "the break toast's background as stored until the user picks another" },
    { "Veyrune/Timers/State/PomodoroToastLook.h", "\"#FFFFFF\"",
        "the break toast's words as stored until the user picks another" },
};
