#pragma once

#include "Veyrune/Platform/Foundation/Result.h"

// What a read of the store asks of the context whose unsaved changes it must see, and no
// more: the reads need the changes in the store, not the objects that hold them.
class PendingWrites
{
public:
    // Writes the unsaved changes into the open transaction, beginning one when needed.
    virtual Result<void> flush() = 0;
    // Whether such a transaction is open: what the store holds then may yet be taken back.
    virtual bool inTransaction() const = 0;

protected:
    ~PendingWrites() = default;
};
