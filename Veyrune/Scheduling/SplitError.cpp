#include "SplitError.h"

QString SplitErrors::description(SplitError error)
{
    switch (error) {
    case SplitError::invalidBlockCount:
        return QStringLiteral("Number of blocks must be between 2 and 5");
    case SplitError::invalidDuration:
        return QStringLiteral("Duration must be greater than 0");
    case SplitError::durationTooSmall:
        return QStringLiteral("Duration is too small to split into the requested number of blocks (minimum "
                              "15 minutes per block)");
    case SplitError::entityNotFound:
        return QStringLiteral("Entity not found");
    }
    return {};
}
