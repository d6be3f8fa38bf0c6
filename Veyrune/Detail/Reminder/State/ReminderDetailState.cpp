#include "ReminderDetailState.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/Models/ItemFamily.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Sync/Domains/ReminderArming.h"

namespace {

using Reminders = ItemFamily<ItemKind::reminder>;

LocalReminder* reminderOf(DetailItem& item)
{
    auto* face = dynamic_cast<DetailItemOf<LocalReminder>*>(&item);
    return face ? &face->item() : nullptr;
}

} // namespace

ReminderDetailState::ReminderDetailState(AppEnvironment& env, QUuid reminderId, QObject* parent)
    : ItemDetailState(
        env, ItemKind::reminder, reminderId, partsOf<Reminders>(env, reminderId, nullptr), parent)
    , m_due(*this)
    , m_location(
          *this,
          [](DetailItem& item) {
              LocalReminder* reminder = reminderOf(item);
              return reminder ? reminder->location() : std::nullopt;
          },
          [](DetailItem& item, const std::optional<QString>& location) {
              if (LocalReminder* reminder = reminderOf(item))
                  reminder->setLocation(location);
          })
{
    // The reminder's editor reads its count as every N periods, so a rule
    // written from it says so, also where a typed sentence stored "3 times
    // per week": kept, the rule would repeat otherwise than the card shows.
    repeats().setWrittenMode(QStringLiteral("every"));
    // A reminder names its period as its editor does ("daily" … "yearly").
    repeats().setWrittenPeriodWord(RepeatRule::PeriodWord::Frequency);
    // Another device may leave a rule's fields filled with repeats off; the
    // card then starts from the plain rule rather than from one not in force.
    repeats().setLoadsOnlyARuleInForce(true);
    load();
}

ReminderDetailState::~ReminderDetailState() = default;

LocalReminder* ReminderDetailState::reminder()
{
    DetailItem* face = item();
    return face ? reminderOf(*face) : nullptr;
}

void ReminderDetailState::deleteReminder()
{
    LocalReminder* shown = reminder();
    if (!shown)
        return;
    // The change time stays: the deletion travels by its own time.
    const bool deleted = store([&] {
        shown->setDeletedAt(Clock::now());
        shown->setPending(true);
    });
    if (deleted)
        env().reminders.withdrawReminder(ItemKind::reminder, itemId());
}
