#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QUuid>

// One built-in sentence that shows what typed entry understands.
struct NLExample
{
    // Fresh on every launch; it only tells rows apart and is never stored.
    QUuid id;
    QString text;
    // Short topic shown under the sentence ("Fitness", "Work").
    QString category;
    // Capitalised kind the sentence creates: "Goal", "Task", "Event", "Habit", "Appointment" or "Reminder".
    QString entityType;
    // Use-case group ("Fitness & Health", "Quick Actions").
    QString useCase;
};

// The fixed example list, shared by the entry panel's examples and quick
// create's templates. Built once per process on first use (thread-safe).
namespace ExampleSentences {

const QList<NLExample>& allExamples();
// Six keys, one per capitalised kind, each in list order.
const QHash<QString, QList<NLExample>>& examplesByEntityType();
// The sentences of one kind; any other text ("Odyssey") gives an empty list.
QList<NLExample> examplesFor(const QString& entityType);

} // namespace ExampleSentences
