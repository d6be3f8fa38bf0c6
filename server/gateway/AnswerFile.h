#pragma once

#include <sys/types.h>

#include <cstddef>

class ByteBudget;

// The part of an answer a slow reader has not taken once the bytes the
// gateway holds in memory are spent: kept in a file without a name (gone
// when it is closed) in the temporary folder, within a budget of its own,
// and sent from there as the socket takes it, so that no handler thread
// waits for that reader.
class AnswerFile
{
public:
    explicit AnswerFile(ByteBudget& budget);
    ~AnswerFile();
    AnswerFile(const AnswerFile&) = delete;
    AnswerFile& operator=(const AnswerFile&) = delete;

    // False when no file could be made.
    bool isOpen() const { return m_file >= 0; }
    // Adds `data` at its end; false, adding nothing, when it does not fit
    // the budget or the disk.
    bool append(const char* data, std::size_t size);
    // Sends as much as the socket takes without waiting: the bytes sent,
    // -1 when the connection is gone.
    ssize_t sendTo(int socket);
    std::size_t left() const { return m_size - m_sent; }

private:
    int m_file = -1;
    ByteBudget& m_budget;
    std::size_t m_size = 0;
    std::size_t m_sent = 0;
};
