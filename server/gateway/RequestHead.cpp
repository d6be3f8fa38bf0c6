#include "RequestHead.h"

#include <algorithm>
#include <cctype>

namespace {

bool namesField(std::string_view line, std::string_view name)
{
    if (line.size() <= name.size() || line[name.size()] != ':')
        return false;
    return std::equal(name.begin(), name.end(), line.begin(), [](char expected, char given) {
        return std::tolower(static_cast<unsigned char>(given)) == expected;
    });
}

// The header fields after the request line, one per line; a line without
// its CR still counts, since it still costs memory.
RequestHead judgeFields(std::string_view head)
{
    int fields = 0;
    int ranges = 0;
    size_t start = head.find('\n') + 1;
    while (start < head.size()) {
        const size_t end = head.find('\n', start);
        std::string_view line = head.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty())
            break;
        if (++fields > RequestHead::MaximumFields)
            return { RequestHead::Verdict::TooLarge, 0 };
        if (namesField(line, "range")) {
            // "bytes=0-1,5-6": every range beyond the first is refused, as is a second field.
            if (++ranges > 1 || line.find(',') != std::string_view::npos)
                return { RequestHead::Verdict::MultipleRanges, 0 };
        }
    }
    return { RequestHead::Verdict::Complete, head.size() };
}

} // namespace

RequestHead RequestHead::inspect(std::string_view bytes)
{
    const std::string_view window = bytes.substr(0, MaximumBytes);
    // The blank line that ends a head; the line before it may end in a bare LF.
    const size_t blank = window.find("\n\r\n");
    if (blank == std::string_view::npos) {
        if (bytes.size() > MaximumBytes)
            return { Verdict::TooLarge, 0 };
        const auto lines = std::count(window.begin(), window.end(), '\n');
        return { lines > MaximumFields + 1 ? Verdict::TooLarge : Verdict::Incomplete, 0 };
    }
    return judgeFields(window.substr(0, blank + 3));
}
