#pragma once

#include "ModelContext.h"

// While one lives, the context's writes leave no change record: a sync
// applying rows it pulled, or clearing its own bookkeeping after an upload,
// changes nothing the user did. Keep it to code that does not suspend, so no
// edit of the user's falls into the gap.
class UnrecordedChanges
{
public:
    explicit UnrecordedChanges(ModelContext& context)
        : m_context(context)
    {
        m_context.m_changeLog.pause();
    }
    ~UnrecordedChanges() { m_context.m_changeLog.resume(); }
    UnrecordedChanges(const UnrecordedChanges&) = delete;
    UnrecordedChanges& operator=(const UnrecordedChanges&) = delete;

private:
    ModelContext& m_context;
};
