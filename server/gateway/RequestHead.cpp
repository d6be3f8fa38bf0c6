#include "RequestHead.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool sameWord(std::string_view given, std::string_view lowerCase)
{
    return given.size() == lowerCase.size()
        && std::equal(lowerCase.begin(), lowerCase.end(), given.begin(),
            [](char expected, char c) { return std::tolower(static_cast<unsigned char>(c)) == expected; });
}

std::string_view trimmed(std::string_view value)
{
    while (!value.empty() && isBlank(value.front()))
        value.remove_prefix(1);
    while (!value.empty() && isBlank(value.back()))
        value.remove_suffix(1);
    return value;
}

// A length is digits alone: no sign, no base, no list ("5, 5"), nothing else.
// Beyond what 64 bits hold it stands as the largest number, refused as too large.
bool parseLength(std::string_view value, std::uint64_t& length)
{
    if (value.empty())
        return false;
    length = 0;
    constexpr auto Largest = std::numeric_limits<std::uint64_t>::max();
    for (const char c : value) {
        if (c < '0' || c > '9')
            return false;
        const auto digit = std::uint64_t(c - '0');
        length = length > (Largest - digit) / 10 ? Largest : length * 10 + digit;
    }
    return true;
}

// What the fields say so far about how the body is framed.
struct Framing
{
    int lengths = 0;
    int codings = 0;
    bool broken = false;
    std::uint64_t length = 0;

    void readLength(std::string_view value)
    {
        broken = broken || ++lengths > 1 || !parseLength(value, length);
    }
    void readCoding(std::string_view value)
    {
        // The only coding the handlers' reader decodes; anything else, or a
        // second field, would leave the body's end to a guess.
        broken = broken || ++codings > 1 || !sameWord(value, "chunked");
    }
};

RequestHead judgedAs(RequestHead::Verdict verdict)
{
    RequestHead head;
    head.verdict = verdict;
    return head;
}

// The header fields after the request line, one per line; a line without
// its CR still counts, since it still costs memory.
RequestHead judgeFields(std::string_view head)
{
    RequestHead judged;
    Framing framing;
    int fields = 0;
    int ranges = 0;
    size_t start = head.find('\n') + 1;
    while (start < head.size()) {
        const size_t lineStart = start;
        const size_t end = head.find('\n', start);
        std::string_view line = head.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty())
            break;
        if (++fields > RequestHead::MaximumFields)
            return judgedAs(RequestHead::Verdict::TooLarge);
        // A folded line, or a name with blanks in it, is read as one field by
        // some readers and as another (or none) by the next.
        if (isBlank(line.front()))
            return judgedAs(RequestHead::Verdict::BadFraming);
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos)
            continue;
        const std::string_view name = line.substr(0, colon);
        const std::string_view value = trimmed(line.substr(colon + 1));
        if (std::any_of(name.begin(), name.end(), isBlank))
            return judgedAs(RequestHead::Verdict::BadFraming);
        if (sameWord(name, "range")) {
            // "bytes=0-1,5-6": every range beyond the first is refused, as is a second field.
            if (++ranges > 1 || value.find(',') != std::string_view::npos)
                return judgedAs(RequestHead::Verdict::MultipleRanges);
        } else if (sameWord(name, "content-length")) {
            framing.readLength(value);
        } else if (sameWord(name, "transfer-encoding")) {
            framing.readCoding(value);
        } else if (sameWord(name, "expect") && sameWord(value, "100-continue")) {
            judged.expectAt = lineStart;
            judged.expectLength = start - lineStart;
        }
    }
    if (framing.broken || (framing.lengths > 0 && framing.codings > 0))
        return judgedAs(RequestHead::Verdict::BadFraming);
    judged.verdict = RequestHead::Verdict::Complete;
    judged.length = head.size();
    judged.body = framing.codings > 0 ? RequestHead::Body::Chunked
        : framing.lengths > 0         ? RequestHead::Body::Length
                                      : RequestHead::Body::None;
    judged.bodyLength = framing.length;
    return judged;
}

} // namespace

RequestHead RequestHead::inspect(std::string_view bytes)
{
    const std::string_view window = bytes.substr(0, MaximumBytes);
    // The blank line that ends a head; the line before it may end in a bare LF.
    const size_t blank = window.find("\n\r\n");
    if (blank == std::string_view::npos) {
        if (bytes.size() > MaximumBytes)
            return judgedAs(Verdict::TooLarge);
        const auto lines = std::count(window.begin(), window.end(), '\n');
        return judgedAs(lines > MaximumFields + 1 ? Verdict::TooLarge : Verdict::Incomplete);
    }
    return judgeFields(window.substr(0, blank + 3));
}
