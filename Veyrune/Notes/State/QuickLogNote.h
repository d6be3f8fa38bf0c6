#pragma once

#include <QString>

#include <optional>

// A habit note written by a quick log: a first line "QUICKLOG:action=…,mood=…,value=…"
// and then what the user typed. Any other note is plain: no parts, its whole text.
struct QuickLogNote
{
    enum class Action { DidIt, Skipped, Slip };

    // Absent for a plain note and for a keyword the program does not know.
    std::optional<Action> action;
    std::optional<qint64> mood;
    std::optional<qint64> value;
    QString body;

    // Line ends may be "\n" or "\r\n"; keys and keywords are case-sensitive,
    // the last of a repeated key counts, a pair that is not "key=value" is skipped.
    static QuickLogNote read(const QString& text);
    // The note a quick log leaves: the header (the mood always, the value
    // only above 1), a line feed and the body exactly as typed.
    static QString write(Action action, qint64 mood, qint64 value, const QString& body);
    // The action's word in the header: "didIt", "skipped", "slip".
    static QString keyword(Action action);

    // Badges show for an action or a mood; a value alone shows none.
    bool hasBadges() const { return action || mood; }

    static QString title(Action action);
    static QString symbol(Action action);
    // 1 "cloud.rain.fill", 2 "cloud.fill", 4 "sun.max.fill", 5 "sun.min.fill", else "cloud.sun.fill".
    static QString moodSymbol(qint64 mood);
};
