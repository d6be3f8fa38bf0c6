#include "HabitFixture.h"

#include "Support/Gallery.h"
#include "Support/UiEnvironment.h"

#include "Veyrune/Detail/Habit/HabitDetail.h"
#include "Veyrune/Detail/Habit/HabitTrackingView.h"
#include "Veyrune/Detail/Habit/PauseSheet.h"
#include "Veyrune/Detail/Habit/State/HabitDetailState.h"
#include "Veyrune/Detail/Sections/Popover.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalHabitApp.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Theme/State/ThemeManager.h"

#include <QAbstractButton>

namespace {

const GalleryRegistration habitDetail { { QStringLiteral("habit-detail"), QSize(860, 2900),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        const QUuid user = QUuid::createUuid();
        ui.signInOffline(user);
        ui.theme().setInFocusEnabled(true, ThemeManager::Write::PublishOnly);
        LocalHabit* habit = HabitFixture::full(ui.context(), user);
        return std::make_unique<HabitDetail>(ui.env(), habit->localId());
    } } };

const GalleryRegistration startDate { { QStringLiteral("habit-start-date-popover"), QSize(),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        const QUuid user = QUuid::createUuid();
        ui.signInOffline(user);
        LocalHabit* habit = HabitFixture::full(ui.context(), user);
        HabitDetail screen(ui.env(), habit->localId());
        screen.findChild<QAbstractButton*>(QStringLiteral("startDateButton"))->click();
        std::unique_ptr<QWidget> shown(screen.findChild<Popover*>(QStringLiteral("Start Date")));
        shown->setParent(nullptr);
        shown->setWindowFlags(Qt::Widget);
        return shown;
    } } };

// The habit's roomier window layout choices, the chosen row's words tinted.
const GalleryRegistration windowLayout { { QStringLiteral("habit-window-layout-popover"), QSize(),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        const QUuid user = QUuid::createUuid();
        ui.signInOffline(user);
        LocalHabit* habit = HabitFixture::full(ui.context(), user);
        habit->habitApps().first()->setWindowLayout(QStringLiteral("fullScreen"));
        HabitDetail screen(ui.env(), habit->localId());
        screen.findChild<QAbstractButton*>(QStringLiteral("layoutButton"))->click();
        std::unique_ptr<QWidget> shown(screen.findChild<Popover*>(QStringLiteral("windowLayoutMenu")));
        shown->setParent(nullptr);
        shown->setWindowFlags(Qt::Widget);
        return shown;
    } } };

const GalleryRegistration pauseSheet { { QStringLiteral("habit-pause-sheet"), QSize(),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        return std::make_unique<PauseSheet>(ui.theme());
    } } };

// A reason written and a resume day chosen: the calendar open in the accent.
const GalleryRegistration pauseSheetFilled { { QStringLiteral("habit-pause-sheet-filled"), QSize(),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        auto sheet = std::make_unique<PauseSheet>(ui.theme());
        sheet->fill(QStringLiteral("Exams all week"), Clock::now().addDays(5));
        return sheet;
    } } };

// The sheet keeps its screen's state; the gallery owns both through the screen.
const GalleryRegistration habitTracking { { QStringLiteral("habit-tracking"), QSize(480, 760),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        const QUuid user = QUuid::createUuid();
        ui.signInOffline(user);
        LocalHabit* habit = HabitFixture::full(ui.context(), user);
        habit->setHabitTypeRaw(QStringLiteral("negative"));
        habit->setCurrentStreak(2);
        habit->setLongestStreak(3);
        habit->setTotalCompletions(9);
        auto* state = new HabitDetailState(ui.env(), habit->localId());
        auto view = std::make_unique<HabitTrackingView>(*state, ui.theme());
        state->setParent(view.get());
        return view;
    } } };

} // namespace
