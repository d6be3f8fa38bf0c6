#include "RegularFile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace RegularFile {

namespace {

Failure notRegular()
{
    return { Failure::Kind::notRegular, QStringLiteral("not a regular file") };
}

Failure fromErrno(int code)
{
    if (code == ENOENT || code == ENOTDIR)
        return { Failure::Kind::missing, QStringLiteral("no such file") };
    // A socket cannot be opened as a file at all.
    if (code == ENXIO || code == EOPNOTSUPP)
        return notRegular();
    return { Failure::Kind::unreadable, QString::fromLocal8Bit(std::strerror(code)) };
}

} // namespace

Result<void, Failure> check(const QString& path)
{
    struct stat status
    { };
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return fromErrno(errno);
    if (!S_ISREG(status.st_mode))
        return notRegular();
    return {};
}

Result<void, Failure> open(QFile& file, const QString& path)
{
    // Non-blocking for the open only: a pipe without a writer would hold it.
    const int descriptor
        = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0)
        return fromErrno(errno);
    struct stat status
    { };
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return notRegular();
    }
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return Failure { Failure::Kind::unreadable, file.errorString() };
    }
    return {};
}

Result<QByteArray, Failure> readUpTo(QFile& file, qint64 maxBytes)
{
    const auto overBound = [maxBytes] {
        return Failure { Failure::Kind::tooLarge, QStringLiteral("larger than %1 bytes").arg(maxBytes) };
    };
    // A regular file's size is known: one already too large is not read at all.
    if (file.size() > maxBytes)
        return overBound();
    // In pieces, so a small file never costs the whole allowance in memory.
    constexpr qint64 Piece = 64 * 1024;
    QByteArray contents;
    for (;;) {
        const qint64 wanted = qMin(Piece, maxBytes + 1 - contents.size());
        const QByteArray piece = file.read(wanted);
        if (piece.isEmpty()) {
            if (file.error() != QFileDevice::NoError)
                return Failure { Failure::Kind::unreadable, file.errorString() };
            return contents;
        }
        contents += piece;
        if (contents.size() > maxBytes)
            return Failure { Failure::Kind::tooLarge, QStringLiteral("larger than %1 bytes").arg(maxBytes) };
    }
}

Result<QByteArray, Failure> read(const QString& path, qint64 maxBytes)
{
    QFile file;
    if (auto opened = open(file, path); !opened)
        return opened.error();
    return readUpTo(file, maxBytes);
}

} // namespace RegularFile
