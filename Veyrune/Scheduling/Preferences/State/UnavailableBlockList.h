#pragma once

#include "UnavailableBlockMirror.h"

#include "Veyrune/Models/HabitUnavailableBlock.h"
#include "Veyrune/Sync/Domains/UnavailableBlock/UnavailableBlockStore.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>

class UserDefaults;

// The user's weekly unavailable blocks as the scheduling tab edits them:
// stored in "profile.unavailableBlocks" (which the calendar, the timeline and
// auto-scheduling read) and synced with the server block by block (see
// UnavailableBlockStore). Each appearance shows the stored list and merges
// the server's rows into it; the sync merges them too, and the list follows
// whatever is stored. Nothing is stored or sent until the list has been read
// from one of the two, so a failed read never overwrites the user's blocks
// with an empty list. One server update at a time: edits made while one is
// under way are sent together when it ends, each block's latest edit last.
class UnavailableBlockList : public QObject
{
    Q_OBJECT

public:
    UnavailableBlockList(UserDefaults& defaults, UnavailableBlockMirror mirror, QObject* parent = nullptr);

    const QList<HabitUnavailableBlock>& blocks() const { return m_blocks; }
    bool isLoaded() const { return m_loaded; }
    // The server read failed and nothing was stored: edits cannot be kept; the section offers a retry.
    bool loadFailed() const { return m_loadFailed; }
    bool isUpdating() const { return m_updating; }

    // The tab is shown: the stored list, then the server's rows merged into it.
    void appear();
    QCoro::Task<void> loadFromServer();

    // The user's edits; ignored while the list is not loaded, and positions out of range are ignored.
    void addBlock();
    void deleteBlock(qsizetype position);
    void setBlock(qsizetype position, const HabitUnavailableBlock& block);

Q_SIGNALS:
    void blocksChanged();
    void loadStateChanged();
    // A server update ended; empty when it was accepted.
    void updateFinished(const QString& error);

private:
    bool readStored();
    // Says so in the log when the list is not loaded.
    bool editable() const;
    void markLoaded();
    void replace(const QList<HabitUnavailableBlock>& blocks);
    void edit(const QList<HabitUnavailableBlock>& blocks);
    QCoro::Task<void> sendLatest();

    UnavailableBlockStore m_store;
    UnavailableBlockMirror m_mirror;
    QList<HabitUnavailableBlock> m_blocks;
    bool m_loaded = false;
    bool m_loadFailed = false;
    bool m_fetching = false;
    bool m_updating = false;
    bool m_sendAgain = false;
};
