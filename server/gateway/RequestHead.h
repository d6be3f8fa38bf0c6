#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// What the first bytes waiting on a connection say about the request head
// they begin, judged before any handler reads them: still arriving, complete,
// or refused outright. A complete head also says how its body is framed, so
// that the body can be gathered before a handler runs.
struct RequestHead
{
    enum class Verdict {
        Incomplete, // no blank line yet, and within the limits so far
        Complete,
        TooLarge, // more bytes or header fields than a head may have: 431
        MultipleRanges, // more than one byte range asked for: 416
        // A body whose end two readers of the head could place differently
        // (lengths that disagree or repeat, a length beside a transfer coding,
        // a coding other than chunked, a length that is not a plain decimal
        // number, a folded or space-named field): 400.
        BadFraming,
    };
    enum class Body {
        None, // no length and no coding: a request without a body
        Length, // "Content-Length" bytes
        Chunked,
    };

    // Far above what the clients send (a token, a filter list of at most
    // 150 ids); a head is never held in memory beyond this.
    static constexpr std::size_t MaximumBytes = 32 * 1024;
    static constexpr int MaximumFields = 100;

    Verdict verdict = Verdict::Incomplete;
    std::size_t length = 0; // bytes of the head with its blank line, when complete
    Body body = Body::None;
    std::uint64_t bodyLength = 0; // for Body::Length; UINT64_MAX when the number is larger
    // Where the head asks to be told to go on before it sends its body
    // ("Expect: 100-continue"): the field's line, with its line end.
    std::size_t expectAt = 0;
    std::size_t expectLength = 0;

    bool expectsContinue() const { return expectLength > 0; }
    bool hasBody() const { return body == Body::Chunked || (body == Body::Length && bodyLength > 0); }

    static RequestHead inspect(std::string_view bytes);
};
