#include "Support/Gallery.h"
#include "Support/UiEnvironment.h"
#include "Support/WidgetDriver.h"

#include "Veyrune/Holidays/State/HolidayPreferencesManager.h"
#include "Veyrune/Platform/Calendar/MemoryCalendarStore.h"
#include "Veyrune/Platform/Calendar/VdirCalendarStore.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Preferences/CalendarSyncPreferencesView.h"
#include "Veyrune/Preferences/State/CalendarPermissionManager.h"
#include "Veyrune/Preferences/State/CalendarSyncService.h"
#include "Veyrune/Theme/DialogPrompter.h"

#include <QMessageBox>

#include <QProgressBar>
#include <QPushButton>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QVBoxLayout>

namespace {

constexpr int Events = 40;
constexpr int ReadBeforeHolding = 15;

// The Calendar tab while an import reads: its bar part way and Cancel beside
// it. The read is held after some events until the picture is taken.
class ImportingStage : public QWidget
{
public:
    explicit ImportingStage(UiEnvironment& ui)
        : holidays(ui.defaults())
    {
        auto store = std::make_unique<MemoryCalendarStore>();
        store->calendarList = { { QStringLiteral("home"), QStringLiteral("Veyrune") } };
        store->defaultOne = store->calendarList.first();
        for (int i = 0; i < Events; ++i) {
            CalendarEvent event;
            event.uid = QStringLiteral("lesson-%1@school").arg(i);
            event.title = QStringLiteral("Lesson %1").arg(i);
            event.start = Clock::now().addDays(i % 60);
            event.end = event.start.addSecs(3600);
            store->stored.append({ QStringLiteral("home"), event });
        }
        store->beforeRead = [this] {
            if (++read > ReadBeforeHolding)
                held.acquire();
        };
        permissions = std::make_unique<CalendarPermissionManager>(std::move(store));
        ui.defaults().set(CalendarSyncService::EnabledKey, true);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* view = new CalendarSyncPreferencesView(ui.env(), holidays, *permissions, this);
        layout->addWidget(view);
        view->findChild<QPushButton*>(QStringLiteral("importFromCalendar"))->click();
    }

    // The held read goes on, and ends, before its store does.
    ~ImportingStage() override
    {
        held.release(Events);
        QThreadPool::globalInstance()->waitForDone();
    }

private:
    HolidayPreferencesManager holidays;
    std::unique_ptr<CalendarPermissionManager> permissions;
    std::atomic<int> read { 0 };
    QSemaphore held;
};

const GalleryRegistration importing { { QStringLiteral("preferences-calendar-importing"), QSize(920, 1060),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> { return std::make_unique<ImportingStage>(ui); },
    [](const QWidget& shown) {
        const auto* bar = shown.findChild<QProgressBar*>(QStringLiteral("calendarSyncProgress"));
        return bar && bar->isVisible() && bar->value() == ReadBeforeHolding;
    } } };

// What an import says the second time it reads a file that holds older
// copies of its events: nothing new, two already in Veyrune, and the three
// older copies it merged, named, as the desktop's dialog shows it.
const GalleryRegistration importResult { { QStringLiteral("preferences-calendar-import-result"), QSize(),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        QTemporaryDir folder;
        ui.defaults().set(CalendarSyncService::EnabledKey, true);
        HolidayPreferencesManager holidays(ui.defaults());
        auto store = std::make_unique<VdirCalendarStore>(folder.filePath(QStringLiteral("calendars")));
        store->requestAccess();
        CalendarPermissionManager permissions(std::move(store));
        CalendarSyncPreferencesView view(ui.env(), holidays, permissions);
        const QString path = QStringLiteral(VEYRUNE_CALENDAR_FIXTURES "/edited-copy.ics");
        for (int run = 1; run <= 2; ++run) {
            ui.prompter.answerFile(path);
            ui.prompter.answerChoice(0);
            view.findChild<QPushButton*>(QStringLiteral("importCalendarFile"))->click();
            if (!Ui::waitUntil([&] { return ui.prompter.askedQuestions().size() == run; }))
                return nullptr;
        }
        std::unique_ptr<QWidget> box(
            DialogPrompter::questionBox(nullptr, ui.prompter.askedQuestions().last()));
        box->setWindowFlags(Qt::Widget);
        return box;
    } } };

} // namespace
