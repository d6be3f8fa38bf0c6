#include "ThemeManager.h"

#include "ColorNames.h"
#include "ImageCache.h"
#include "ThemeSettings.h"

#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

double secondsSince1970()
{
    return double(Clock::now().toMSecsSinceEpoch()) / 1000.0;
}

} // namespace

ThemeManager::ThemeManager(UserDefaults& defaults, ImageCache& cache, QObject* parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_cache(cache)
    , m_theme(VeyruneThemes::fromRawValue(
          defaults.string(ThemeSettings::SelectedTheme, ThemeSettings::DefaultTheme)))
    , m_inFocusEnabled(defaults.boolean(ThemeSettings::InFocusEnabled, ThemeSettings::DefaultInFocusEnabled))
    , m_textEditorGlowColor(ColorNames::colorFromName(
          defaults.string(ThemeSettings::TextEditorGlowColorName, ThemeSettings::DefaultGlowColorName)))
    , m_textEditorGlowColors(parseGlowColorNames(
          defaults.string(ThemeSettings::TextEditorGlowColorNames, ThemeSettings::DefaultGlowColorNames)))
    , m_focusBackgroundOpacity(defaults.number(
          ThemeSettings::FocusBackgroundOpacity, ThemeSettings::DefaultFocusBackgroundOpacity))
    , m_glowOpacity(defaults.number(ThemeSettings::GlowOpacity, ThemeSettings::DefaultGlowOpacity))
    , m_profilePictureRefreshID(QUuid::createUuid())
    , m_profilePictureTimestamp(secondsSince1970())
{
    for (BackgroundImagePanel panel : BackgroundImagePanels::all()) {
        const ThemeSettings::PanelKeys keys = ThemeSettings::panelKeys(panel);
        m_panels.insert(panel,
            PanelBackground { decodeColors(defaults.string(keys.colors, QString())),
                defaults.string(keys.imageURL),
                defaults.number(keys.imageOpacity, ThemeSettings::DefaultImageOpacity),
                QUuid::createUuid() });
    }
    const QString profilePicture = defaults.string(ThemeSettings::ProfilePictureURL, QString());
    if (!profilePicture.isEmpty())
        m_profilePictureURL = profilePicture;
}

void ThemeManager::store(const QString& key, const QVariant& value, Write write)
{
    if (write == Write::PublishAndStore)
        m_defaults.set(key, value);
}

void ThemeManager::setTheme(VeyruneTheme theme, Write write)
{
    store(ThemeSettings::SelectedTheme, VeyruneThemes::rawValue(theme), write);
    if (std::exchange(m_theme, theme) != theme)
        Q_EMIT themeChanged(theme);
}

void ThemeManager::setInFocusEnabled(bool enabled, Write write)
{
    store(ThemeSettings::InFocusEnabled, enabled, write);
    m_inFocusEnabled = enabled;
    Q_EMIT focusEffectChanged();
}

void ThemeManager::setTextEditorGlowColor(const QColor& color, Write write)
{
    store(ThemeSettings::TextEditorGlowColorName, ColorNames::storageText(color), write);
    m_textEditorGlowColor = color;
    Q_EMIT focusEffectChanged();
}

void ThemeManager::setTextEditorGlowColors(const QList<QColor>& colors, Write write)
{
    store(ThemeSettings::TextEditorGlowColorNames, ColorNames::nameForColor(colors), write);
    m_textEditorGlowColors = colors;
    Q_EMIT focusEffectChanged();
}

void ThemeManager::setFocusBackgroundOpacity(double opacity, Write write)
{
    store(ThemeSettings::FocusBackgroundOpacity, opacity, write);
    m_focusBackgroundOpacity = opacity;
    Q_EMIT focusEffectChanged();
}

void ThemeManager::setGlowOpacity(double opacity, Write write)
{
    store(ThemeSettings::GlowOpacity, opacity, write);
    m_glowOpacity = opacity;
    Q_EMIT focusEffectChanged();
}

const ThemeManager::PanelBackground& ThemeManager::panelBackground(BackgroundImagePanel panel) const
{
    return *m_panels.constFind(panel);
}

void ThemeManager::setPanelBackgroundColors(
    BackgroundImagePanel panel, const QList<ColorWithOpacity>& colors, Write write)
{
    store(ThemeSettings::panelKeys(panel).colors, encodeColors(colors), write);
    m_panels[panel].colors = colors;
    Q_EMIT panelBackgroundChanged(panel);
}

void ThemeManager::setPanelBackgroundImageOpacity(BackgroundImagePanel panel, double opacity, Write write)
{
    store(ThemeSettings::panelKeys(panel).imageOpacity, opacity, write);
    m_panels[panel].imageOpacity = opacity;
    Q_EMIT panelBackgroundChanged(panel);
}

void ThemeManager::setPanelBackgroundImageURL(BackgroundImagePanel panel, const std::optional<QString>& path)
{
    PanelBackground& background = m_panels[panel];
    background.imageURL = path;
    m_defaults.set(ThemeSettings::panelKeys(panel).imageURL, path.value_or(QString()));
    background.refreshID = QUuid::createUuid();
    Q_EMIT panelBackgroundChanged(panel);
}

void ThemeManager::setProfilePictureURL(const std::optional<QString>& path)
{
    m_profilePictureURL = path;
    m_defaults.set(ThemeSettings::ProfilePictureURL, path.value_or(QString()));
    m_profilePictureRefreshID = QUuid::createUuid();
    m_profilePictureTimestamp = secondsSince1970();
    m_cache.clear();
    Q_EMIT profilePictureChanged();
}

void ThemeManager::setProfilePictureImage(const QImage& image)
{
    m_profilePictureImage = image;
    Q_EMIT profilePictureChanged();
}

void ThemeManager::setDescriptionFocused(bool focused)
{
    if (std::exchange(m_descriptionFocused, focused) != focused)
        Q_EMIT descriptionFocusedChanged(focused);
}

QList<QColor> ThemeManager::parseGlowColorNames(const QString& text)
{
    const QList<ColorNames::NamedColor> table = ColorNames::namedColors();
    QList<QColor> colors;
    for (const QString& piece : text.split(u',', Qt::SkipEmptyParts)) {
        const QString name = piece.trimmed();
        // A colour picked outside the table is kept as its "#" and hexadecimal digits.
        if (name.startsWith(u'#')) {
            if (const std::optional<QColor> picked = ColorNames::colorFromHex(name))
                colors.append(*picked);
            continue;
        }
        for (const ColorNames::NamedColor& entry : table) {
            if (entry.name == name) {
                colors.append(entry.color);
                break;
            }
        }
    }
    return colors;
}

QList<ColorWithOpacity> ThemeManager::decodeColors(const QString& text)
{
    if (text.isEmpty())
        return {};
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (!document.isArray())
        return {};
    QList<ColorWithOpacity> colors;
    for (const QJsonValue& element : document.array()) {
        const QJsonValue name = element.toObject().value(QLatin1String("colorName"));
        const QJsonValue opacity = element.toObject().value(QLatin1String("opacity"));
        // One element that does not decode spoils the list.
        if (!name.isString() || !opacity.isDouble())
            return {};
        colors.append({ name.toString(), opacity.toDouble() });
    }
    return colors;
}

QString ThemeManager::encodeColors(const QList<ColorWithOpacity>& colors)
{
    QJsonArray array;
    for (const ColorWithOpacity& color : colors)
        array.append(QJsonObject {
            { QStringLiteral("colorName"), color.colorName }, { QStringLiteral("opacity"), color.opacity } });
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}
