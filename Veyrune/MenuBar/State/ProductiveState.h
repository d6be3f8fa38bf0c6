#pragma once

#include "Veyrune/App/StoreWrite.h"
#include "Veyrune/MenuBar/State/ProductiveCandidates.h"
#include "Veyrune/Platform/Foundation/Result.h"

class MenuBarRows;
class ModelContext;

// "Make Me Productive": the open goal or task that fits the free time
// before the next event or appointment is moved to now; when none fits, the
// user chooses from every planned one (the no-fit question), and the choice
// is looked up again at the press. Each move is one write.
class ProductiveState
{
public:
    ProductiveState(StoreWrite writer, const MenuBarRows& rows);

    struct Answer
    {
        enum class Outcome { moved, noFit, nothingPlanned, failed };
        Outcome outcome = Outcome::nothingPlanned;
        QString title;
        QString error;
    };
    Answer makeMeProductive();

    // The choices of the no-fit question, a snapshot of when it was asked.
    const QList<ProductiveCandidate>& noFitOptions() const { return m_noFitOptions; }
    qint64 noFitAvailableMinutes() const { return m_noFitMinutes; }
    Result<void> moveNextAnyway();
    Result<void> moveHighestPriority();
    void cancelNoFit() { m_noFitOptions.clear(); }

private:
    Result<void> moveNow(const ProductiveCandidate& candidate, const QDateTime& now);
    Result<void> move(const ProductiveCandidate& option);
    std::optional<TimeBlockRow> nextBlockOf(const QUuid& id, const QDateTime& now) const;
    std::optional<QDateTime> nextStartOf(const ProductiveCandidate& option, const QDateTime& now) const;

    ModelContext& m_context;
    const MenuBarRows& m_rows;
    StoreWrite m_writer;
    QList<ProductiveCandidate> m_noFitOptions;
    qint64 m_noFitMinutes = 0;
};
