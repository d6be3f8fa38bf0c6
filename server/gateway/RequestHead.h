#pragma once

#include <cstddef>
#include <string_view>

// What the first bytes waiting on a connection say about the request head
// they begin, judged before any handler reads them: still arriving, complete,
// or refused outright.
struct RequestHead
{
    enum class Verdict {
        Incomplete, // no blank line yet, and within the limits so far
        Complete,
        TooLarge, // more bytes or header fields than a head may have: 431
        MultipleRanges, // more than one byte range asked for: 416
    };

    // Far above what the clients send (a token, a filter list of at most
    // 150 ids); a head is never held in memory beyond this.
    static constexpr std::size_t MaximumBytes = 32 * 1024;
    static constexpr int MaximumFields = 100;

    Verdict verdict = Verdict::Incomplete;
    std::size_t length = 0; // bytes of the head with its blank line, when complete

    static RequestHead inspect(std::string_view bytes);
};
