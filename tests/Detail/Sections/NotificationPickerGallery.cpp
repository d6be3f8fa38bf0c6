#include "Support/Gallery.h"
#include "Support/UiEnvironment.h"
#include "Support/UiTest.h"

#include "Veyrune/Detail/Sections/CustomTimingSheet.h"
#include "Veyrune/Detail/Sections/NotificationPickerSection.h"
#include "Veyrune/Detail/State/DetailState.h"
#include "Veyrune/Detail/State/NotificationMembers.h"
#include "Veyrune/Detail/State/NotificationPickerState.h"
#include "Veyrune/Models/HabitType.h"
#include "Veyrune/Models/ItemFamily.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

#include <QVBoxLayout>

namespace {

// A kind's item a day ahead with the signed-in user's reminder on, and the
// states the card binds to, kept as long as the picture's widget.
class PickerStage : public QWidget
{
public:
    template <ItemKind K>
    static std::unique_ptr<PickerStage> make(UiEnvironment& ui, NotificationTiming timing)
    {
        using Item = typename ItemFamily<K>::Item;
        ui.signInOffline(QUuid::createUuid());
        const QUuid id = QUuid::createUuid();
        const QString title = QStringLiteral("Quarterly review");
        Item* item = nullptr;
        if constexpr (K == ItemKind::event || K == ItemKind::appointment)
            item = ui.context().create<Item>(id, title, std::nullopt, std::nullopt, std::nullopt);
        else if constexpr (K == ItemKind::habit)
            item = ui.context().create<Item>(id, title, std::nullopt, HabitType::positive);
        else if constexpr (K == ItemKind::reminder)
            item = ui.context().create<Item>(id, title, UiTest::now().addDays(1), std::nullopt, std::nullopt);
        else
            item = ui.context().create<Item>(id, title, std::nullopt);
        if constexpr (K != ItemKind::reminder && K != ItemKind::habit) {
            item->setStartDate(UiTest::now().addDays(1));
            item->setTargetDate(UiTest::now().addDays(1));
        }
        std::ignore = ui.context().save();
        auto stage = std::unique_ptr<PickerStage>(new PickerStage);
        stage->state = std::make_unique<DetailState>(ui.env(), K, id, DetailState::lookupOf<Item>(K));
        stage->picker = std::make_unique<NotificationPickerState>(
            *stage->state, NotificationMembers::forItem(*stage->state));
        stage->picker->ensureRecord();
        stage->picker->setEnabled(true);
        if (timing == NotificationTiming::custom)
            stage->picker->setCustomLead({ 0, 1, 2, 30 });
        else
            stage->picker->setTiming(timing);
        stage->picker->setAlarm(true);
        auto* section = new NotificationPickerSection(
            SectionInfo { SectionKey(K, QStringLiteral("Notifications")), QStringLiteral("Notifications"),
                QStringLiteral("bell.fill") },
            *stage->picker, ui.theme(), stage.get());
        section->load();
        (new QVBoxLayout(stage.get()))->addWidget(section);
        return stage;
    }

    std::unique_ptr<DetailState> state;
    std::unique_ptr<NotificationPickerState> picker;
};

template <ItemKind K>
GalleryEntry pickerOf(const char* name, NotificationTiming timing)
{
    return { QStringLiteral("notification-picker-") + QString::fromLatin1(name), QSize(440, 0),
        [timing](
            UiEnvironment& ui) -> std::unique_ptr<QWidget> { return PickerStage::make<K>(ui, timing); } };
}

const GalleryRegistration goal { pickerOf<ItemKind::goal>("goal", NotificationTiming::oneHour) };
const GalleryRegistration habit { pickerOf<ItemKind::habit>("habit", NotificationTiming::tenMinutes) };
const GalleryRegistration task { pickerOf<ItemKind::task>("task", NotificationTiming::oneDay) };
const GalleryRegistration event { pickerOf<ItemKind::event>("event", NotificationTiming::custom) };
const GalleryRegistration appointment { pickerOf<ItemKind::appointment>(
    "appointment", NotificationTiming::thirtyMinutes) };
const GalleryRegistration reminder { pickerOf<ItemKind::reminder>("reminder", NotificationTiming::atTime) };

// The sheet over an event's custom counts, stepped to a week more, drawn
// in place on a stage that keeps the picker.
const GalleryRegistration sheet { { QStringLiteral("custom-timing-sheet"), QSize(),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        auto stage = std::make_unique<QWidget>();
        PickerStage* picker = PickerStage::make<ItemKind::event>(ui, NotificationTiming::custom).release();
        picker->setParent(stage.get());
        picker->hide();
        picker->picker->openSheet();
        picker->picker->step(CustomLead::Part::weeks, 1);
        auto* sheet = new CustomTimingSheet(*picker->picker, stage.get());
        sheet->setWindowFlags(Qt::Widget);
        (new QVBoxLayout(stage.get()))->addWidget(sheet);
        return stage;
    } } };

} // namespace
