#include "SmallDisk.h"

#include <QFile>

#include <sys/mount.h>

namespace {

// Room for a store of the whole schema and its journal beside it, little
// enough to fill at once.
constexpr const char* Size = "size=8m";

QString fillerName()
{
    return QStringLiteral("filler");
}

} // namespace

SmallDisk::SmallDisk()
{
    m_mounted = ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", 0, Size) == 0;
}

SmallDisk::~SmallDisk()
{
    if (m_mounted)
        ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
}

void SmallDisk::fill()
{
    QFile filler(filePath(fillerName()));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return;
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size()) { }
    while (filler.write(block.left(1)) == 1) { }
}

void SmallDisk::empty()
{
    QFile::remove(filePath(fillerName()));
}

bool SmallDisk::makeReadOnly()
{
    return ::mount(
               nullptr, QFile::encodeName(m_dir.path()).constData(), nullptr, MS_REMOUNT | MS_RDONLY, Size)
        == 0;
}

bool SmallDisk::makeWritable()
{
    return ::mount(nullptr, QFile::encodeName(m_dir.path()).constData(), nullptr, MS_REMOUNT, Size) == 0;
}
