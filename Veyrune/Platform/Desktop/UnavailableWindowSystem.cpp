#include "UnavailableWindowSystem.h"

#include "Veyrune/Platform/Foundation/Log.h"

#include <QCoreApplication>

UnavailableWindowSystem::UnavailableWindowSystem(QString reason)
    : m_reason(std::move(reason))
{ }

bool UnavailableWindowSystem::setFrame(quint64, const QRect&)
{
    if (!m_told)
        Log::line(QStringLiteral("[WindowControl]"), Log::Marker::Nothing,
            QStringLiteral("Other windows stay where they are: window control is not available on %1")
                .arg(m_reason));
    m_told = true;
    return false;
}

qint64 UnavailableWindowSystem::ownPid() const
{
    return QCoreApplication::applicationPid();
}
