#include "Support/Gallery.h"
#include "Support/UiEnvironment.h"

#include "Veyrune/Scheduling/Preferences/UnavailableBlockCard.h"

namespace {

// One block's card on its own, a weekday block with a title.
const GalleryRegistration card { { QStringLiteral("unavailable-block-card"), QSize(520, 0),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        HabitUnavailableBlock gym;
        gym.label = QStringLiteral("Gym");
        gym.startTime = QStringLiteral("18:30");
        gym.endTime = QStringLiteral("20:00");
        gym.days = { 2, 4 };
        auto card = std::make_unique<UnavailableBlockCard>(ui.theme());
        card->showBlock(gym);
        return card;
    } } };

} // namespace
