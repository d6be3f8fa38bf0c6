#include "Log.h"

#include <QMutex>
#include <QtGlobal>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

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

// The areas' categories by name. A category keeps the name's address, so the
// names live in the map's keys, as long as the categories.
class Categories
{
public:
    const QLoggingCategory& of(const char* area)
    {
        const QMutexLocker locked(&m_lock);
        auto found = m_byArea.find(area);
        if (found == m_byArea.end()) {
            found = m_byArea.emplace(area, nullptr).first;
            // Info and above by default: the debug level waits for a rule.
            found->second = std::make_unique<QLoggingCategory>(found->first.c_str(), QtInfoMsg);
        }
        return *found->second;
    }

private:
    QMutex m_lock;
    std::map<std::string, std::unique_ptr<QLoggingCategory>, std::less<>> m_byArea;
};

Categories& categories()
{
    static Categories instance;
    return instance;
}

void put(const QString& text)
{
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

QString composed(QStringView tag, QStringView marker, const QString& message)
{
    QString text = tag.toString();
    if (!marker.isEmpty()) {
        text += u' ';
        text += marker;
    }
    if (!message.isEmpty()) {
        text += u' ';
        text += message;
    }
    return text;
}

bool isInfoEnabled(const char* area)
{
    return !discarding() && categories().of(area).isInfoEnabled();
}

} // namespace

namespace Log {

const QLoggingCategory& category(const char* area)
{
    return categories().of(area);
}

void write(const QString& text, const char* area)
{
    if (isInfoEnabled(area))
        put(text);
}

void writeDebug(const QString& text, const char* area)
{
    if (isDebugEnabled(area))
        put(text);
}

void line(QStringView tag, QStringView marker, const QString& message, const char* area)
{
    if (isInfoEnabled(area))
        put(composed(tag, marker, message));
}

void debug(QStringView tag, QStringView marker, const QString& message, const char* area)
{
    if (isDebugEnabled(area))
        put(composed(tag, marker, message));
}

bool isDebugEnabled(const char* area)
{
    static const bool asked = qEnvironmentVariableIntValue("VEYRUNE_LOG_DEBUG") == 1;
    if (discarding())
        return false;
    return asked || (sink() && sinkDetail() == Detail::Debug) || categories().of(area).isDebugEnabled();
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
