#include "BlockWalk.h"

#include <QtCore/qnamespace.h>

#include <algorithm>

std::optional<BlockWalk::Step> BlockWalk::stepOf(int key)
{
    switch (key) {
    case Qt::Key_Up:
        return Step::Up;
    case Qt::Key_Down:
        return Step::Down;
    case Qt::Key_Left:
        return Step::Left;
    case Qt::Key_Right:
        return Step::Right;
    default:
        return std::nullopt;
    }
}

bool BlockWalk::opens(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
}

void BlockWalk::focus(int index)
{
    m_focused = index;
    remember();
}

std::optional<int> BlockWalk::entry(const QRectF& shown) const
{
    const QList<int> walk = order();
    if (walk.isEmpty())
        return std::nullopt;
    const auto inView = std::find_if(
        walk.cbegin(), walk.cend(), [&](int index) { return m_blocks[index].rect.intersects(shown); });
    return inView != walk.cend() ? *inView : walk.first();
}

int BlockWalk::stepped(Step step) const
{
    const QList<int> walk = order();
    if (walk.isEmpty())
        return -1;
    const qsizetype at = walk.indexOf(m_focused);
    if (at < 0)
        return walk.first();
    if (step == Step::Up || step == Step::Down) {
        const qsizetype next = std::clamp<qsizetype>(at + (step == Step::Up ? -1 : 1), 0, walk.size() - 1);
        return walk[next];
    }
    return acrossDays(walk, step == Step::Left);
}

// The block of the nearest day that way closest in time to the focused one.
int BlockWalk::acrossDays(const QList<int>& walk, bool back) const
{
    const GridBlock& from = m_blocks[m_focused];
    int best = m_focused;
    for (const int index : walk) {
        const GridBlock& block = m_blocks[index];
        if (back ? block.day >= from.day : block.day <= from.day)
            continue;
        if (best == m_focused) {
            best = index;
            continue;
        }
        const GridBlock& chosen = m_blocks[best];
        const bool nearerDay = back ? block.day > chosen.day : block.day < chosen.day;
        const bool sameDayCloser = block.day == chosen.day
            && std::abs(block.rect.top() - from.rect.top()) < std::abs(chosen.rect.top() - from.rect.top());
        if (nearerDay || sameDayCloser)
            best = index;
    }
    return best;
}

std::optional<QDateTime> BlockWalk::movedStart(Step step, const QTimeZone& zone) const
{
    if (m_focused < 0)
        return std::nullopt;
    const CalendarEventItem& item = m_blocks[m_focused].item;
    if (item.itemCase() == CalendarEventItem::Case::habit)
        return std::nullopt;
    constexpr qint64 quarter = 15 * 60;
    const QDateTime start = item.startDate().toTimeZone(zone);
    switch (step) {
    case Step::Up:
        return start.addSecs(-quarter);
    case Step::Down:
        return start.addSecs(quarter);
    case Step::Left:
        return start.addDays(-1);
    case Step::Right:
        return start.addDays(1);
    }
    return std::nullopt;
}

void BlockWalk::laidOut(QList<GridBlock> blocks)
{
    m_blocks = std::move(blocks);
    m_focused = m_remembered ? find(*m_remembered) : -1;
    if (m_focused >= 0)
        remember();
}

QList<int> BlockWalk::order() const
{
    QList<int> walk;
    for (qsizetype i = 0; i < m_blocks.size(); ++i)
        if (!m_blocks[i].item.isPeriod())
            walk.append(int(i));
    std::stable_sort(walk.begin(), walk.end(), [this](int a, int b) {
        const GridBlock& one = m_blocks[a];
        const GridBlock& other = m_blocks[b];
        return std::tuple(one.day, one.rect.top(), one.rect.left())
            < std::tuple(other.day, other.rect.top(), other.rect.left());
    });
    return walk;
}

// The same block again, else the item's block that moved (a start of its own changed).
int BlockWalk::find(const Remembered& was) const
{
    for (qsizetype i = 0; i < m_blocks.size(); ++i)
        if (!m_blocks[i].item.isPeriod() && BlockLayout::keyOf(m_blocks[i].item) == was.key
            && m_blocks[i].day == was.day)
            return int(i);
    for (qsizetype i = 0; i < m_blocks.size(); ++i) {
        const CalendarEventItem& item = m_blocks[i].item;
        if (!item.isPeriod() && item.originalId() == was.record && item.originalStepId() == was.step)
            return int(i);
    }
    return -1;
}

void BlockWalk::remember()
{
    const GridBlock& block = m_blocks[m_focused];
    m_remembered = Remembered { BlockLayout::keyOf(block.item), block.day, block.item.originalId(),
        block.item.originalStepId() };
}
