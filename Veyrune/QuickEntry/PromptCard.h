#pragma once

#include "Veyrune/Scheduling/Language/EntryPrompts.h"
#include "Veyrune/Theme/CardFrame.h"

#include <functional>

// A question the entry panel asks before it creates an item: its symbol and
// question, a close button, and one card per answer (symbol in the answer's
// colour, title, description). Choosing an answer runs it; closing runs the
// dismissal. The tracking and the date question are both made of this,
// on a card tinted in the question's accent.
class PromptCard : public CardFrame
{
    Q_OBJECT

public:
    struct Option
    {
        QString symbol;
        QString colorName;
        QString title;
        QString description;
        std::function<void()> choose;
    };

    // The answers' edge: the question's accent (the entry panel's), or the
    // cards' own quiet edge (quick create's, whose answers sit on its blue card).
    enum class AnswerEdges { inAccent, plain };

    PromptCard(const QString& symbol, const QString& question, const QColor& accent,
        const QList<Option>& options, std::function<void()> dismiss, QWidget* parent = nullptr,
        AnswerEdges edges = AnswerEdges::inAccent);

    // The tracking question, asked alike by the entry panel and by quick
    // create: a goal done day by day, or a habit followed over time.
    static PromptCard* tracking(const QColor& accent, const std::function<void(TrackingChoice)>& answer,
        std::function<void()> dismiss, QWidget* parent, AnswerEdges edges = AnswerEdges::inAccent);
};
