#pragma once

#include "Veyrune/Platform/Foundation/Result.h"

#include <QString>

class ModelContext;

// The saves of one domain's share of a pull. A save that fails has rolled the
// store back to its last save, the rows applied since included; the domain
// then applies nothing more and reports the first failure, and the pull
// keeps its watermark, so the next pull reads the same rows again.
class PulledSaves
{
public:
    // `what`: the domain's rows in the log line of a failure ("The pulled tasks").
    PulledSaves(ModelContext& store, QString what);
    // A domain whose failed save has a log line of its own: `failureLine`,
    // then the error.
    static PulledSaves loggedAs(ModelContext& store, QString failureLine);

    // Saves what was applied since the last save; false when this save or
    // an earlier one failed, and then nothing is saved.
    bool save();
    // Whether every save so far went through.
    bool ok() const { return m_result.ok(); }
    // The first failure, or success.
    const Result<void>& result() const { return m_result; }

private:
    struct FailureLine
    {
        QString text;
    };
    PulledSaves(ModelContext& store, FailureLine failureLine);

    ModelContext& m_store;
    QString m_failureLine;
    Result<void> m_result;
};
