#include "Support/Gallery.h"
#include "Support/UiEnvironment.h"

#include "Veyrune/Account/State/AdminModeManager.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Preferences/AdminPreferencesView.h"

#include <QVBoxLayout>

namespace {

// The admin page as the gear menu and the preferences show it, admin mode
// off; like every preferences page, pictured after a switch of scheme.
class AdminStage : public QWidget
{
public:
    explicit AdminStage(UiEnvironment& ui)
        : admin(client, ui.defaults())
    {
        admin.setAdminModeEnabled(false);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new AdminPreferencesView(admin, this));
    }

    BackendClient client { QUrl(QStringLiteral("http://127.0.0.1:9")), QString() };
    AdminModeManager admin;
};

const GalleryRegistration adminPage { { .name = QStringLiteral("preferences-admin"),
    .size = QSize(640, 560),
    .build = [](UiEnvironment& ui) -> std::unique_ptr<QWidget> { return std::make_unique<AdminStage>(ui); },
    .switchesSchemeWhileShown = true } };

} // namespace
