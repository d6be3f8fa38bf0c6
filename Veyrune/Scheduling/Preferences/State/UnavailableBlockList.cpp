#include "UnavailableBlockList.h"

#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"

#include <QPointer>

namespace {

constexpr QStringView Tag = u"SchedulingPreferences:";

// Lines every appearance and keystroke writes.
void logRoutine(const QString& line)
{
    Log::debug(Tag, {}, line);
}

} // namespace

UnavailableBlockList::UnavailableBlockList(
    UserDefaults& defaults, UnavailableBlockMirror mirror, QObject* parent)
    : QObject(parent)
    , m_store(defaults)
    , m_mirror(std::move(mirror))
{
    // The sync merges other devices' edits into the stored list while the tab is open.
    connect(&defaults, &UserDefaults::changed, this, [this](const QString& key) {
        if (m_loaded && key == UnavailableBlockStore::BlocksKey)
            readStored();
    });
}

void UnavailableBlockList::appear()
{
    if (readStored())
        logRoutine(QStringLiteral("Loaded %1 blocks from UserDefaults").arg(m_blocks.size()));
    loadFromServer();
}

bool UnavailableBlockList::readStored()
{
    const std::optional<QList<HabitUnavailableBlock>> stored = m_store.blocks();
    if (!stored) {
        logRoutine(m_store.holdsList() ? QStringLiteral("Failed to decode blocks from UserDefaults")
                                       : QStringLiteral("No blocks found in UserDefaults"));
        return false;
    }
    markLoaded();
    if (*stored != m_blocks)
        replace(*stored);
    return true;
}

void UnavailableBlockList::markLoaded()
{
    if (m_loaded && !m_loadFailed)
        return;
    m_loaded = true;
    m_loadFailed = false;
    Q_EMIT loadStateChanged();
}

QCoro::Task<void> UnavailableBlockList::loadFromServer()
{
    if (m_fetching)
        co_return;
    QPointer<UnavailableBlockList> self(this);
    m_fetching = true;
    logRoutine(QStringLiteral("Loading blocks from server..."));
    const std::optional<QList<RemoteUnavailableBlock>> fetched = co_await m_mirror.fetch();
    if (!self)
        co_return;
    m_fetching = false;
    if (!fetched) {
        Log::line(Tag, {}, QStringLiteral("Failed to fetch blocks from server"));
        if (!m_loaded) {
            m_loadFailed = true;
            Q_EMIT loadStateChanged();
        }
        co_return;
    }
    logRoutine(QStringLiteral("Received %1 blocks from server").arg(fetched->size()));
    m_store.merge(*fetched);
    if (readStored())
        logRoutine(QStringLiteral("Saved %1 blocks to UserDefaults").arg(m_blocks.size()));
    // This device's changes the server does not have yet (an update that failed earlier) go up.
    sendLatest();
}

void UnavailableBlockList::addBlock()
{
    if (!editable())
        return;
    QList<HabitUnavailableBlock> blocks = m_blocks;
    blocks.append(HabitUnavailableBlock {});
    edit(blocks);
}

void UnavailableBlockList::deleteBlock(qsizetype position)
{
    if (!editable() || position < 0 || position >= m_blocks.size())
        return;
    QList<HabitUnavailableBlock> blocks = m_blocks;
    blocks.removeAt(position);
    edit(blocks);
}

void UnavailableBlockList::setBlock(qsizetype position, const HabitUnavailableBlock& block)
{
    if (!editable() || position < 0 || position >= m_blocks.size() || m_blocks[position] == block)
        return;
    QList<HabitUnavailableBlock> blocks = m_blocks;
    blocks[position] = block;
    edit(blocks);
}

bool UnavailableBlockList::editable() const
{
    if (!m_loaded)
        logRoutine(QStringLiteral("Skipping save - blocks not loaded yet"));
    return m_loaded;
}

void UnavailableBlockList::replace(const QList<HabitUnavailableBlock>& blocks)
{
    m_blocks = blocks;
    Q_EMIT blocksChanged();
}

void UnavailableBlockList::edit(const QList<HabitUnavailableBlock>& blocks)
{
    // Shown first: storing announces the list, which is then the one shown.
    replace(blocks);
    logRoutine(QStringLiteral("Saving %1 blocks").arg(blocks.size()));
    m_store.edit(blocks);
    logRoutine(QStringLiteral("Saved to UserDefaults"));
    sendLatest();
}

QCoro::Task<void> UnavailableBlockList::sendLatest()
{
    if (m_updating) {
        m_sendAgain = true;
        co_return;
    }
    QPointer<UnavailableBlockList> self(this);
    m_updating = true;
    do {
        m_sendAgain = false;
        const QList<UnavailableBlockChange> changes = m_store.changes();
        if (changes.isEmpty())
            break;
        const BackendResult<void> sent = co_await m_mirror.send(changes);
        if (!self)
            co_return;
        if (sent)
            m_store.accepted(changes);
        Q_EMIT updateFinished(sent ? QString() : sent.error().description());
    } while (m_sendAgain);
    m_updating = false;
}
