#include "AppearanceState.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Sync/SyncService.h"
#include "Veyrune/Theme/State/BackgroundImageService.h"
#include "Veyrune/Theme/State/ColorNames.h"
#include "Veyrune/Theme/State/PictureFile.h"

#include <QPointer>

namespace {

using Write = ThemeManager::Write;

struct PanelColumns
{
    const char* colors;
    const char* image;
    const char* opacity;
};

constexpr PanelColumns Columns[] = {
    { "sidebar_background_colors", "sidebar_background_image_url", "sidebar_background_image_opacity" },
    { "detail_pane_background_colors", "detail_pane_background_image_url",
        "detail_pane_background_image_opacity" },
    { "calendar_left_panel_background_colors", "calendar_left_panel_background_image_url",
        "calendar_left_panel_background_image_opacity" },
    { "calendar_right_panel_background_colors", "calendar_right_panel_background_image_url",
        "calendar_right_panel_background_image_opacity" },
};

// The row's fields of one panel, in the order of Columns.
struct PanelFields
{
    std::optional<QString>& colors;
    std::optional<QString>& image;
    std::optional<double>& opacity;
};

PanelFields fieldsOf(UserRow& row, BackgroundImagePanel panel)
{
    switch (panel) {
    case BackgroundImagePanel::Sidebar:
        return { row.sidebarBackgroundColors, row.sidebarBackgroundImageUrl,
            row.sidebarBackgroundImageOpacity };
    case BackgroundImagePanel::DetailPane:
        return { row.detailPaneBackgroundColors, row.detailPaneBackgroundImageUrl,
            row.detailPaneBackgroundImageOpacity };
    case BackgroundImagePanel::CalendarLeftPanel:
        return { row.calendarLeftPanelBackgroundColors, row.calendarLeftPanelBackgroundImageUrl,
            row.calendarLeftPanelBackgroundImageOpacity };
    case BackgroundImagePanel::CalendarRightPanel:
        break;
    }
    return { row.calendarRightPanelBackgroundColors, row.calendarRightPanelBackgroundImageUrl,
        row.calendarRightPanelBackgroundImageOpacity };
}

} // namespace

AppearanceState::AppearanceState(AppEnvironment& env, QObject* parent)
    : QObject(parent)
    , m_env(env)
    , m_saves(
          [&sync = env.sync](UserUpdatePayload payload) -> QCoro::Task<bool> {
              const BackendResult<UserRow> answered = co_await sync.people().updateUserRow(payload);
              co_return answered.ok();
          },
          this)
{
    loadBackgroundState();
}

QString AppearanceState::theme() const
{
    return m_env.defaults.string(ThemeKey, QStringLiteral("system"));
}

void AppearanceState::setTheme(const QString& value)
{
    m_env.defaults.set(ThemeKey, value);
}

bool AppearanceState::setting(const QString& key) const
{
    return m_env.defaults.boolean(key, true);
}

void AppearanceState::setSetting(const QString& key, bool on)
{
    m_env.defaults.set(key, on);
}

void AppearanceState::expandSection(const QString& id)
{
    m_expanded = id;
    Q_EMIT changed();
}

void AppearanceState::collapseSection(const QString& id)
{
    if (m_expanded == id)
        m_expanded.reset();
    Q_EMIT changed();
}

QList<QColor> AppearanceState::glowColors() const
{
    return m_env.theme.textEditorGlowColors();
}

void AppearanceState::storeGlowColors(const QList<QColor>& colors)
{
    m_env.theme.setTextEditorGlowColors(colors, Write::PublishAndStore);
    Q_EMIT changed();
}

void AppearanceState::addGlowColor(const QColor& color)
{
    m_newGlowColor = color;
    QList<QColor> colors = glowColors();
    colors.append(color);
    storeGlowColors(colors);
}

void AppearanceState::removeGlowColor(int index)
{
    QList<QColor> colors = glowColors();
    if (colors.size() < 2 || index < 0 || index >= colors.size())
        return;
    colors.removeAt(index);
    storeGlowColors(colors);
}

void AppearanceState::moveGlowColor(int from, int to)
{
    QList<QColor> colors = glowColors();
    if (SwatchMoves::move(colors, from, to))
        storeGlowColors(colors);
}

double AppearanceState::focusBackgroundOpacity() const
{
    return m_env.theme.focusBackgroundOpacity();
}

void AppearanceState::setFocusBackgroundOpacity(double opacity)
{
    m_env.theme.setFocusBackgroundOpacity(opacity, Write::PublishAndStore);
    Q_EMIT changed();
}

double AppearanceState::glowOpacity() const
{
    return m_env.theme.glowOpacity();
}

void AppearanceState::setGlowOpacity(double opacity)
{
    m_env.theme.setGlowOpacity(opacity, Write::PublishAndStore);
    Q_EMIT changed();
}

void AppearanceState::loadBackgroundState()
{
    for (const Panel panel : BackgroundImagePanels::all())
        edit(panel) = m_env.theme.panelBackground(panel);
    Q_EMIT changed();
}

bool AppearanceState::hasImage(const PanelBackground& background)
{
    return background.imageURL && !background.imageURL->isEmpty();
}

void AppearanceState::commitColors(Panel panel, QList<ColorWithOpacity> colors)
{
    edit(panel).colors = colors;
    m_env.theme.setPanelBackgroundColors(panel, colors, Write::PublishAndStore);
    Q_EMIT changed();
    saveProfilePreferences();
}

void AppearanceState::addColor(Panel panel, const QColor& color, double opacity)
{
    if (!color.isValid())
        return;
    QList<ColorWithOpacity> colors = this->panel(panel).colors;
    colors.append(ColorWithOpacity { ColorNames::storageText(color), opacity });
    commitColors(panel, colors);
}

void AppearanceState::addNewBackgroundColor(Panel panel)
{
    addColor(panel, m_newBackgroundColor, m_newBackgroundOpacity);
    m_newBackgroundOpacity = 0.5;
}

void AppearanceState::removeColor(Panel panel, int index)
{
    QList<ColorWithOpacity> colors = this->panel(panel).colors;
    if (index < 0 || index >= colors.size())
        return;
    colors.removeAt(index);
    commitColors(panel, colors);
}

void AppearanceState::moveColor(Panel panel, int from, int to)
{
    QList<ColorWithOpacity> colors = this->panel(panel).colors;
    if (SwatchMoves::move(colors, from, to))
        commitColors(panel, colors);
}

void AppearanceState::setColorOpacity(Panel panel, int index, double opacity)
{
    QList<ColorWithOpacity> colors = this->panel(panel).colors;
    if (index < 0 || index >= colors.size())
        return;
    colors[index].opacity = opacity;
    commitColors(panel, colors);
}

void AppearanceState::removeImage(Panel panel)
{
    // The removal is the user's last word: an upload still running for this
    // panel finds its generation gone and does not put its picture back.
    ++m_imageGeneration[std::size_t(panel)];
    edit(panel).imageURL.reset();
    m_env.theme.setPanelBackgroundImageURL(panel, std::nullopt);
    Q_EMIT changed();
    saveProfilePreferences();
}

void AppearanceState::setImageOpacity(Panel panel, double opacity)
{
    edit(panel).imageOpacity = opacity;
    m_env.theme.setPanelBackgroundImageOpacity(panel, opacity, Write::PublishAndStore);
    Q_EMIT changed();
    saveProfilePreferences();
}

QCoro::Task<void> AppearanceState::uploadImage(Panel panel, QString path)
{
    QPointer<AppearanceState> self(this);
    AppEnvironment& env = m_env;
    const std::size_t slot = std::size_t(panel);
    const quint64 generation = m_imageGeneration[slot];
    m_uploading[slot] = true;
    Q_EMIT changed();
    const auto finish = [&] {
        if (!self)
            return;
        m_uploading[slot] = false;
        Q_EMIT changed();
    };
    const Result<QImage> image = co_await PictureFile::read(path);
    if (!self)
        co_return;
    const std::optional<User> user = env.backend.auth().currentUser();
    if (!image || image->isNull() || !user)
        co_return finish();
    BackgroundImageService service(env.backend.storage());
    const Result<QString> stored = co_await service.uploadBackgroundImage(*image, user->id, panel);
    if (!self)
        co_return;
    if (!stored || m_imageGeneration[slot] != generation)
        co_return finish();
    edit(panel).imageURL = *stored;
    env.theme.setPanelBackgroundImageURL(panel, *stored);
    saveProfilePreferences();
    finish();
}

void AppearanceState::dropOn(int list, int index)
{
    const std::optional<SwatchDrag::Move> move = m_drag.drop(list, index);
    if (!move)
        return;
    if (list == SwatchDrag::GlowList)
        moveGlowColor(move->from, move->to);
    else
        moveColor(Panel(list), move->from, move->to);
}

UserUpdatePayload AppearanceState::backgroundPayload(const QUuid& user) const
{
    UserUpdatePayload payload { .id = user };
    for (const Panel panel : BackgroundImagePanels::all()) {
        const PanelBackground& background = this->panel(panel);
        const PanelColumns& columns = Columns[std::size_t(panel)];
        PanelFields fields = fieldsOf(payload.values, panel);
        fields.colors = ThemeManager::encodeColors(background.colors);
        // A removed picture goes as null, so the server forgets it too.
        if (hasImage(background))
            fields.image = background.imageURL;
        fields.opacity = background.imageOpacity;
        payload.columns << QString::fromLatin1(columns.colors) << QString::fromLatin1(columns.image)
                        << QString::fromLatin1(columns.opacity);
    }
    return payload;
}

void AppearanceState::saveProfilePreferences()
{
    const std::optional<User> user = m_env.backend.auth().currentUser();
    if (!user)
        return;
    m_saves.request(backgroundPayload(user->id));
}
