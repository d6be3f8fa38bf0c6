#include "PushCensus.h"

#include "PushStage.h"

#include "Veyrune/Platform/Persistence/PersistentModel.h"

namespace {

struct KindWords
{
    QString singular;
    QString plural;
};

// The items a user names by their titles, by their tables.
QString itemKind(QStringView table)
{
    static const QHash<QString, QString> kinds {
        { QStringLiteral("goals"), QStringLiteral("Goal") },
        { QStringLiteral("tasks"), QStringLiteral("Task") },
        { QStringLiteral("habits"), QStringLiteral("Habit") },
        { QStringLiteral("events"), QStringLiteral("Event") },
        { QStringLiteral("appointments"), QStringLiteral("Appointment") },
        { QStringLiteral("reminders"), QStringLiteral("Reminder") },
        { QStringLiteral("odysseys"), QStringLiteral("Odyssey") },
        { QStringLiteral("teams"), QStringLiteral("Team") },
    };
    return kinds.value(table.toString());
}

// What a row of `table` is to the user: a kind's own table by its name, an
// item's children ("task_notes", "event_steps") by what they are.
KindWords wordsOf(const QString& table)
{
    static const QList<std::pair<QString, KindWords>> exact {
        { QStringLiteral("habit_logs"),
            { QStringLiteral("habit log entry"), QStringLiteral("habit log entries") } },
        { QStringLiteral("note_attachments"),
            { QStringLiteral("attachment"), QStringLiteral("attachments") } },
        { QStringLiteral("timer_sessions"),
            { QStringLiteral("timer session"), QStringLiteral("timer sessions") } },
        { QStringLiteral("time_blocks"), { QStringLiteral("time block"), QStringLiteral("time blocks") } },
        { QStringLiteral("timeline_settings"),
            { QStringLiteral("timeline setting"), QStringLiteral("timeline settings") } },
        { QStringLiteral("participant_settings"),
            { QStringLiteral("setting of a shared item"), QStringLiteral("settings of shared items") } },
        { QStringLiteral("participant_habit_settings"),
            { QStringLiteral("setting of a shared habit"), QStringLiteral("settings of shared habits") } },
        { QStringLiteral("participant_progress"),
            { QStringLiteral("progress update"), QStringLiteral("progress updates") } },
        { QStringLiteral("categories"), { QStringLiteral("category"), QStringLiteral("categories") } },
        { QStringLiteral("tags"), { QStringLiteral("tag"), QStringLiteral("tags") } },
        { QStringLiteral("entity_type_colors"),
            { QStringLiteral("kind color"), QStringLiteral("kind colors") } },
        { QStringLiteral("team_members"), { QStringLiteral("team member"), QStringLiteral("team members") } },
        { QStringLiteral("odyssey_items"),
            { QStringLiteral("odyssey item"), QStringLiteral("odyssey items") } },
    };
    for (const auto& [name, words] : exact) {
        if (name == table)
            return words;
    }
    static const QList<std::pair<QString, KindWords>> endings {
        { QStringLiteral("_notes"), { QStringLiteral("note"), QStringLiteral("notes") } },
        { QStringLiteral("_steps"), { QStringLiteral("step"), QStringLiteral("steps") } },
        { QStringLiteral("_notifications"),
            { QStringLiteral("notification setting"), QStringLiteral("notification settings") } },
        { QStringLiteral("_attendees"), { QStringLiteral("attendee"), QStringLiteral("attendees") } },
        { QStringLiteral("_tags"), { QStringLiteral("tag change"), QStringLiteral("tag changes") } },
        { QStringLiteral("_categories"),
            { QStringLiteral("category change"), QStringLiteral("category changes") } },
        { QStringLiteral("_apps"),
            { QStringLiteral("linked application"), QStringLiteral("linked applications") } },
        { QStringLiteral("_read_status"), { QStringLiteral("read mark"), QStringLiteral("read marks") } },
    };
    for (const auto& [ending, words] : endings) {
        if (table.endsWith(ending))
            return words;
    }
    if (const QString kind = itemKind(table); !kind.isEmpty())
        return { kind.toLower(), table };
    QString plural = table;
    plural.replace(u'_', u' ');
    return { plural.endsWith(u's') ? plural.chopped(1) : plural, plural };
}

// The title an item is known by; empty when it has none.
QString titleOf(const PersistentModel* model)
{
    if (!model)
        return {};
    for (const QStringView key : { u"title", u"name" }) {
        if (model->entity().indexOf(key) >= 0)
            return model->valueForKey(key).toString().simplified();
    }
    return {};
}

} // namespace

void PushCensus::countRows(const QString& table, const QList<PushRow>& rows, const PushRefusals* refusals)
{
    const QString kind = itemKind(table);
    const KindWords words = wordsOf(table);
    for (const PushRow& row : rows) {
        m_counted.insert(row.model);
        const PushRefusal* refusal = refusals ? refusals->find(table, row) : nullptr;
        const std::optional<PushRefusal::Reason> refused
            = refusal ? std::optional(refusal->reason) : std::nullopt;
        const QString title = kind.isEmpty() ? QString() : titleOf(row.model);
        if (title.isEmpty())
            add(words.singular, words.plural, 1, refused);
        else
            addNamed(QStringLiteral("%1 \"%2\"").arg(kind, title), refused);
    }
}

void PushCensus::countDeletions(const QString& table, qsizetype count)
{
    const KindWords words = wordsOf(table);
    add(QStringLiteral("deleted ") + words.singular, QStringLiteral("deleted ") + words.plural, count);
}

void PushCensus::countChanges(const QString& table, qsizetype count)
{
    const KindWords words = wordsOf(table);
    add(words.singular, words.plural, count);
}

void PushCensus::countUnreadable()
{
    add(QStringLiteral("part of your data that could not be read"),
        QStringLiteral("parts of your data that could not be read"), 1);
}

void PushCensus::add(const QString& singular, const QString& plural, qsizetype count,
    std::optional<PushRefusal::Reason> refused)
{
    if (count <= 0)
        return;
    m_total += count;
    for (Group& group : m_groups) {
        if (!group.named && group.words == singular && group.refused == refused) {
            group.count += count;
            return;
        }
    }
    m_groups.append({ singular, plural, false, count, refused });
}

void PushCensus::addNamed(const QString& text, std::optional<PushRefusal::Reason> refused)
{
    ++m_total;
    m_groups.append({ text, text, true, 1, refused });
}

QString PushCensus::Group::text() const
{
    const QString what = named ? words : QStringLiteral("%1 %2").arg(count).arg(count == 1 ? words : plural);
    if (!refused)
        return what;
    return what + QStringLiteral(": ") + PushRefusal { *refused, {}, {} }.words(named ? 1 : count);
}

QString PushCensus::description(qsizetype most) const
{
    QList<const Group*> ordered;
    for (const bool refused : { true, false }) {
        for (const Group& group : m_groups) {
            if (group.refused.has_value() == refused)
                ordered.append(&group);
        }
    }
    QStringList parts;
    qsizetype told = 0;
    for (const Group* group : std::as_const(ordered)) {
        if (parts.size() == most)
            break;
        parts.append(group->text());
        told += group->count;
    }
    if (parts.isEmpty())
        return {};
    if (told < m_total)
        return parts.join(QStringLiteral(", ")) + QStringLiteral(" and %1 more").arg(m_total - told);
    if (parts.size() == 1)
        return parts.front();
    const QString last = parts.takeLast();
    return parts.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}
