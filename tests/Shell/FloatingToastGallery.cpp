#include "Support/Gallery.h"
#include "Support/UiEnvironment.h"

#include "Veyrune/Platform/Notifications/NotificationPreferences.h"
#include "Veyrune/Shell/ToastPanel.h"

#include <QVBoxLayout>

// The floating toast with its buttons, in its default colours and in a light
// pair a user picked, taken off its own window onto the stage.
namespace {

class ShownToast : public QWidget
{
public:
    ShownToast(UiEnvironment& ui, const Toast& toast)
        : toasts(ui.defaults(), ui.notifications())
    {
        Toast kept = toast;
        kept.persistent = true;
        toasts.show(kept);
        QWidget* panel = toasts.panel();
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(panel);
        panel->show();
    }

    ToastPanel toasts;
};

Toast goalReminder()
{
    return { Toast::Kind::reminder, QStringLiteral("Marathon"), QStringLiteral("Time to run 5 km"),
        QUuid::createUuid(), std::nullopt, std::nullopt };
}

Toast noteToast()
{
    return { Toast::Kind::note, QStringLiteral("New Note"), QStringLiteral("Ada left a note on Marathon"),
        std::nullopt, QStringLiteral("Goal"), QUuid::createUuid() };
}

const GalleryRegistration goal { { QStringLiteral("floating-toast-goal-reminder"), QSize(),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        return std::make_unique<ShownToast>(ui, goalReminder());
    } } };

const GalleryRegistration note { { QStringLiteral("floating-toast-note"), QSize(),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        return std::make_unique<ShownToast>(ui, noteToast());
    } } };

const GalleryRegistration lightNote { { QStringLiteral("floating-toast-note-light-colours"), QSize(),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        ui.defaults().set(NotificationPreferences::ToastBackgroundColorKey, QStringLiteral("#F2F2F7"));
        ui.defaults().set(NotificationPreferences::ToastTextColorKey, QStringLiteral("#1C1C1E"));
        return std::make_unique<ShownToast>(ui, noteToast());
    } } };

} // namespace
