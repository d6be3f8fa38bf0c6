#include "Log.h"

#include <QMutex>
#include <QtGlobal>

#include <cstdio>

namespace {

Log::Sink& sink()
{
    static Log::Sink instance;
    return instance;
}

bool& discarding()
{
    static bool instance = false;
    return instance;
}

Log::Detail& sinkDetail()
{
    static Log::Detail instance = Log::Detail::Debug;
    return instance;
}

// Rows decoded on worker threads may log: a sink a test sets keeps its lines
// in a plain list, and lines on stdout must not interleave.
QMutex& writing()
{
    static QMutex instance;
    return instance;
}

} // namespace

namespace Log {

void write(const QString& text)
{
    if (discarding())
        return;
    const QMutexLocker locked(&writing());
    if (sink()) {
        sink()(text);
        return;
    }
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void writeDebug(const QString& text)
{
    if (isDebugEnabled())
        write(text);
}

void line(QStringView tag, QStringView marker, const QString& message)
{
    if (discarding())
        return;
    QString text = tag.toString();
    if (!marker.isEmpty()) {
        text += u' ';
        text += marker;
    }
    if (!message.isEmpty()) {
        text += u' ';
        text += message;
    }
    write(text);
}

void debug(QStringView tag, QStringView marker, const QString& message)
{
    if (isDebugEnabled())
        line(tag, marker, message);
}

bool isDebugEnabled()
{
    static const bool asked = qEnvironmentVariableIntValue("VEYRUNE_LOG_DEBUG") == 1;
    return !discarding() && (asked || (sink() && sinkDetail() == Detail::Debug));
}

void setSink(Sink newSink, Detail detail)
{
    const QMutexLocker locked(&writing());
    sink() = std::move(newSink);
    sinkDetail() = detail;
    discarding() = false;
}

void discard()
{
    const QMutexLocker locked(&writing());
    sink() = {};
    discarding() = true;
}

bool isEnabled()
{
    return !discarding();
}

} // namespace Log
