#include "ServerClockKeeper.h"

#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

#include <optional>

namespace {

// Past this the log says so: an edit made now would otherwise have carried
// a time that wins or loses against edits it did not come after.
constexpr qint64 LoggedOffset = 60'000;

std::optional<QString> stored(ModelContext& store, const char* key)
{
    const Result<std::optional<QString>> kept = store.storedValue(QString::fromLatin1(key));
    return kept ? *kept : std::nullopt;
}

std::optional<qint64> number(const QString& text)
{
    bool isNumber = false;
    const qint64 value = text.toLongLong(&isNumber);
    return isNumber ? std::optional(value) : std::nullopt;
}

// The kept reading; an offset kept without its moment (by an older program)
// has a reading of no boot, taken as just learned.
std::optional<Clock::Reading> keptReading(ModelContext& store)
{
    const std::optional<QString> offsetText = stored(store, ServerClockKeeper::Key);
    const std::optional<qint64> offset = offsetText ? number(*offsetText) : std::nullopt;
    if (!offset)
        return std::nullopt;
    Clock::Reading reading { *offset, 0, 0, {} };
    const QStringList anchor
        = stored(store, ServerClockKeeper::AnchorKey).value_or(QString()).split(u' ', Qt::SkipEmptyParts);
    if (anchor.size() != 3)
        return reading;
    const std::optional<qint64> deviceAt = number(anchor[0]);
    const std::optional<qint64> bootAt = number(anchor[1]);
    if (deviceAt && bootAt)
        reading = { *offset, *deviceAt, *bootAt, anchor[2].toLatin1() };
    return reading;
}

} // namespace

ServerClockKeeper::ServerClockKeeper(ModelContext& store, BackendClient& client, QObject* parent)
    : QObject(parent)
    , m_store(store)
{
    restore();
    connect(&client.requests(), &RequestQueue::serverClockMoved, this, &ServerClockKeeper::keep);
}

void ServerClockKeeper::restore()
{
    if (const std::optional<Clock::Reading> kept = keptReading(m_store)) {
        if (const qint64 step = Clock::restore(*kept); step != 0)
            Log::line(u"[Sync]", Log::Marker::Warning,
                QStringLiteral(
                    "This device's clock was set %1 s %2 while the program was closed: edits carry "
                    "the server's time")
                    .arg(qAbs(step) / 1000)
                    .arg(step > 0 ? QStringLiteral("on") : QStringLiteral("back")));
    }
}

void ServerClockKeeper::write()
{
    // Written by the next save, never by a save of its own: one here could
    // write a pull's rows half applied.
    const Clock::Reading now = Clock::reading();
    m_store.setStoredValue(QString::fromLatin1(Key), QString::number(now.offset));
    m_store.setStoredValue(QString::fromLatin1(AnchorKey),
        QStringLiteral("%1 %2 %3")
            .arg(now.deviceAt)
            .arg(now.bootAt)
            .arg(QString::fromLatin1(now.bootId.isEmpty() ? QByteArray("-") : now.bootId)));
}

void ServerClockKeeper::keep(qint64 offset)
{
    write();
    if (qAbs(offset) > LoggedOffset)
        Log::line(u"[Sync]", Log::Marker::Warning,
            QStringLiteral("This device's clock is %1 s %2 the server's: edits carry the server's time")
                .arg(qAbs(offset) / 1000)
                .arg(offset > 0 ? QStringLiteral("behind") : QStringLiteral("ahead of")));
}
