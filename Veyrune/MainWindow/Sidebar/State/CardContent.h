#pragma once

#include <QColor>
#include <QMetaType>
#include <QString>

#include <optional>

// What one card row of the sidebar shows, worked out from its item each time
// the row is drawn: every kind's card (goal, task, event, appointment,
// odyssey, habit, reminder) fills the same shape and one delegate draws them.
// Symbols are named as the program's symbol set names them ("trophy").
struct CardContent
{
    struct Badge
    {
        QString label;
        QColor color;
        friend bool operator==(const Badge&, const Badge&) = default;
    };

    // A priority or difficulty level: its dot's colour and the symbol above it.
    struct Level
    {
        qint64 value = 0;
        QColor color;
        QString symbol;
        QString accessibleName; // "Priority 3"
        friend bool operator==(const Level&, const Level&) = default;
    };

    QString leadingSymbol;
    QString title;
    // Before the title: "list.bullet" for a step shown in the item's place,
    // "map.circle" for an odyssey's next item; empty for none.
    QString titleSymbol;
    bool shared = false;
    // The sharing symbol's tooltip; empty for none.
    QString sharedHelp;
    // "Goal: …", "Task: …" or "Odyssey: …" under a stand-in title; empty for none.
    QString contextLine;
    // Shown only without a context line; empty for none.
    QString description;
    Badge status;
    bool pending = false;
    QString pendingHelp;
    std::optional<Level> priority;
    std::optional<Level> difficulty;
    // Completed steps over steps; none without steps.
    std::optional<double> progress;
    QString dateLabel;
    // A symbol before the date label ("flame.fill" before a habit's streak) in its colour; empty for none.
    QString dateSymbol;
    QColor dateSymbolColor;
    // A line at the foot's start where no progress bar is drawn (what is left
    // of a habit's target), in its colour; an empty label for none.
    Badge footNote;
    // The date (with its symbol) opens the foot and the foot note closes it at
    // the trailing edge: a habit's streak, then what is left of its target.
    bool dateLeads = false;
    // A symbol before the foot note ("mappin.circle.fill" before a reminder's
    // place), in the foot note's colour; empty for none.
    QString footSymbol;
    // "checkmark.circle" when every step is done, "list.bullet" otherwise;
    // empty without steps.
    QString stepsSymbol;
    QString stepsAccessibleName;

    friend bool operator==(const CardContent&, const CardContent&) = default;
};

Q_DECLARE_METATYPE(CardContent)
