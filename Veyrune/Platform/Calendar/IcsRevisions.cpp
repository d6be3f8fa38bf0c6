#include "IcsRevisions.h"

#include "IcalHandles.h"
#include "IcsCodec.h"

#include <QCryptographicHash>

#include <limits>

namespace {

// A copy's revision, compared by its SEQUENCE, then by when it was last
// changed: its LAST-MODIFIED, else its DTSTAMP.
struct Revision
{
    int sequence = 0;
    qint64 changed = std::numeric_limits<qint64>::min();

    bool operator==(const Revision&) const = default;
    bool operator<(const Revision& other) const
    {
        return std::pair(sequence, changed) < std::pair(other.sequence, other.changed);
    }
};

Revision revisionOf(icalcomponent* vevent)
{
    icalproperty* modified = icalcomponent_get_first_property(vevent, ICAL_LASTMODIFIED_PROPERTY);
    const icaltimetype changed
        = modified ? icalproperty_get_lastmodified(modified) : icalcomponent_get_dtstamp(vevent);
    Revision revision;
    revision.sequence = icalcomponent_get_sequence(vevent);
    if (!icaltime_is_null_time(changed))
        revision.changed = qint64(icaltime_as_timet_with_zone(changed, icaltimezone_get_utc_timezone()));
    return revision;
}

// An id of what the VEVENT says, leaving out when its file was written.
QString contentId(icalcomponent* vevent)
{
    IcalComponent copy(icalcomponent_new_clone(vevent));
    while (icalproperty* stamp = icalcomponent_get_first_property(copy.get(), ICAL_DTSTAMP_PROPERTY)) {
        icalcomponent_remove_property(copy.get(), stamp);
        icalproperty_free(stamp);
    }
    return QString::fromLatin1(
        QCryptographicHash::hash(icalText(copy.get()), QCryptographicHash::Sha1).toHex());
}

QString summaryOr(icalcomponent* vevent, const QString& otherwise)
{
    const char* summary = vevent ? icalcomponent_get_summary(vevent) : nullptr;
    return summary ? TextLimits::cut(QString::fromUtf8(summary), IcsCodec::MaximumTitle) : otherwise;
}

} // namespace

namespace IcsRevisions {

Newest newestOf(const QList<icalcomponent*>& copies)
{
    QList<Revision> revisions;
    revisions.reserve(copies.size());
    for (icalcomponent* copy : copies)
        revisions.append(revisionOf(copy));
    const Revision newest = *std::max_element(revisions.cbegin(), revisions.cend());
    Newest found;
    for (qsizetype i = 0; i < copies.size(); ++i) {
        if (revisions[i] == newest)
            found.kept.append(copies[i]);
    }
    found.older = int(copies.size() - found.kept.size());
    return found;
}

void noteOlder(CalendarReadNotes& notes, int older, const QString& name)
{
    if (older <= 0)
        return;
    notes.olderCopies += older;
    if (!notes.keptCopies.contains(name))
        notes.keptCopies.append(name);
}

QString nameOf(const Series& series)
{
    return summaryOr(series.master ? series.master : series.moved.value(0), series.id);
}

void Grouping::add(icalcomponent* vevent)
{
    const char* uid = icalcomponent_get_uid(vevent);
    // Keys of the two kinds never meet: an event's own UID, or what an event without one says.
    const QString key = uid && *uid ? QStringLiteral("uid:") + QString::fromUtf8(uid)
                                    : QStringLiteral("content:") + contentId(vevent);
    auto found = m_byUid.find(key);
    if (found == m_byUid.end()) {
        m_order.append(key);
        found = m_byUid.insert(key, {});
    }
    if (icalcomponent_get_first_property(vevent, ICAL_RECURRENCEID_PROPERTY))
        found->moved.append(vevent);
    else
        found->masters.append(vevent);
}

QList<Series> Grouping::series(CalendarReadNotes& notes) const
{
    QList<Series> found;
    for (const QString& key : m_order) {
        const Copies& copies = m_byUid[key];
        const QString whole = key.mid(key.indexOf(QLatin1Char(':')) + 1);
        const QString id = TextLimits::cut(whole, IcsCodec::MaximumTitle);
        if (id.size() != whole.size())
            ++notes.cutTexts;
        if (copies.masters.isEmpty()) {
            found.append({ id, nullptr, copies.moved });
            continue;
        }
        const Newest newest = newestOf(copies.masters);
        // Copies alike but for their stamps are one event however often written.
        QList<std::pair<QString, icalcomponent*>> distinct;
        if (newest.kept.size() > 1) {
            for (icalcomponent* copy : newest.kept) {
                const QString content = contentId(copy);
                if (std::none_of(distinct.cbegin(), distinct.cend(),
                        [&](const auto& seen) { return seen.first == content; }))
                    distinct.append({ content, copy });
            }
        }
        const int older = newest.older + int(newest.kept.size() - std::max<qsizetype>(1, distinct.size()));
        noteOlder(notes, older, summaryOr(newest.kept.first(), id));
        if (distinct.size() <= 1) {
            found.append({ id, newest.kept.first(), copies.moved });
            continue;
        }
        // Events that share a UID and nothing else: each under an id of its
        // own; the changed occurrences go with the first.
        for (qsizetype i = 0; i < distinct.size(); ++i)
            found.append({ id + QLatin1Char('/') + distinct[i].first, distinct[i].second,
                i == 0 ? copies.moved : QList<icalcomponent*> {} });
    }
    return found;
}

} // namespace IcsRevisions
