#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

class ByteBudget;

// Bytes the connection gate holds for a client on disk rather than in
// memory: the part of a body past what a connection keeps in memory while
// it comes in, and the part of an answer a slow reader has not taken once
// the bytes held in memory are spent. Kept in a file without a name (gone
// when it is closed) in the temporary folder, within a budget of its own;
// an answer is sent from there as the socket takes it, so that no handler
// thread waits for its reader.
class SpillFile
{
public:
    explicit SpillFile(ByteBudget& budget);
    ~SpillFile();
    SpillFile(const SpillFile&) = delete;
    SpillFile& operator=(const SpillFile&) = delete;

    // False when no file could be made.
    bool isOpen() const { return m_file >= 0; }
    // Adds `data` at its end; false, adding nothing, when it does not fit
    // the budget or the disk.
    bool append(const char* data, std::size_t size);
    // Sends as much as the socket takes without waiting: the bytes sent,
    // -1 when the connection is gone.
    ssize_t sendTo(int socket);
    // Appends all it holds to `target`; false when the file cannot be read.
    bool readInto(std::string& target) const;
    std::size_t left() const { return m_size - m_sent; }

private:
    int m_file = -1;
    ByteBudget& m_budget;
    std::size_t m_size = 0;
    std::size_t m_sent = 0;
};
