#pragma once

#include "Debouncer.h"
#include "Veyrune/Models/RepeatRule.h"

#include <QObject>

#include <functional>
#include <optional>

class DetailState;

// The repeats card: the switch and the recurrence editor over the item's
// repeat rule. The rule is loaded when the screen comes into view and again
// when it changes elsewhere, unless an editor edit waits (never written back
// by the load). The switch is stored at once; the editor's edits
// 2 s after the last one, so that a burst of presses on the count makes one
// write and one sync. Each write stores every repeat field (the stored
// form of RepeatRule), stamps, saves and syncs; `applied` then runs for the
// kind's own follow-up.
class RepeatState : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds EditorDelay { 2000 };

    explicit RepeatState(DetailState& state, QObject* parent = nullptr);

    std::function<void(const RepeatRule&)> applied;

    const RepeatRule& draft() const { return m_draft; }
    Debouncer& pendingWrite() { return m_editorWrite; }

    void load();
    void setEnabled(bool enabled);
    // The recurrence editor changed the rule.
    void edit(const RepeatRule& edited);
    // The editor changed the rule for good (a period or day picked, a count
    // typed): written at once, and only once, whatever edit still waited.
    void commit(const RepeatRule& edited);
    // Writes the rule as it stands now.
    void apply();
    // The mode every write stores, for a screen whose editor reads the count
    // one way only ("every" N periods); unset, the stored mode stays as it is.
    void setWrittenMode(const QString& mode) { m_writtenMode = mode; }
    // How every write names the rule's period; by its unit unless the kind says otherwise.
    void setWrittenPeriodWord(RepeatRule::PeriodWord word) { m_periodWord = word; }
    // Whether a rule stored off loads as the plain rule, for a kind whose
    // card never shows the parts of a rule that is not in force.
    void setLoadsOnlyARuleInForce(bool only) { m_loadsOnlyInForce = only; }

Q_SIGNALS:
    void changed();

private:
    DetailState& m_state;
    RepeatRule m_draft;
    Debouncer m_editorWrite;
    std::optional<QString> m_writtenMode;
    RepeatRule::PeriodWord m_periodWord = RepeatRule::PeriodWord::Unit;
    bool m_loadsOnlyInForce = false;
};
