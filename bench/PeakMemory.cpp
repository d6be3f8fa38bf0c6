#include "PeakMemory.h"

#include <QByteArray>
#include <QFile>

#include <malloc.h>

namespace PeakMemory {

namespace {

// A "VmHWM:"-style line of the process's status, in MiB.
double statusMiB(const QByteArray& field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

} // namespace

double residentMiB()
{
    return statusMiB("VmHWM:");
}

double currentMiB()
{
    return statusMiB("VmRSS:");
}

void reset()
{
    malloc_trim(0);
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

} // namespace PeakMemory
