#pragma once

#include "PushRefusals.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

class PersistentModel;
struct PushRow;

// What a push would send, counted instead of sent. A push run over a context
// that carries a census goes through every rule of its domains (whose rows,
// which parents are on the server, what is kept here) and stops only where a
// request would leave: its stages hand their rows here and send nothing. So
// the question before a sign-out counts exactly the rows a push sends, by the
// push's own rules, and names them in the user's words.
class PushCensus
{
public:
    // Each row a stage of `table` would upload; one the server refused
    // before (in `refusals`) is counted with its reason.
    void countRows(const QString& table, const QList<PushRow>& rows, const PushRefusals* refusals = nullptr);
    // Rows of `table` deleted here that a stage would delete there.
    void countDeletions(const QString& table, qsizetype count);
    // Changes of `table` a push sends from outside the store's pending rows:
    // marks of notes read here, the unavailable blocks edited here.
    void countChanges(const QString& table, qsizetype count);
    // A model the store could not read: what it holds is unknown, and
    // unknown is not "nothing to lose".
    void countUnreadable();

    // Whether a stage counted this model's row: a push would have sent it by
    // now, so the rows that wait for it go too.
    bool counted(const PersistentModel* model) const { return m_counted.contains(model); }

    bool isEmpty() const { return m_total == 0; }
    qsizetype size() const { return m_total; }

    // What the user would lose, in the user's words: each changed item by its
    // kind and title ("Task "Buy shoes""), everything else by kind and count
    // ("2 notes"), at most `most` of them, then "and N more" for the rest of
    // the changes; "" when nothing is unsent. Rows the server refused come
    // first, each with the reason ("Task "Buy shoes": its text is too long
    // for the server"), since sending again will not take them.
    QString description(qsizetype most = 5) const;

private:
    struct Group
    {
        QString words;
        QString plural;
        // Set for an item named by its title: it stands alone.
        bool named = false;
        qsizetype count = 0;
        std::optional<PushRefusal::Reason> refused;
        QString text() const;
    };
    void add(const QString& singular, const QString& plural, qsizetype count,
        std::optional<PushRefusal::Reason> refused = std::nullopt);
    void addNamed(const QString& text, std::optional<PushRefusal::Reason> refused = std::nullopt);

    QList<Group> m_groups;
    QSet<const PersistentModel*> m_counted;
    qsizetype m_total = 0;
};
