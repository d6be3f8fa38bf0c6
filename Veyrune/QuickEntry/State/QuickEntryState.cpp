#include "QuickEntryState.h"

#include "Veyrune/Scheduling/Language/NaturalLanguageParser.h"

QuickEntryState::QuickEntryState(Create create, QObject* parent)
    : QObject(parent)
    , m_create(std::move(create))
{ }

void QuickEntryState::setInputText(const QString& text)
{
    if (text == m_input)
        return;
    m_input = text;
    Q_EMIT changed();
}

void QuickEntryState::submit()
{
    m_error.reset();
    const ParseResult result = NaturalLanguageParser().parse(m_input);
    switch (result.kind()) {
    case ParseResult::Case::failure:
        m_error = result.text();
        break;
    case ParseResult::Case::needsAI:
        m_error = QStringLiteral("Unable to parse automatically. Please try rephrasing or create manually.");
        break;
    case ParseResult::Case::success:
        switch (EntryPrompts::promptFor(result.intent(), m_input)) {
        case EntryPrompt::tracking:
            m_tracking = result.intent();
            break;
        case EntryPrompt::date:
            m_date = result.intent();
            break;
        case EntryPrompt::none:
            create(result.intent());
            return;
        }
        break;
    }
    Q_EMIT changed();
}

void QuickEntryState::clear()
{
    m_input.clear();
    m_error.reset();
    Q_EMIT changed();
}

void QuickEntryState::toggleExamples()
{
    m_examples = !m_examples;
    Q_EMIT changed();
}

void QuickEntryState::selectExample(const QString& text)
{
    m_input = text;
    m_examples = false;
    Q_EMIT changed();
}

void QuickEntryState::answerTracking(TrackingChoice choice)
{
    if (!m_tracking)
        return;
    const ScheduleIntent answered = EntryPrompts::applyTrackingChoice(*m_tracking, choice);
    create(answered);
}

void QuickEntryState::answerDate(DateChoice choice, const QDateTime& now)
{
    if (!m_date)
        return;
    const ScheduleIntent answered = EntryPrompts::applyDateChoice(*m_date, choice, now);
    create(answered);
}

void QuickEntryState::dismissTracking()
{
    m_tracking.reset();
    Q_EMIT changed();
}

void QuickEntryState::dismissDate()
{
    m_date.reset();
    Q_EMIT changed();
}

void QuickEntryState::create(const ScheduleIntent& intent)
{
    // No handler makes odysseys from a sentence; saying so beats closing as if one was made.
    if (intent.entityType == ItemKind::odyssey) {
        m_error
            = QStringLiteral("Odysseys can't be made from a sentence. Create one from the odyssey sheet.");
        Q_EMIT changed();
        return;
    }
    if (const Result<void> made = m_create(intent); !made) {
        m_error = made.error().message;
        Q_EMIT changed();
        return;
    }
    m_input.clear();
    m_tracking.reset();
    m_date.reset();
    Q_EMIT changed();
    Q_EMIT finished();
}
