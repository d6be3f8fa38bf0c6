#include "Support/Gallery.h"
#include "Support/StoreFile.h"
#include "Support/UiEnvironment.h"
#include "Support/WidgetDriver.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/App/RootGate.h"
#include "Veyrune/App/StoreWrite.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Platform/Persistence/ModelContainer.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Shell/InAppToastView.h"

// The window's toast telling that an action's change could not be saved, as
// an action with no place of its own for the message tells it.
namespace {

class ToastStage : public QWidget
{
public:
    explicit ToastStage(UiEnvironment& ui)
        : gate({ ui.context(), ui.syncing(), ui.defaults(), ui.backend(), ui.notifications(), ui.registry() })
    {
        setMinimumSize(640, 300);
        new InAppToastView(gate, ui.defaults(), this);
    }

    RootGate gate;
};

const GalleryRegistration saveFailedToast { { QStringLiteral("in-app-toast-save-failed"), QSize(640, 300),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        auto stage = std::make_unique<ToastStage>(ui);
        RefusedSaves refused(ui.container().path());
        const Written written
            = StoreWrite(ui.env(), QStringLiteral("[Gallery]"), AfterSave::Sync).writeAndTell([&ui] {
                  ui.context().create<LocalGoal>(
                      QUuid::createUuid(), QStringLiteral("Run a marathon"), std::nullopt);
              });
        if (!written.isFailed())
            return nullptr;
        Ui::settle();
        return stage;
    } } };

} // namespace
