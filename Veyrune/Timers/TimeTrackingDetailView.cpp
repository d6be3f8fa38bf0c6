#include "TimeTrackingDetailView.h"

#include "SessionRowView.h"
#include "StatCard.h"
#include "TimeChartView.h"
#include "TimeTrackingSection.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/App/TimerControl.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Theme/PanelBackgroundView.h"
#include "Veyrune/Theme/Prompter.h"
#include "Veyrune/Theme/ScrollPage.h"
#include "Veyrune/Theme/SegmentedChoice.h"
#include "Veyrune/Theme/State/ColorNames.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/State/ThemeManager.h"
#include "Veyrune/Theme/TextStyle.h"
#include "Veyrune/Theme/TimerSymbols.h"
#include "Veyrune/Timers/State/DurationText.h"
#include "Veyrune/Timers/State/TimeTrackingExport.h"

#include <QClipboard>
#include <QFile>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>

namespace {

using Symbol = TimerSymbols::Symbol;
using Section = TimeTrackingState::Section;

// A segmented control over `labels`, stretched across the section.
SegmentedChoice* segmented(
    const QStringList& labels, const QString& name, const QString& spoken, QWidget* parent)
{
    auto* choice = new SegmentedChoice(spoken, parent);
    for (const QString& label : labels)
        choice->addChoice(label, name + label);
    choice->setStretched(true);
    return choice;
}

void clear(QLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

QGridLayout* cardGrid(const QList<StatCard*>& cards)
{
    auto* grid = new QGridLayout;
    grid->setSpacing(8);
    for (int i = 0; i < cards.size(); ++i) {
        grid->addWidget(cards.at(i), 0, i);
        grid->setColumnStretch(i, 1);
    }
    return grid;
}

} // namespace

TimeTrackingDetailView::TimeTrackingDetailView(
    AppEnvironment& env, TimeTrackingItem item, TimerSessionLoading::Loader loader, QWidget* parent)
    : QWidget(parent)
    , m_env(env)
    , m_state(std::move(item),
          TimeTrackingState::Services { loader
                  ? std::move(loader)
                  : TimerSessionLoading::loader(env.backend, env.modelContext, env.timeCache),
              env.defaults, &env.timers })
{
    setObjectName(QStringLiteral("timeTracking"));
    setAccessibleName(QStringLiteral("Time Tracking"));
    setWindowTitle(QStringLiteral("Time Tracking"));
    setMinimumWidth(580);

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("timeTrackingSections"));
    m_sections = new QVBoxLayout(content);
    m_sections->setSpacing(20);
    const int margin = style()->pixelMetric(QStyle::PM_LayoutLeftMargin);
    m_sections->setContentsMargins(margin + 40, margin, margin + 40, margin);
    buildQuickStats();
    buildCharts();
    buildPomodoroStats();
    buildInsights();
    buildRecentSessions();
    m_sections->addStretch();

    // The detail pane's themed background, with the screen on it.
    auto* background = new PanelBackgroundView(
        env.theme, env.backend.storage(), env.images, BackgroundImagePanel::DetailPane, this);
    background->setObjectName(QStringLiteral("timeTrackingBackground"));
    QScrollArea* scroll = ScrollPage::wrap(
        content, QStringLiteral("Time Tracking"), background, ScrollPage::Fill::SeeThrough);
    scroll->setObjectName(QStringLiteral("timeTrackingScroll"));
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto* column = new QVBoxLayout(background);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildToolbar());
    column->addWidget(scroll, 1);
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(background);

    auto* reload = new QShortcut(QKeySequence::Refresh, this);
    connect(reload, &QShortcut::activated, this, [this] { m_state.startLoadingSessions(); });
    connect(&m_state, &TimeTrackingState::sessionsChanged, this, &TimeTrackingDetailView::refresh);
    connect(&m_state, &TimeTrackingState::chartChoiceChanged, this, &TimeTrackingDetailView::refresh);
    connect(&m_state, &TimeTrackingState::settingsChanged, this, &TimeTrackingDetailView::showSections);
    connect(&m_env.theme, &ThemeManager::themeChanged, this, &TimeTrackingDetailView::refresh);
    showSections();
    refresh();
}

TimeTrackingDetailView::~TimeTrackingDetailView() = default;

QWidget* TimeTrackingDetailView::buildToolbar()
{
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("timeTrackingToolbar"));
    auto* doneButton = new QPushButton(QStringLiteral("&Done"), bar);
    doneButton->setObjectName(QStringLiteral("doneButton"));
    connect(doneButton, &QPushButton::clicked, this, &TimeTrackingDetailView::done);
    auto* escape = new QShortcut(QKeySequence::Cancel, this);
    connect(escape, &QShortcut::activated, this, &TimeTrackingDetailView::done);

    auto* title = new QLabel(QStringLiteral("Time Tracking"), bar);
    QFont titleFont = TextStyle::font(TextStyle::Size::Headline);
    title->setFont(titleFont);
    m_status = new QLabel(bar);
    m_status->setObjectName(QStringLiteral("status"));
    m_status->setTextFormat(Qt::PlainText);
    m_status->setFont(TextStyle::font(TextStyle::Size::Caption));
    m_status->setForegroundRole(QPalette::PlaceholderText);

    m_export = new QToolButton(bar);
    m_export->setObjectName(QStringLiteral("exportMenu"));
    m_export->setAccessibleName(QStringLiteral("Export"));
    m_export->setToolTip(QStringLiteral("Export"));
    m_export->setIcon(TimerSymbols::icon(Symbol::Share, palette().color(QPalette::ButtonText)));
    m_export->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(m_export);
    QAction* csv = menu->addAction(QStringLiteral("Export CSV"));
    csv->setObjectName(QStringLiteral("exportCsv"));
    csv->setIcon(TimerSymbols::icon(Symbol::TextDocument, palette().color(QPalette::Text)));
    QAction* json = menu->addAction(QStringLiteral("Export JSON"));
    json->setObjectName(QStringLiteral("exportJson"));
    json->setIcon(TimerSymbols::icon(Symbol::DataDocument, palette().color(QPalette::Text)));
    QAction* report = menu->addAction(QStringLiteral("Share Report"));
    report->setObjectName(QStringLiteral("shareReport"));
    report->setIcon(TimerSymbols::icon(Symbol::Share, palette().color(QPalette::Text)));
    m_export->setMenu(menu);
    connect(csv, &QAction::triggered, this, [this] { exportSessions(ExportFormat::Csv); });
    connect(json, &QAction::triggered, this, [this] { exportSessions(ExportFormat::Json); });
    connect(report, &QAction::triggered, this, &TimeTrackingDetailView::shareReport);

    auto* row = new QHBoxLayout(bar);
    row->addWidget(doneButton);
    row->addStretch(1);
    row->addWidget(title);
    row->addStretch(1);
    row->addWidget(m_status);
    row->addWidget(m_export);
    return bar;
}

void TimeTrackingDetailView::buildQuickStats()
{
    m_quickStats = new TimeTrackingSection(QStringLiteral("Quick Stats"), 12);
    m_quickStats->setObjectName(QStringLiteral("quickStats"));
    const QList<std::pair<QString, Symbol>> cards { { QStringLiteral("Today"), Symbol::Calendar },
        { QStringLiteral("Week"), Symbol::CalendarFilled },
        { QStringLiteral("Month"), Symbol::CalendarClock }, { QStringLiteral("Year"), Symbol::CalendarPlus },
        { QStringLiteral("Total"), Symbol::Clock } };
    for (const auto& [title, icon] : cards) {
        auto* card = new StatCard(title, icon, m_quickStats);
        card->setObjectName(QStringLiteral("total") + title);
        m_totals.append(card);
    }
    m_quickStats->content()->addLayout(cardGrid(m_totals));
    m_sections->addWidget(m_quickStats);
}

void TimeTrackingDetailView::buildCharts()
{
    m_charts = new TimeTrackingSection(QStringLiteral("Time Charts"), 16);
    m_charts->setObjectName(QStringLiteral("timeCharts"));
    QStringList ranges;
    for (const ChartTimeRange range : ChartTimeRanges::all())
        ranges.append(ChartTimeRanges::label(range));
    QStringList types;
    for (const ChartType type : ChartTypes::all())
        types.append(ChartTypes::label(type));
    m_ranges = segmented(ranges, QStringLiteral("range"), QStringLiteral("Time Range"), m_charts);
    m_types = segmented(types, QStringLiteral("type"), QStringLiteral("Chart Type"), m_charts);
    auto* pickers = new QVBoxLayout;
    pickers->setSpacing(12);
    pickers->addWidget(m_ranges);
    pickers->addWidget(m_types);
    m_charts->content()->addLayout(pickers);
    m_chart = new TimeChartView(m_charts);
    m_charts->content()->addWidget(m_chart);
    connect(m_ranges, &SegmentedChoice::chosen, this,
        [this](int id) { m_state.setChartTimeRange(ChartTimeRanges::all().value(id)); });
    connect(m_types, &SegmentedChoice::chosen, this,
        [this](int id) { m_state.setChartType(ChartTypes::all().value(id)); });
    m_sections->addWidget(m_charts);
}

void TimeTrackingDetailView::buildPomodoroStats()
{
    m_pomodoroStats = new TimeTrackingSection(QStringLiteral("Pomodoro Statistics"), 12);
    m_pomodoroStats->setObjectName(QStringLiteral("pomodoroStats"));
    const QList<std::tuple<QString, QString, Symbol>> cards {
        { QStringLiteral("Cycles Today"), QStringLiteral("cyclesToday"), Symbol::Timer },
        { QStringLiteral("Break Time"), QStringLiteral("breakTime"), Symbol::Pause },
        { QStringLiteral("Average Focus"), QStringLiteral("averageFocus"), Symbol::Target },
        { QStringLiteral("Focus Ratio"), QStringLiteral("focusRatio"), Symbol::Pie },
    };
    for (const auto& [title, name, icon] : cards) {
        auto* card = new StatCard(title, icon, m_pomodoroStats);
        card->setObjectName(name);
        m_pomodoro.append(card);
    }
    m_pomodoroStats->content()->addLayout(cardGrid(m_pomodoro));
    m_sections->addWidget(m_pomodoroStats);
}

void TimeTrackingDetailView::buildInsights()
{
    m_insights = new TimeTrackingSection(QStringLiteral("Productivity Insights"), 12);
    m_insights->setObjectName(QStringLiteral("productivityInsights"));
    m_insightRows = new QVBoxLayout;
    m_insightRows->setSpacing(8);
    m_insights->content()->addLayout(m_insightRows);
    m_sections->addWidget(m_insights);
}

void TimeTrackingDetailView::buildRecentSessions()
{
    m_recent = new TimeTrackingSection(QStringLiteral("Recent Sessions"), 12);
    m_recent->setObjectName(QStringLiteral("recentSessions"));
    m_sessionRows = new QVBoxLayout;
    m_sessionRows->setSpacing(12);
    m_recent->content()->addLayout(m_sessionRows);
    m_sections->addWidget(m_recent);
}

void TimeTrackingDetailView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_state.appear();
}

void TimeTrackingDetailView::showSections()
{
    m_quickStats->setVisible(m_state.showsSection(Section::QuickStats));
    m_charts->setVisible(m_state.showsSection(Section::Charts));
    m_pomodoroStats->setVisible(m_state.showsSection(Section::PomodoroStats));
    m_insights->setVisible(m_state.showsSection(Section::ProductivityInsights));
    m_recent->setVisible(m_state.showsSection(Section::SessionsList));
    m_export->setVisible(m_state.showsExportOptions());
}

void TimeTrackingDetailView::refresh()
{
    const TimeTrackingFigures figures = m_state.figures();
    const qint64 totals[] = { figures.trackedSecondsToday, figures.trackedSecondsLastWeek,
        figures.trackedSecondsLastMonth, figures.trackedSecondsLastYear, figures.trackedSecondsTotal };
    for (int i = 0; i < m_totals.size(); ++i)
        m_totals.at(i)->setValue(formatDuration(totals[i]));

    m_pomodoro.at(0)->setValue(QString::number(figures.pomodoro.cycles));
    m_pomodoro.at(1)->setValue(formatDuration(figures.pomodoro.breakSeconds));
    m_pomodoro.at(2)->setValue(formatDuration(figures.pomodoro.averageFocus));
    m_pomodoro.at(3)->setValue(figures.focusRatioText());

    clear(m_insightRows);
    const QColor yellow = ReadableColor::mark(ColorNames::colorFromName(QStringLiteral("yellow")), palette());
    for (const QString& insight : figures.insights) {
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("insight"));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        auto* bulb = new QLabel(row);
        const QFont body = TextStyle::font(TextStyle::Size::Body);
        bulb->setPixmap(TimerSymbols::pixmap(
            Symbol::Lightbulb, yellow, QFontMetrics(body).height(), devicePixelRatioF()));
        auto* text = new QLabel(insight, row);
        text->setObjectName(QStringLiteral("insightText"));
        text->setTextFormat(Qt::PlainText);
        text->setWordWrap(true);
        text->setFont(body);
        line->addWidget(bulb);
        line->addWidget(text, 1);
        m_insightRows->addWidget(row);
    }
    refreshChart(figures);
    refreshSessions();
}

void TimeTrackingDetailView::refreshChart(const TimeTrackingFigures& figures)
{
    m_ranges->setCurrent(int(ChartTimeRanges::all().indexOf(m_state.chartTimeRange())));
    m_types->setCurrent(int(ChartTypes::all().indexOf(m_state.chartType())));
    const QColor accent = VeyruneThemes::accentColor(m_env.theme.theme(), palette());
    m_chart->setPoints(figures.chartData, m_state.chartType(), accent,
        [this](qint64 seconds) { return m_state.durationText(seconds); });
}

void TimeTrackingDetailView::refreshSessions()
{
    clear(m_sessionRows);
    const QList<TrackedSession> recent = m_state.recentSessions();
    if (recent.isEmpty()) {
        auto* none = new QLabel(QStringLiteral("No sessions yet"));
        none->setObjectName(QStringLiteral("noSessions"));
        none->setFont(TextStyle::slanted(TextStyle::Size::Body, none->font()));
        none->setForegroundRole(QPalette::PlaceholderText);
        m_sessionRows->addWidget(none);
        return;
    }
    const TimeTrackingItem& item = m_state.item();
    for (const TrackedSession& session : recent)
        m_sessionRows->addWidget(
            new SessionRowView(session, item.targetDurationUnit, item.targetDurationCustomUnit));
}

QCoro::Task<void> TimeTrackingDetailView::exportSessions(ExportFormat format)
{
    const bool csv = format == ExportFormat::Csv;
    Prompter::FileRequest request;
    request.title = csv ? QStringLiteral("Export CSV") : QStringLiteral("Export JSON");
    request.nameFilters
        = { csv ? QStringLiteral("CSV files (*.csv)") : QStringLiteral("JSON files (*.json)") };
    request.purpose = Prompter::FileRequest::Purpose::Save;
    request.suggestedName = TimeTrackingExport::fileName(
        m_state.item(), csv ? QLatin1StringView("csv") : QLatin1StringView("json"));
    QPointer<TimeTrackingDetailView> self(this);
    const std::optional<QString> path = co_await m_env.prompter.pickFile(this, request);
    if (!self || !path)
        co_return;
    const QByteArray content = csv ? TimeTrackingExport::csv(m_state.timerSessions())
                                   : TimeTrackingExport::json(m_state.item(), m_state.timerSessions());
    QFile file(*path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size()
        || !file.flush()) {
        const QString reason = file.errorString();
        co_await m_env.prompter.inform(self, QStringLiteral("Export Failed"),
            QStringLiteral("%1 could not be saved: %2").arg(*path, reason));
        co_return;
    }
    m_status->setText(QStringLiteral("Saved %1 sessions").arg(m_state.timerSessions().size()));
}

void TimeTrackingDetailView::shareReport()
{
    QGuiApplication::clipboard()->setText(TimeTrackingExport::report(m_state.item(), m_state.figures()));
    m_status->setText(QStringLiteral("Report copied to the clipboard"));
}
