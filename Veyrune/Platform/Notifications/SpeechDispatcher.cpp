#include "SpeechDispatcher.h"

#include "Veyrune/Platform/Foundation/Log.h"

#include <QProcess>
#include <QStandardPaths>

SpeechDispatcher::SpeechDispatcher()
    : SpeechDispatcher(QStandardPaths::findExecutable(QStringLiteral("spd-say")))
{ }

SpeechDispatcher::SpeechDispatcher(QString program)
    : m_program(std::move(program))
{ }

bool SpeechDispatcher::isAvailable() const
{
    return !m_program.isEmpty();
}

bool SpeechDispatcher::speak(const QString& text)
{
    if (!isAvailable() || text.trimmed().isEmpty())
        return false;
    if (QProcess::startDetached(m_program, { QStringLiteral("--"), text }))
        return true;
    Log::write(QStringLiteral("[Speech][ERROR] Could not start ") + m_program);
    return false;
}
