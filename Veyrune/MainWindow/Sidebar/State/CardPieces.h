#pragma once

#include "CardContent.h"

#include "Veyrune/Models/ItemRole.h"

#include <QDateTime>
#include <QList>

#include <optional>

// The pieces every card row shares.
namespace CardPieces {

// A level's colour: 2 white, 3 mint, 4 green, 5 blue, 6 indigo, 7 yellow,
// 8 orange, 9 pink, 10 red; anything else (1, 0, negative, 11) gray.
QColor levelColor(qint64 level);
// The status pill of goals and tasks: "To Do", "In Progress", "Blocked",
// "Done", or the lower-cased status with each word capitalised, in gray.
CardContent::Badge statusBadge(const std::optional<QString>& status);
// Each white-space separated word's first letter upper-cased.
QString capitalisedWords(const QString& text);
CardContent::Level priorityLevel(qint64 value);
CardContent::Level difficultyLevel(qint64 value, QColor color);
// "No date" for the distant future, else the due-date label of the date.
QString dateLabel(const QDateTime& date);

// The progress bar and steps symbol of an item with `completed` of `total`
// steps done; nothing without steps.
void describeSteps(CardContent& card, qsizetype completed, qsizetype total);

// A deleted step of an event or an appointment stays in its list until it is
// restored or its deletion is sent; a card counts the item without it, as
// the item's screen does. Other kinds' steps are removed outright.
template <typename Step>
bool isDeletedStep(const Step& step)
{
    if constexpr (requires { Step::DeletedAt; })
        return step.deletedAt().has_value();
    else
        return false;
}

template <typename Step>
void describeSteps(CardContent& card, const QList<Step*>& steps)
{
    qsizetype done = 0;
    qsizetype total = 0;
    for (const Step* step : steps) {
        if (isDeletedStep(*step))
            continue;
        ++total;
        done += step->completed() ? 1 : 0;
    }
    describeSteps(card, done, total);
}

// The card's title: a step that stands in for the item ("Untitled step"
// when its title is empty) under a line naming the item ("Goal: …"), or the
// item itself with its description.
void setTitle(CardContent& card, const QString& itemTitle, const std::optional<QString>& stepTitle,
    const QString& contextPrefix, const std::optional<QString>& description);

// What assistive technology says for the row: everything it paints, in
// reading order ("Marathon, In Progress, Priority 3, 25% of steps done,
// Overdue 2 days, Pending sync"), since its glyphs are no widgets of their own.
QString spokenName(const CardContent& card);
// The sharing symbol's tooltip by the partner's role: "Shared (Viewer)",
// "Shared (Editor)", else "Shared " and the kind's title ("Shared Habit").
QString sharingHelp(std::optional<ItemRole> role, const QString& kindTitle);

// The title, or `untitled` when it is empty (a title of spaces stays).
QString titleOr(const QString& title, const QString& untitled);

} // namespace CardPieces
