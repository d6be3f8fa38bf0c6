#include "SpecialFiles.h"

#include <QFile>

#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace SpecialFiles {

namespace {

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

bool pipe(const QString& path)
{
    return ::mkfifo(native(path).constData(), 0600) == 0;
}

bool linkTo(const QString& target, const QString& path)
{
    return ::symlink(native(target).constData(), native(path).constData()) == 0;
}

bool linkToPipe(const QString& path)
{
    return pipe(path + QStringLiteral(".pipe")) && linkTo(path + QStringLiteral(".pipe"), path);
}

bool linkToZero(const QString& path)
{
    return linkTo(QStringLiteral("/dev/zero"), path);
}

bool socketFile(const QString& path)
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray name = native(path);
    if (size_t(name.size()) >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (descriptor < 0)
        return false;
    // Closed at once: the socket file stays, and nothing listens behind it.
    const bool bound = ::bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(descriptor);
    return bound;
}

} // namespace

const QList<Kind>& all()
{
    static const QList<Kind> kinds {
        { "named pipe", pipe },
        { "link to a named pipe", linkToPipe },
        { "link to /dev/zero", linkToZero },
        { "socket", socketFile },
    };
    return kinds;
}

} // namespace SpecialFiles
