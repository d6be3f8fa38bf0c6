#include "Support/Gallery.h"
#include "Support/UiEnvironment.h"

#include "Veyrune/Account/State/AdminModeManager.h"
#include "Veyrune/Holidays/State/HolidayPreferencesManager.h"
#include "Veyrune/Models/HabitUnavailableBlock.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Preferences/Appearance/ColorOpacityPopover.h"
#include "Veyrune/Preferences/PreferencesWindow.h"
#include "Veyrune/Preferences/State/CalendarPermissionManager.h"
#include "Veyrune/Preferences/State/CalendarSyncService.h"
#include "Veyrune/Preferences/State/PreferencesRouting.h"
#include "Veyrune/Shell/PreferencesParts.h"
#include "Veyrune/Theme/AccordionSection.h"
#include "Veyrune/Theme/State/ThemeManager.h"

#include <QHBoxLayout>
#include <QImage>
#include <QVBoxLayout>

namespace {

// The preferences window with the program's own pages on one tab; the
// administrator status answers no. The theme is picked here, so every page is
// pictured after a switch of scheme while it is shown.
class PreferencesStage : public QWidget
{
public:
    PreferencesStage(UiEnvironment& ui, const QString& tab)
        : admin(client, ui.defaults())
        , holidays(ui.defaults())
        , pages(preferencesPages(admin, holidays))
    {
        ui.defaults().set(PreferencesRouting::SelectedTabKey, tab);
        ui.defaults().set(QStringLiteral("profile.displayName"), QStringLiteral("Ada Lovelace"));
        ui.signInOffline(QUuid::createUuid());
        auto* window = new PreferencesWindow(&ui.env(), pages, admin, ui.defaults(), this);
        window->setWindowFlags(Qt::Widget);
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(window);
    }

    BackendClient client { QUrl(QStringLiteral("http://127.0.0.1:9")), QString() };
    AdminModeManager admin;
    HolidayPreferencesManager holidays;
    PreferencesPages pages;
};

// The window at `size`, made by `build` once it has stored what its tab shows.
GalleryEntry tabEntry(
    const char* name, QSize size, std::function<std::unique_ptr<QWidget>(UiEnvironment&)> build)
{
    return { .name = QString::fromLatin1(name),
        .size = size,
        .build = std::move(build),
        .switchesSchemeWhileShown = true };
}

GalleryEntry page(const char* name, const char* tab)
{
    return tabEntry(name, QSize(920, 720), [tab](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        return std::make_unique<PreferencesStage>(ui, QString::fromLatin1(tab));
    });
}

const GalleryRegistration account { page("preferences-account", "Account") };
const GalleryRegistration about { page("preferences-about", "About") };
const GalleryRegistration ai { page("preferences-ai", "Veyrune AI") };
const GalleryRegistration updates { page("preferences-updates", "Updates") };
const GalleryRegistration connections { page("preferences-connections", "Connections") };
const GalleryRegistration teams { page("preferences-teams", "Teams") };
const GalleryRegistration notifications { page("preferences-notifications", "Notifications") };
const GalleryRegistration timers { page("preferences-timers", "Timers") };
const GalleryRegistration support { page("preferences-support", "Support") };
const GalleryRegistration featureRequest { page("preferences-feature-request", "Request a Feature") };

// Calendar with sync and two-way sync on, over the test run's calendar folder.
const GalleryRegistration calendar { tabEntry(
    "preferences-calendar", QSize(920, 1750), [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        CalendarPermissionManager::shared().requestAccess();
        ui.defaults().set(CalendarSyncService::EnabledKey, true);
        ui.defaults().set(CalendarSyncService::TwoWayKey, true);
        return std::make_unique<PreferencesStage>(ui, QStringLiteral("Calendar"));
    }) };

// Scheduling with two blocks, on the 12-hour clock and on the 24-hour one.
GalleryEntry scheduling(const char* name, bool twentyFourHour)
{
    return tabEntry(name, QSize(920, 1180), [twentyFourHour](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        HabitUnavailableBlock lunch;
        lunch.label = QStringLiteral("Lunch");
        lunch.startTime = QStringLiteral("12:00");
        lunch.endTime = QStringLiteral("13:00");
        lunch.days = { 1, 2, 3, 4, 5 };
        HabitUnavailableBlock school;
        school.label = QStringLiteral("School run");
        school.startTime = QStringLiteral("15:15");
        school.endTime = QStringLiteral("16:00");
        school.days = { 1, 3 };
        ui.defaults().set(QStringLiteral("profile.unavailableBlocks"),
            HabitUnavailableBlock::encodeList({ lunch, school }));
        ui.defaults().set(QStringLiteral("profile.wakeTime"), QStringLiteral("06:45"));
        ui.defaults().set(QStringLiteral("profile.use24HourFormat"), twentyFourHour);
        return std::make_unique<PreferencesStage>(ui, QStringLiteral("Scheduling"));
    });
}

const GalleryRegistration scheduling12 { scheduling("scheduling-preferences", false) };
const GalleryRegistration scheduling24 { scheduling("scheduling-preferences-24-hour", true) };

// Appearance with a background group and a visibility section open, the
// sidebar carrying two colours and a picture.
const GalleryRegistration appearance { tabEntry(
    "preferences-appearance", QSize(920, 1500), [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        ui.theme().setPanelBackgroundColors(BackgroundImagePanel::Sidebar,
            { { QStringLiteral("teal"), 0.6 }, { QStringLiteral("#FF8800"), 0.3 } },
            ThemeManager::Write::PublishAndStore);
        ui.theme().setPanelBackgroundImageURL(
            BackgroundImagePanel::Sidebar, QStringLiteral("U/sidebar_background.jpg"));
        auto stage = std::make_unique<PreferencesStage>(ui, QStringLiteral("Appearance"));
        for (const char* name : { "cardViewBackgrounds", "visibility_goals" }) {
            if (auto* section = stage->findChild<AccordionSection*>(QString::fromLatin1(name))) {
                section->setExpanded(true);
                // The tab keeps which Visibility section is open; tell it as the header's press would.
                Q_EMIT section->expandedChanged(true);
            }
        }
        return stage;
    }) };

// The two small windows of a panel's colour row, side by side.
const GalleryRegistration colorPopovers { { QStringLiteral("preferences-background-color-popovers"),
    QSize(640, 320), [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        auto stage = std::make_unique<QWidget>();
        auto* row = new QHBoxLayout(stage.get());
        auto* add = new ColorOpacityPopover(ui.prompter, QColor(0x3A, 0x7B, 0xFF), 0.5, nullptr);
        auto* adjust
            = new ColorOpacityPopover(QStringLiteral("Teal"), QColor(0x30, 0xB0, 0xC7), 0.65, nullptr);
        for (ColorOpacityPopover* popover : { add, adjust }) {
            popover->setAttribute(Qt::WA_DeleteOnClose, false);
            popover->setParent(stage.get());
            popover->setWindowFlags(Qt::Widget);
            row->addWidget(popover, 0, Qt::AlignTop);
        }
        return stage;
    } } };

} // namespace
