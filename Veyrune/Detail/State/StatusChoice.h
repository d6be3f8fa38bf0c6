#pragma once

#include "PillChoice.h"

#include "Veyrune/Models/ItemKind.h"

#include <QList>
#include <QString>

#include <optional>

class DetailState;

// The status row of a detail screen: three states an item moves between,
// in the words the kind stores. Stored statuses are compared lower-cased,
// none counting as not started; other texts ("complete") select no option
// and are never rewritten unless the user picks one. Task and participant
// screens use the same row.
class StatusChoice final : public PillChoice
{
public:
    // The kind's three stored words, in row order: not started, in
    // progress, done.
    struct Tokens
    {
        QList<Option> options;
        // Finishing straight from not started also records a start (an
        // odyssey records only its completion).
        bool doneStampsStart = true;
    };
    // "todo" Not Started (gray), "in_progress" In Progress (blue), "done" Complete (green).
    static const Tokens& itemTokens();
    // "not_started", "in_progress" and "completed", under the same labels and colours.
    static const Tokens& odysseyTokens();
    static const Tokens& tokensOf(ItemKind kind);
    static const QList<Option>& options() { return itemTokens().options; }
    // The stored status as compared: lower-cased, "todo" when there is none.
    static QString normalized(const std::optional<QString>& status);

    explicit StatusChoice(DetailState& state, const Tokens& tokens = itemTokens())
        : m_state(state)
        , m_tokens(tokens)
    { }

    const QList<Option>& choices() const override { return m_tokens.options; }
    // The option the stored status selects, if any.
    std::optional<QString> selected() const override;
    // The user picks an option: the status, the times work started and ended
    // (each set once, never cleared), stamped and saved. Picking the option
    // already selected writes nothing.
    void select(const QString& rawValue) override;

private:
    // The stored status in this kind's words: a "not started" of any
    // spelling, or none, is the kind's first token.
    QString current(const std::optional<QString>& status) const;

    DetailState& m_state;
    const Tokens& m_tokens;
};
