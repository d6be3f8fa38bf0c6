#include "ResidentMemory.h"

#include <QByteArray>
#include <QFile>

ResidentMemory ResidentMemory::ofThisProcess()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return {};
    ResidentMemory memory;
    for (const QByteArray& line : status.readAll().split('\n')) {
        const qint64 kib = line.mid(line.indexOf(':') + 1).trimmed().split(' ').value(0).toLongLong();
        if (line.startsWith("VmRSS:"))
            memory.now = kib;
        else if (line.startsWith("VmHWM:"))
            memory.peak = kib;
    }
    return memory;
}

bool ResidentMemory::resetPeak()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    return clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1;
}
