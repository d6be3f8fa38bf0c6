#include "CalendarSyncPreferencesView.h"

#include "PreferencesForm.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/Holidays/HolidayPreferencesSection.h"
#include "Veyrune/Platform/Desktop/WindowControl.h"
#include "Veyrune/Platform/Desktop/WindowSystem.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/DateStyle.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Preferences/State/CalendarPermissionManager.h"
#include "Veyrune/Preferences/State/CalendarTabState.h"
#include "Veyrune/Theme/BusyBar.h"
#include "Veyrune/Theme/Prompter.h"
#include "Veyrune/Theme/SegmentedChoice.h"
#include "Veyrune/Theme/State/ThemeColors.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextStyle.h"
#include "Veyrune/Theme/ToggleSwitch.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace {

const QString PositionKey = QStringLiteral("timeline.position");
const QString HeightKey = QStringLiteral("timeline.height");
const QString ScreenKey = QStringLiteral("timeline.screenIndex");
const QString AutoResizeKey = QStringLiteral("timeline.autoResize");

struct Choice
{
    const char* label;
    const char* value;
};

// A segmented picker over a text setting: its choices' labels, the chosen
// value's segment shown.
SegmentedChoice* picker(const QString& name, const QList<Choice>& choices, QWidget* parent)
{
    auto* segments = new SegmentedChoice(name, parent);
    segments->setObjectName(name);
    for (const Choice& choice : choices)
        segments->addChoice(QString::fromUtf8(choice.label), QString::fromLatin1(choice.value));
    return segments;
}

int indexOf(const QList<Choice>& choices, const QString& value)
{
    for (qsizetype i = 0; i < choices.size(); ++i) {
        if (value == QLatin1StringView(choices[i].value))
            return int(i);
    }
    return -1;
}

const QList<Choice> Dashboards { { "Card view", "card" }, { "Calendar view", "calendar" } };
const QList<Choice> CalendarViews { { "Day view", "day" }, { "Week view", "week" }, { "Month view", "month" },
    { "Year view", "year" } };
const QList<Choice> Positions { { "Top", "top" }, { "Bottom", "bottom" } };

QLabel* symbolLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setFixedSize(20, 20);
    return label;
}

void showSymbol(QLabel& label, const QString& name, const QColor& color)
{
    label.setPixmap(Symbols::pixmap(name, QSize(18, 18), color, label.devicePixelRatioF()));
}

} // namespace

CalendarSyncPreferencesView::CalendarSyncPreferencesView(AppEnvironment& env,
    HolidayPreferencesManager& holidays, CalendarPermissionManager& permissions, QWidget* parent)
    : QWidget(parent)
    , m_env(env)
    , m_state(std::make_unique<CalendarTabState>(env, permissions))
    , m_windows(WindowSystem::forSession())
{
    setObjectName(QStringLiteral("calendarPreferences"));
    QVBoxLayout* page = PreferencesForm::page(*this, QStringLiteral("Calendar"));
    buildDefaults(*page);
    buildTimeline(*page);
    buildAccess(*page);
    buildSync(*page);
    PreferencesForm::section(*page)->addWidget(new HolidayPreferencesSection(holidays, this));
    connect(m_state.get(), &CalendarTabState::changed, this, &CalendarSyncPreferencesView::refresh);
    refresh();
}

CalendarSyncPreferencesView::~CalendarSyncPreferencesView() = default;

void CalendarSyncPreferencesView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_state->loadPreferences();
    refresh();
    m_lastSyncTimes->start();
}

void CalendarSyncPreferencesView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_lastSyncTimes->stop();
}

void CalendarSyncPreferencesView::buildDefaults(QVBoxLayout& page)
{
    m_dashboard = picker(QStringLiteral("Default Dashboard"), Dashboards, this);
    PreferencesForm::section(page, QStringLiteral("Default Dashboard"))->addWidget(m_dashboard);
    m_calendarView = picker(QStringLiteral("Default Calendar View"), CalendarViews, this);
    PreferencesForm::section(page, QStringLiteral("Default Calendar View"))->addWidget(m_calendarView);
    connect(m_dashboard, &SegmentedChoice::chosen, this, [this](int index) {
        if (QString::fromLatin1(Dashboards[index].value) != m_state->dashboard())
            m_state->setDashboard(QString::fromLatin1(Dashboards[index].value));
    });
    connect(m_calendarView, &SegmentedChoice::chosen, this, [this](int index) {
        if (QString::fromLatin1(CalendarViews[index].value) != m_state->calendarView())
            m_state->setCalendarView(QString::fromLatin1(CalendarViews[index].value));
    });
}

void CalendarSyncPreferencesView::buildTimeline(QVBoxLayout& page)
{
    UserDefaults& defaults = m_env.defaults;
    QVBoxLayout* rows = PreferencesForm::section(page, QStringLiteral("Timeline View"));
    SegmentedChoice* position = picker(QStringLiteral("Position"), Positions, this);
    position->setCurrent(
        std::max(0, indexOf(Positions, defaults.string(PositionKey, QStringLiteral("top")))));
    connect(position, &SegmentedChoice::chosen, this,
        [&defaults](int index) { defaults.set(PositionKey, QString::fromLatin1(Positions[index].value)); });
    rows->addWidget(PreferencesForm::labelled(QStringLiteral("Position"), position, this));

    m_heightLabel = new QLabel(this);
    TextStyle::setColor(*m_heightLabel, TextStyle::Color::Secondary);
    rows->addWidget(PreferencesForm::labelled(QStringLiteral("Height:"), m_heightLabel, this));
    m_height = new QSlider(Qt::Horizontal, this);
    m_height->setObjectName(HeightKey);
    m_height->setAccessibleName(QStringLiteral("Height"));
    m_height->setRange(4, 20); // tens of pixels: 40 to 200 in steps of 10
    m_height->setPageStep(1);
    m_height->setValue(int(std::clamp(defaults.number(HeightKey, 80.0), 40.0, 200.0) / 10.0));
    connect(m_height, &QSlider::valueChanged, this, [this, &defaults](int tens) {
        defaults.set(HeightKey, double(tens * 10));
        refresh();
    });
    rows->addWidget(m_height);

    m_monitor = new QComboBox(this);
    m_monitor->setObjectName(ScreenKey);
    m_monitor->setAccessibleName(QStringLiteral("Display on Monitor"));
    m_monitor->setToolTip(QStringLiteral("Select which monitor to display the timeline on"));
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (qsizetype i = 0; i < screens.size(); ++i) {
        const bool main = screens[i] == QGuiApplication::primaryScreen();
        m_monitor->addItem(
            QStringLiteral("Monitor %1%2").arg(i + 1).arg(main ? QStringLiteral(" (Main)") : QString()));
    }
    m_monitor->setCurrentIndex(int(defaults.integer(ScreenKey, 0)));
    connect(
        m_monitor, &QComboBox::activated, this, [&defaults](int index) { defaults.set(ScreenKey, index); });
    rows->addWidget(PreferencesForm::labelled(QStringLiteral("Display on Monitor"), m_monitor, this));

    rows->addWidget(PreferencesForm::switchRow(defaults, QStringLiteral("Show on All Workspaces"),
        QStringLiteral("timeline.allSpaces"), true, this,
        QStringLiteral("Display the timeline on every workspace")));
    rows->addWidget(PreferencesForm::switchRow(defaults, QStringLiteral("Float Above Windows"),
        QStringLiteral("timeline.floating"), true, this,
        QStringLiteral("Keep timeline visible above all other windows")));
    QWidget* resize = PreferencesForm::switchRow(defaults, QStringLiteral("Automatically Resize Windows"),
        AutoResizeKey, true, this, QStringLiteral("Resize other app windows to make room for timeline"));
    rows->addWidget(resize);
    connect(resize->findChild<ToggleSwitch*>(), &ToggleSwitch::toggled, this,
        &CalendarSyncPreferencesView::refresh);
    m_overlapWarning = new QWidget(this);
    auto* warning = new QHBoxLayout(m_overlapWarning);
    warning->setContentsMargins(20, 0, 0, 0);
    warning->setSpacing(8);
    QLabel* triangle = symbolLabel(m_overlapWarning);
    showSymbol(*triangle, QStringLiteral("exclamationmark.triangle.fill"),
        ThemeColors::mark(ThemeColors::Role::Warning, palette()));
    warning->addWidget(triangle, 0, Qt::AlignTop);
    warning->addWidget(
        PreferencesForm::note(
            QStringLiteral("Other windows may overlap the timeline: they stay where they are"), this, true),
        1);
    rows->addWidget(m_overlapWarning);
    rows->addWidget(windowControlRow());
    rows->addWidget(PreferencesForm::switchRow(defaults, QStringLiteral("Transparent Background"),
        QStringLiteral("timeline.transparentBackground"), false, this,
        QStringLiteral("Make timeline background 100% transparent to blend with wallpaper")));
    rows->addWidget(PreferencesForm::switchRow(defaults, QStringLiteral("Auto-Start on Launch"),
        QStringLiteral("timeline.autoStart"), false, this,
        QStringLiteral("Automatically show timeline when app launches")));
}

// Moving other windows out of the timeline's way needs the user's leave,
// and a session that lets any program move windows at all.
QWidget* CalendarSyncPreferencesView::windowControlRow()
{
    m_windowControl = new QWidget(this);
    auto* row = new QHBoxLayout(m_windowControl);
    row->setContentsMargins(20, 0, 0, 0);
    row->setSpacing(8);
    m_windowControlSymbol = symbolLabel(m_windowControl);
    row->addWidget(m_windowControlSymbol);
    m_windowControlText = PreferencesForm::note(QString(), m_windowControl, true);
    m_windowControlText->setObjectName(QStringLiteral("windowControlStatus"));
    row->addWidget(m_windowControlText, 1);
    m_allowWindowControl = new QPushButton(QStringLiteral("Allow Window Control"), m_windowControl);
    m_allowWindowControl->setObjectName(QStringLiteral("allowWindowControl"));
    row->addWidget(m_allowWindowControl);
    connect(m_allowWindowControl, &QPushButton::clicked, this, [this] {
        WindowControl::setAllowed(m_env.defaults, true);
        refresh();
    });
    return m_windowControl;
}

void CalendarSyncPreferencesView::buildAccess(QVBoxLayout& page)
{
    QVBoxLayout* rows = PreferencesForm::section(page, QStringLiteral("Calendar Access"));
    auto* row = new QHBoxLayout;
    m_accessSymbol = symbolLabel(this);
    row->addWidget(m_accessSymbol, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_accessText = new QLabel(this);
    m_accessText->setObjectName(QStringLiteral("calendarAccessStatus"));
    m_accessText->setFont(TextStyle::font(TextStyle::Size::Subheadline));
    texts->addWidget(m_accessText);
    m_accessNote
        = PreferencesForm::note(QStringLiteral("Calendar access is required for syncing"), this, true);
    texts->addWidget(m_accessNote);
    row->addLayout(texts, 1);
    m_requestAccess = new QPushButton(QStringLiteral("Request Access"), this);
    m_requestAccess->setObjectName(QStringLiteral("requestCalendarAccess"));
    row->addWidget(m_requestAccess, 0, Qt::AlignTop);
    rows->addLayout(row);
    connect(m_requestAccess, &QPushButton::clicked, this, &CalendarSyncPreferencesView::requestAccess);
}

void CalendarSyncPreferencesView::buildSync(QVBoxLayout& page)
{
    UserDefaults& defaults = m_env.defaults;
    QVBoxLayout* settings = PreferencesForm::section(page, QStringLiteral("Sync Settings"));
    QWidget* enabled = PreferencesForm::switchRow(
        defaults, QStringLiteral("Enable Calendar Sync"), CalendarSyncService::EnabledKey, false, this);
    m_enabled = enabled->findChild<ToggleSwitch*>();
    connect(m_enabled, &ToggleSwitch::toggled, this, &CalendarSyncPreferencesView::refresh);
    settings->addWidget(enabled);

    m_syncDetails = new QWidget(this);
    auto* details = new QVBoxLayout(m_syncDetails);
    details->setContentsMargins(0, 0, 0, 0);
    details->setSpacing(8);
    m_target = new QComboBox(m_syncDetails);
    m_target->setObjectName(QStringLiteral("targetCalendar"));
    m_target->setAccessibleName(QStringLiteral("Target Calendar"));
    connect(m_target, &QComboBox::activated, this, [this] {
        const QString id = m_target->currentData().toString();
        m_state->selectCalendar(id.isEmpty() ? std::nullopt : std::optional<QString>(id));
    });
    details->addWidget(PreferencesForm::labelled(QStringLiteral("Target Calendar"), m_target, m_syncDetails));
    QWidget* twoWay
        = PreferencesForm::switchRow(defaults, QStringLiteral("Two-Way Sync"), CalendarSyncService::TwoWayKey,
            false, m_syncDetails, QStringLiteral("Bring the calendar folders' events back into Veyrune"));
    connect(twoWay->findChild<ToggleSwitch*>(), &ToggleSwitch::toggled, this,
        &CalendarSyncPreferencesView::refresh);
    details->addWidget(twoWay);

    auto* whatTitle = new QLabel(QStringLiteral("What to Sync"), m_syncDetails);
    whatTitle->setFont(TextStyle::font(TextStyle::Size::Headline));
    details->addSpacing(10);
    details->addWidget(whatTitle);
    struct Kind
    {
        const char* label;
        const QString& key;
        bool fallback;
    };
    for (const Kind& kind : { Kind { "Goals", CalendarSyncService::GoalsKey, true },
             Kind { "Tasks", CalendarSyncService::TasksKey, true },
             Kind { "Events", CalendarSyncService::EventsKey, true },
             Kind { "Appointments", CalendarSyncService::AppointmentsKey, true },
             Kind { "Reminders", CalendarSyncService::RemindersKey, false } })
        details->addWidget(PreferencesForm::switchRow(defaults, QString::fromLatin1(kind.label), kind.key,
            kind.fallback, m_syncDetails,
            kind.fallback
                ? QString()
                : QStringLiteral("Note: Syncing reminders may cause duplicates with other reminder apps")));

    auto* actionsTitle = new QLabel(QStringLiteral("Sync Actions"), m_syncDetails);
    actionsTitle->setFont(TextStyle::font(TextStyle::Size::Headline));
    details->addSpacing(10);
    details->addWidget(actionsTitle);
    auto* exportRow = new QHBoxLayout;
    m_export = new QPushButton(QStringLiteral("Export to Calendar"), m_syncDetails);
    m_export->setObjectName(QStringLiteral("exportToCalendar"));
    exportRow->addWidget(m_export);
    // A bar, not a small spinner: a run counts what it has done and can be cancelled.
    m_busy = BusyBar::make(QStringLiteral("Syncing"), 160, m_syncDetails);
    m_busy->setObjectName(QStringLiteral("calendarSyncProgress"));
    exportRow->addWidget(m_busy);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), m_syncDetails);
    m_cancel->setObjectName(QStringLiteral("cancelCalendarSync"));
    m_cancel->setAccessibleName(QStringLiteral("Cancel Calendar Sync"));
    exportRow->addWidget(m_cancel);
    exportRow->addStretch(1);
    details->addLayout(exportRow);
    m_import = new QPushButton(QStringLiteral("Import from Calendar"), m_syncDetails);
    m_import->setObjectName(QStringLiteral("importFromCalendar"));
    m_importFile = new QPushButton(QStringLiteral("Import .ics File…"), m_syncDetails);
    m_importFile->setObjectName(QStringLiteral("importCalendarFile"));
    m_twoWay = new QPushButton(QStringLiteral("Two-Way Sync"), m_syncDetails);
    m_twoWay->setObjectName(QStringLiteral("twoWaySync"));
    for (QPushButton* button : { m_import, m_importFile, m_twoWay })
        details->addWidget(button, 0, Qt::AlignLeft);
    m_lastSync = PreferencesForm::note(QString(), m_syncDetails, true);
    m_lastSync->setObjectName(QStringLiteral("lastSynced"));
    details->addWidget(m_lastSync);
    // The words are in whole minutes at the finest.
    m_lastSyncTimes = new QTimer(this);
    m_lastSyncTimes->setObjectName(QStringLiteral("lastSyncedTimes"));
    m_lastSyncTimes->setInterval(30'000);
    connect(m_lastSyncTimes, &QTimer::timeout, this, &CalendarSyncPreferencesView::showLastSync);
    m_error = PreferencesForm::errorLine(QStringLiteral("calendarSyncError"), m_syncDetails);
    details->addWidget(m_error);
    settings->addWidget(m_syncDetails);

    connect(
        m_export, &QPushButton::clicked, this, [this] { showResult(QPointer(this), m_state->exportAll()); });
    connect(
        m_import, &QPushButton::clicked, this, [this] { showResult(QPointer(this), m_state->importAll()); });
    connect(
        m_twoWay, &QPushButton::clicked, this, [this] { showResult(QPointer(this), m_state->twoWaySync()); });
    connect(m_importFile, &QPushButton::clicked, this, &CalendarSyncPreferencesView::chooseFile);
    connect(m_cancel, &QPushButton::clicked, this, [this] { m_state->cancel(); });
    connect(&m_state->service(), &CalendarSyncService::progressChanged, this,
        &CalendarSyncPreferencesView::showProgress);
}

void CalendarSyncPreferencesView::refresh()
{
    UserDefaults& defaults = m_env.defaults;
    m_dashboard->setCurrent(indexOf(Dashboards, m_state->dashboard()));
    m_calendarView->setCurrent(indexOf(CalendarViews, m_state->calendarView()));
    m_heightLabel->setText(QStringLiteral("%1px").arg(qint64(defaults.number(HeightKey, 80.0))));
    const bool autoResize = defaults.boolean(AutoResizeKey, true);
    m_overlapWarning->setVisible(!autoResize);
    m_windowControl->setVisible(autoResize);
    const bool allowed = WindowControl::isAllowed(*m_windows, defaults);
    showSymbol(*m_windowControlSymbol,
        allowed ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("xmark.circle.fill"),
        ThemeColors::mark(allowed ? ThemeColors::Role::Success : ThemeColors::Role::Warning, palette()));
    m_windowControlText->setText(allowed ? QStringLiteral("Window control allowed")
            : m_windows->canControlWindows()
            ? QStringLiteral("Window control required")
            : QStringLiteral("This desktop session does not let programs move other windows"));
    m_allowWindowControl->setVisible(!allowed && m_windows->canControlWindows());

    const bool access = m_state->hasAccess();
    showSymbol(*m_accessSymbol,
        access ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("exclamationmark.triangle.fill"),
        ThemeColors::mark(access ? ThemeColors::Role::Success : ThemeColors::Role::Warning, palette()));
    m_accessText->setText(CalendarTabState::statusText(m_state->permissions().authorizationStatus()));
    m_accessNote->setVisible(!access);
    m_requestAccess->setVisible(!access);
    m_enabled->setEnabled(access);

    const bool enabled = defaults.boolean(CalendarSyncService::EnabledKey, false);
    m_syncDetails->setVisible(enabled);
    m_target->clear();
    m_target->addItem(QStringLiteral("Default Calendar"), QString());
    for (const CalendarInfo& calendar : m_state->offeredCalendars())
        m_target->addItem(calendar.title, calendar.id);
    if (const std::optional<QString> selected = m_state->selectedCalendar())
        m_target->setCurrentIndex(std::max(0, m_target->findData(*selected)));

    const CalendarSyncService& service = m_state->service();
    for (QPushButton* button : { m_export, m_import, m_importFile, m_twoWay })
        button->setEnabled(!service.isSyncing());
    m_busy->setVisible(service.isSyncing());
    m_cancel->setVisible(service.isSyncing());
    showProgress();
    m_twoWay->setVisible(defaults.boolean(CalendarSyncService::TwoWayKey, false));
    showLastSync();
    PreferencesForm::showError(
        *m_error, service.syncError() ? QStringLiteral("Error: ") + *service.syncError() : QString());
}

void CalendarSyncPreferencesView::showLastSync()
{
    const std::optional<QDateTime> last = m_state->service().lastSyncDate();
    m_lastSync->setVisible(last.has_value());
    if (last)
        m_lastSync->setText(QStringLiteral("Last synced: ") + DateText::relative(*last, Clock::now()));
}

void CalendarSyncPreferencesView::requestAccess()
{
    if (m_state->requestAccess())
        return;
    QPointer<CalendarSyncPreferencesView> self(this);
    const QString folder = m_state->permissions().store().location();
    Prompter::Question question;
    question.title = QStringLiteral("Calendar Access Required");
    question.text
        = QStringLiteral("Veyrune keeps its calendars in %1, which it could not create or write. Check "
                         "the folder's permissions.")
              .arg(folder);
    question.buttons = { { QStringLiteral("Open Calendar Folder") },
        { QStringLiteral("Cancel"), Prompter::ButtonRole::Reject } };
    askToOpen(self, question, folder);
}

QCoro::Task<void> CalendarSyncPreferencesView::askToOpen(
    QPointer<CalendarSyncPreferencesView> view, Prompter::Question question, QString folder)
{
    const int answer = co_await view->m_env.prompter.choose(view, question);
    if (answer == 0 && !folder.isEmpty())
        QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

void CalendarSyncPreferencesView::showProgress()
{
    // A bar that runs without end until the run knows how much there is.
    const std::optional<std::pair<int, int>> progress = m_state->service().progress();
    const int total = progress ? progress->second : 0;
    m_busy->setRange(0, total);
    if (total > 0)
        m_busy->setValue(std::min(progress->first, total));
}

QCoro::Task<void> CalendarSyncPreferencesView::showResult(
    QPointer<CalendarSyncPreferencesView> view, QCoro::Task<QString> run)
{
    const QString message = co_await std::move(run);
    if (!view)
        co_return;
    view->refresh();
    view->m_env.prompter.inform(view, QStringLiteral("Sync Complete"), message);
}

void CalendarSyncPreferencesView::chooseFile()
{
    Prompter::FileRequest request;
    request.title = QStringLiteral("Import .ics File");
    request.nameFilters = { QStringLiteral("Calendar files (*.ics)") };
    importChosen(QPointer(this), request);
}

QCoro::Task<void> CalendarSyncPreferencesView::importChosen(
    QPointer<CalendarSyncPreferencesView> view, Prompter::FileRequest request)
{
    const std::optional<QString> path = co_await view->m_env.prompter.pickFile(view, request);
    if (path && view)
        co_await showResult(view, view->m_state->importFile(*path));
}
