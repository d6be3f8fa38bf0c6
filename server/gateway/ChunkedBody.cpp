#include "ChunkedBody.h"

#include <algorithm>
#include <charconv>

namespace {

// A hex digit's value, or -1.
int hexValue(char c)
{
    unsigned value = 0;
    return std::from_chars(&c, &c + 1, value, 16).ec == std::errc() ? int(value) : -1;
}

} // namespace

ChunkedBody::ChunkedBody(std::uint64_t maximumData)
    : m_maximumData(maximumData)
{ }

std::size_t ChunkedBody::scan(std::string_view bytes)
{
    std::size_t used = 0;
    while (used < bytes.size() && m_state == State::Incomplete) {
        if (m_step == Step::Data) {
            const auto taken = std::size_t(std::min<std::uint64_t>(m_left, bytes.size() - used));
            used += taken;
            m_left -= taken;
            if (m_left == 0)
                m_step = Step::DataCr;
            continue;
        }
        if (!step(bytes[used]))
            break;
        ++used;
    }
    return used;
}

bool ChunkedBody::fail(State state)
{
    m_state = state;
    return false;
}

bool ChunkedBody::step(char c)
{
    switch (m_step) {
    case Step::Size:
        if (const int digit = hexValue(c); digit >= 0) {
            if (++m_digits > MaximumSizeDigits)
                return fail(State::Malformed);
            m_size = m_size * 16 + std::uint64_t(digit);
            return true;
        }
        if (m_digits == 0)
            return fail(State::Malformed);
        if (c == '\r') {
            m_step = Step::SizeLf;
            return true;
        }
        if (c == ';' || c == ' ' || c == '\t') {
            m_step = Step::Extension;
            return true;
        }
        return fail(State::Malformed);
    case Step::Extension:
        if (c == '\r') {
            m_step = Step::SizeLf;
            return true;
        }
        if (c == '\n' || ++m_extension > MaximumExtension)
            return fail(State::Malformed);
        return true;
    case Step::SizeLf:
        if (c != '\n')
            return fail(State::Malformed);
        if (m_size == 0) {
            m_step = Step::EndCr;
            return true;
        }
        m_data += m_size;
        if (m_data > m_maximumData)
            return fail(State::TooLarge);
        m_left = m_size;
        m_size = 0;
        m_digits = 0;
        m_extension = 0;
        m_step = Step::Data;
        return true;
    case Step::DataCr:
    case Step::EndCr:
        if (c != '\r')
            return fail(State::Malformed);
        m_step = m_step == Step::DataCr ? Step::DataLf : Step::EndLf;
        return true;
    case Step::DataLf:
        if (c != '\n')
            return fail(State::Malformed);
        m_step = Step::Size;
        return true;
    case Step::EndLf:
        if (c != '\n')
            return fail(State::Malformed);
        m_state = State::Complete;
        return true;
    case Step::Data:
        break;
    }
    return false;
}
