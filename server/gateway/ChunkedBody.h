#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Finds where a chunked request body ends as its bytes arrive, without
// decoding it (the handlers' reader decodes the gathered bytes again). It
// takes the strict form only, so that the reader cannot place the end
// elsewhere: hex sizes without sign or prefix, CRLF line ends, no trailer
// fields (which that reader does not take either).
class ChunkedBody
{
public:
    enum class State { Incomplete, Complete, Malformed, TooLarge };

    explicit ChunkedBody(std::uint64_t maximumData);

    // Reads on from where the last bytes stopped; returns how many of
    // `bytes` belong to the body, stopping at its end or at a fault.
    std::size_t scan(std::string_view bytes);
    State state() const { return m_state; }

private:
    enum class Step { Size, Extension, SizeLf, Data, DataCr, DataLf, EndCr, EndLf };

    // One byte outside a chunk's data; false when it does not belong to the body.
    bool step(char c);
    bool fail(State state);

    static constexpr int MaximumSizeDigits = 15;
    static constexpr std::size_t MaximumExtension = 4096;

    std::uint64_t m_maximumData;
    std::uint64_t m_data = 0; // data bytes of all chunks so far
    std::uint64_t m_size = 0; // of the chunk being read
    std::uint64_t m_left = 0; // of its data
    int m_digits = 0;
    std::size_t m_extension = 0;
    Step m_step = Step::Size;
    State m_state = State::Incomplete;
};
