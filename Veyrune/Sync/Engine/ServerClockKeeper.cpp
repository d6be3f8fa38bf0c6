#include "ServerClockKeeper.h"

#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

namespace {

// Past this the log says so: an edit made now would otherwise have carried
// a time that wins or loses against edits it did not come after.
constexpr qint64 LoggedOffset = 60'000;

} // namespace

ServerClockKeeper::ServerClockKeeper(ModelContext& store, BackendClient& client, QObject* parent)
    : QObject(parent)
    , m_store(store)
{
    const Result<std::optional<QString>> kept = m_store.storedValue(QString::fromLatin1(Key));
    bool isNumber = false;
    const qint64 offset = kept && *kept ? (*kept)->toLongLong(&isNumber) : 0;
    if (isNumber)
        Clock::setServerOffset(offset);
    connect(&client.requests(), &RequestQueue::serverClockMoved, this, &ServerClockKeeper::keep);
}

void ServerClockKeeper::keep(qint64 offset)
{
    // Written by the next save, never by a save of its own: one here could
    // write a pull's rows half applied.
    m_store.setStoredValue(QString::fromLatin1(Key), QString::number(offset));
    if (qAbs(offset) > LoggedOffset)
        Log::line(u"[Sync]", Log::Marker::Warning,
            QStringLiteral("This device's clock is %1 s %2 the server's: edits carry the server's time")
                .arg(qAbs(offset) / 1000)
                .arg(offset > 0 ? QStringLiteral("behind") : QStringLiteral("ahead of")));
}
