#pragma once

#include "ScheduleIntent.h"

#include <QString>

#include <variant>

// The parser's answer: an intent, a message for the user, or the sentence
// handed back because nothing in it was recognised.
class ParseResult
{
public:
    enum class Case { success, failure, needsAI };

    static ParseResult success(ScheduleIntent intent);
    static ParseResult failure(QString message);
    static ParseResult needsAI(QString sentence);

    Case kind() const;
    // Only for a success.
    const ScheduleIntent& intent() const;
    // The failure message or the sentence that needs AI; empty for a success.
    QString text() const;

private:
    struct Failure
    {
        QString message;
    };
    struct NeedsAI
    {
        QString sentence;
    };

    explicit ParseResult(std::variant<ScheduleIntent, Failure, NeedsAI> state);

    std::variant<ScheduleIntent, Failure, NeedsAI> m_state;
};
