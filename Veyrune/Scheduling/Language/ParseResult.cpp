#include "ParseResult.h"

ParseResult::ParseResult(std::variant<ScheduleIntent, Failure, NeedsAI> state)
    : m_state(std::move(state))
{ }

ParseResult ParseResult::success(ScheduleIntent intent)
{
    return ParseResult(std::move(intent));
}

ParseResult ParseResult::failure(QString message)
{
    return ParseResult(Failure { std::move(message) });
}

ParseResult ParseResult::needsAI(QString sentence)
{
    return ParseResult(NeedsAI { std::move(sentence) });
}

ParseResult::Case ParseResult::kind() const
{
    return Case(m_state.index());
}

const ScheduleIntent& ParseResult::intent() const
{
    return std::get<ScheduleIntent>(m_state);
}

QString ParseResult::text() const
{
    if (const auto* failure = std::get_if<Failure>(&m_state))
        return failure->message;
    if (const auto* needsAI = std::get_if<NeedsAI>(&m_state))
        return needsAI->sentence;
    return {};
}
