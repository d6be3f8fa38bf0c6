#include "SpillFile.h"

#include "ByteBudget.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>

namespace {

// A piece read back from the file for one send.
constexpr std::size_t SendPiece = 64 * 1024;

std::string temporaryFolder()
{
    const char* folder = std::getenv("TMPDIR");
    return folder && *folder ? folder : "/tmp";
}

// A file nobody else can open: made without a name where the file system
// allows it, else named and removed at once.
int unnamedFile()
{
    const std::string folder = temporaryFolder();
    const int file = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (file >= 0)
        return file;
    std::string name = folder + "/veyrune-answer-XXXXXX";
    const int named = ::mkostemp(name.data(), O_CLOEXEC);
    if (named >= 0)
        ::unlink(name.c_str());
    return named;
}

} // namespace

SpillFile::SpillFile(ByteBudget& budget)
    : m_file(unnamedFile())
    , m_budget(budget)
{ }

SpillFile::~SpillFile()
{
    m_budget.giveBack(left());
    if (m_file >= 0)
        ::close(m_file);
}

bool SpillFile::append(const char* data, std::size_t size)
{
    if (m_file < 0 || !m_budget.take(size))
        return false;
    for (std::size_t written = 0; written < size;) {
        const ssize_t wrote = ::pwrite(m_file, data + written, size - written, off_t(m_size + written));
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0) {
            // What was written of it past the end is never sent.
            m_budget.giveBack(size);
            return false;
        }
        written += std::size_t(wrote);
    }
    m_size += size;
    return true;
}

bool SpillFile::readInto(std::string& target) const
{
    const std::size_t before = target.size();
    target.resize(before + m_size);
    for (std::size_t read = 0; read < m_size;) {
        const ssize_t got = ::pread(m_file, target.data() + before + read, m_size - read, off_t(read));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            target.resize(before);
            return false;
        }
        read += std::size_t(got);
    }
    return true;
}

ssize_t SpillFile::sendTo(int socket)
{
    char piece[SendPiece];
    ssize_t total = 0;
    while (left() > 0) {
        const ssize_t got = ::pread(m_file, piece, std::min(left(), SendPiece), off_t(m_sent));
        if (got <= 0)
            return -1;
        const ssize_t sent = ::send(socket, piece, std::size_t(got), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return total;
        if (sent <= 0)
            return -1;
        m_sent += std::size_t(sent);
        m_budget.giveBack(std::size_t(sent));
        total += sent;
    }
    return total;
}
