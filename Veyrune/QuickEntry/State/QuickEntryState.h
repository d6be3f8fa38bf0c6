#pragma once

#include "Veyrune/Platform/Foundation/Result.h"
#include "Veyrune/Scheduling/Language/EntryPrompts.h"
#include "Veyrune/Scheduling/Language/ScheduleIntent.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

// One showing of the natural-language entry: the sentence being typed, its
// parse on Create, and the item handed to the creation callback, or the one
// question a parse leaves open (how to track a goal with a per-period target,
// when to schedule a time without a date) kept until it is answered or
// dismissed. A created item closes the entry; a sentence that makes nothing
// (a message, an odyssey, a failed save) keeps its text for editing.
class QuickEntryState : public QObject
{
    Q_OBJECT

public:
    using Create = std::function<Result<void>(const ScheduleIntent& intent)>;

    explicit QuickEntryState(Create create, QObject* parent = nullptr);

    QString inputText() const { return m_input; }
    void setInputText(const QString& text);
    bool canClear() const { return !m_input.isEmpty(); }
    bool canCreate() const { return !m_input.trimmed().isEmpty(); }
    std::optional<QString> parseError() const { return m_error; }
    bool showsExamples() const { return m_examples; }
    const std::optional<ScheduleIntent>& trackingQuestion() const { return m_tracking; }
    const std::optional<ScheduleIntent>& dateQuestion() const { return m_date; }

    // Create or Return: parse, then create or ask.
    void submit();
    void clear();
    void toggleExamples();
    // An example replaces the typed text and hides the list; nothing is parsed.
    void selectExample(const QString& text);

    void answerTracking(TrackingChoice choice);
    void answerDate(DateChoice choice, const QDateTime& now);
    void dismissTracking();
    void dismissDate();

Q_SIGNALS:
    void changed();
    // An item was created: the entry is done.
    void finished();

private:
    void create(const ScheduleIntent& intent);

    Create m_create;
    QString m_input;
    std::optional<QString> m_error;
    bool m_examples = false;
    std::optional<ScheduleIntent> m_tracking;
    std::optional<ScheduleIntent> m_date;
};
