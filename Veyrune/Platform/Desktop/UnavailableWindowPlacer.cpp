#include "UnavailableWindowPlacer.h"

#include "Veyrune/Platform/Foundation/Log.h"

UnavailableWindowPlacer::UnavailableWindowPlacer(QString reason)
    : m_reason(std::move(reason))
{ }

WindowPlacer::Outcome UnavailableWindowPlacer::placeFirstWindow(const Owner& owner, const QRect&)
{
    Log::line(QStringLiteral("[WindowPlacement]"), Log::Marker::Nothing,
        QStringLiteral("%1 stays where it opens: window placement is not available on %2")
            .arg(owner.name, m_reason));
    return Outcome::Unavailable;
}
