#pragma once

#include "Veyrune/Platform/Foundation/Result.h"

#include <QString>

#include <optional>

// Why a block split or merge was refused.
enum class SplitError { invalidBlockCount, invalidDuration, durationTooSmall, entityNotFound };

namespace SplitErrors {
// The text shown or logged for the error.
QString description(SplitError error);
} // namespace SplitErrors

// What a split or merge reports when it fails: one of its own refusals, or the
// store's fetch or save error passed on unchanged (then `reason` is absent).
struct BlockSplitFailure
{
    std::optional<SplitError> reason;
    QString message;

    static BlockSplitFailure of(SplitError error) { return { error, SplitErrors::description(error) }; }
    static BlockSplitFailure fromStore(const Error& error) { return { std::nullopt, error.message }; }
};
