#include "VeyruneTheme.h"

#include "ColorNames.h"

#include <QPalette>

namespace VeyruneThemes {

QList<VeyruneTheme> all()
{
    return { VeyruneTheme::Classic, VeyruneTheme::Dark, VeyruneTheme::Ocean, VeyruneTheme::Forest };
}

QString rawValue(VeyruneTheme theme)
{
    switch (theme) {
    case VeyruneTheme::Classic:
        return QStringLiteral("classic");
    case VeyruneTheme::Dark:
        return QStringLiteral("dark");
    case VeyruneTheme::Ocean:
        return QStringLiteral("ocean");
    case VeyruneTheme::Forest:
        return QStringLiteral("forest");
    }
    return QStringLiteral("classic");
}

VeyruneTheme fromRawValue(const QString& raw)
{
    for (VeyruneTheme theme : all()) {
        if (rawValue(theme) == raw)
            return theme;
    }
    return VeyruneTheme::Classic;
}

QColor accentColor(VeyruneTheme theme, const QPalette& palette)
{
    switch (theme) {
    case VeyruneTheme::Dark:
        return ColorNames::colorFromName(QStringLiteral("purple"));
    case VeyruneTheme::Ocean:
        return ColorNames::colorFromName(QStringLiteral("teal"));
    case VeyruneTheme::Forest:
        return ColorNames::colorFromName(QStringLiteral("green"));
    case VeyruneTheme::Classic:
        break;
    }
    return palette.color(QPalette::Highlight);
}

QColor backgroundColor(VeyruneTheme theme, const QPalette& palette)
{
    switch (theme) {
    case VeyruneTheme::Classic:
        return palette.color(QPalette::Window);
    case VeyruneTheme::Dark:
        return Qt::black;
    case VeyruneTheme::Ocean:
    case VeyruneTheme::Forest:
        break;
    }
    return palette.color(QPalette::Base);
}

QColor surfaceColor(VeyruneTheme theme, const QPalette& palette)
{
    return theme == VeyruneTheme::Dark ? QColor(Qt::black) : palette.color(QPalette::Base);
}

} // namespace VeyruneThemes
