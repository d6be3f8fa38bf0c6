#include "UnavailableBlockList.h"

#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"

#include <QPointer>

namespace {

const QString StoredKey = QStringLiteral("profile.unavailableBlocks");

void log(const QString& line)
{
    Log::write(QStringLiteral("SchedulingPreferences: ") + line);
}

} // namespace

UnavailableBlockList::UnavailableBlockList(
    UserDefaults& defaults, UnavailableBlockMirror mirror, QObject* parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_mirror(std::move(mirror))
{ }

void UnavailableBlockList::appear()
{
    if (!readStored() && !m_loaded)
        loadFromServer();
}

bool UnavailableBlockList::readStored()
{
    const std::optional<QByteArray> data = m_defaults.data(StoredKey);
    if (!data) {
        log(QStringLiteral("No blocks found in UserDefaults"));
        return false;
    }
    const auto stored = HabitUnavailableBlock::decodeList(*data);
    if (!stored) {
        log(QStringLiteral("Failed to decode blocks from UserDefaults"));
        return false;
    }
    log(QStringLiteral("Loaded %1 blocks from UserDefaults").arg(stored->size()));
    const bool differs = !m_loaded || *stored != m_blocks;
    if (!m_loaded || m_loadFailed) {
        m_loaded = true;
        m_loadFailed = false;
        Q_EMIT loadStateChanged();
    }
    // A stored list the server may not have yet (an update that failed earlier) goes up again.
    if (differs) {
        replace(*stored);
        sendLatest();
    }
    return true;
}

QCoro::Task<void> UnavailableBlockList::loadFromServer()
{
    if (m_fetching)
        co_return;
    QPointer<UnavailableBlockList> self(this);
    m_fetching = true;
    log(QStringLiteral("Loading blocks from server..."));
    const std::optional<QList<HabitUnavailableBlock>> fetched = co_await m_mirror.fetch();
    if (!self)
        co_return;
    m_fetching = false;
    if (!fetched) {
        log(QStringLiteral("Failed to fetch blocks from server"));
        m_loadFailed = true;
        Q_EMIT loadStateChanged();
        co_return;
    }
    log(QStringLiteral("Received %1 blocks from server").arg(fetched->size()));
    replace(*fetched);
    store();
    log(QStringLiteral("Saved %1 blocks to UserDefaults").arg(fetched->size()));
    m_loaded = true;
    m_loadFailed = false;
    Q_EMIT loadStateChanged();
}

void UnavailableBlockList::addBlock()
{
    if (!m_loaded)
        return;
    m_blocks.append(HabitUnavailableBlock {});
    changed();
}

void UnavailableBlockList::deleteBlock(qsizetype position)
{
    if (!m_loaded || position < 0 || position >= m_blocks.size())
        return;
    m_blocks.removeAt(position);
    changed();
}

void UnavailableBlockList::setBlock(qsizetype position, const HabitUnavailableBlock& block)
{
    if (!m_loaded || position < 0 || position >= m_blocks.size() || m_blocks[position] == block)
        return;
    m_blocks[position] = block;
    changed();
}

void UnavailableBlockList::replace(const QList<HabitUnavailableBlock>& blocks)
{
    m_blocks = blocks;
    Q_EMIT blocksChanged();
}

void UnavailableBlockList::store()
{
    m_defaults.set(StoredKey, HabitUnavailableBlock::encodeList(m_blocks));
}

void UnavailableBlockList::changed()
{
    Q_EMIT blocksChanged();
    log(QStringLiteral("Saving %1 blocks").arg(m_blocks.size()));
    store();
    log(QStringLiteral("Saved to UserDefaults"));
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
        const BackendResult<void> sent = co_await m_mirror.update(m_blocks);
        if (!self)
            co_return;
        Q_EMIT updateFinished(sent ? QString() : sent.error().description());
    } while (m_sendAgain);
    m_updating = false;
}
