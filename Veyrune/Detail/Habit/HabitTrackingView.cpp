#include "HabitTrackingView.h"

#include "Veyrune/Detail/Habit/State/HabitDetailState.h"
#include "Veyrune/Models/LocalHabitLog.h"
#include "Veyrune/Platform/Foundation/DateStyle.h"
#include "Veyrune/Theme/CardFrame.h"
#include "Veyrune/Theme/ScrollPage.h"
#include "Veyrune/Theme/SectionLook.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextStyle.h"

#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/State/ThemeManager.h"
#include "Veyrune/Theme/State/VeyruneTheme.h"

#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// A patch a little off the sheet's themed background, as a material over it.
QFrame* tile(QWidget* parent)
{
    auto* frame = new CardFrame(CardFrame::Surface::raised, parent);
    frame->setEdge(CardFrame::Edge::none);
    frame->setRadius(SectionLook::CardRadius);
    frame->setObjectName(QStringLiteral("trackingTile"));
    return frame;
}

QWidget* statCard(const QString& title, const QString& value, const QString& symbol, const QColor& color,
    const QString& objectName, QWidget* parent)
{
    QFrame* card = tile(parent);
    card->setAccessibleName(title + QStringLiteral(": ") + value);
    auto* column = new QVBoxLayout(card);
    column->setSpacing(12);
    column->addWidget(Symbols::label(symbol, color, 24, card), 0, Qt::AlignHCenter);
    auto* figure = new QLabel(value, card);
    figure->setObjectName(objectName);
    TextStyle::setSize(*figure, TextStyle::Size::Title2, QFont::Bold);
    column->addWidget(figure, 0, Qt::AlignHCenter);
    auto* caption = SectionLook::captionLabel(title, card);
    caption->setAlignment(Qt::AlignHCenter);
    column->addWidget(caption);
    return card;
}

QWidget* activityRow(const LocalHabitLog& log, QWidget* parent)
{
    QFrame* row = tile(parent);
    row->setObjectName(QStringLiteral("trackingRow"));
    auto* layout = new QHBoxLayout(row);
    QString symbol = QStringLiteral("minus.circle");
    QColor color = parent->palette().color(QPalette::PlaceholderText);
    QString spoken = QStringLiteral("Skipped");
    if (log.completed()) {
        symbol = QStringLiteral("checkmark.circle.fill");
        color = SectionLook::named(QStringLiteral("green"));
        spoken = QStringLiteral("Done");
    } else if (log.slipped()) {
        symbol = QStringLiteral("exclamationmark.triangle.fill");
        color = SectionLook::named(QStringLiteral("orange"));
        spoken = QStringLiteral("Slip");
    }
    layout->addWidget(Symbols::label(symbol, color, 18, row));
    const QString day = DateText::format(log.dayStart(), DateStyle::long_, TimeStyle::none, QLocale());
    layout->addWidget(new QLabel(day, row));
    layout->addStretch(1);
    spoken += QStringLiteral(", ") + day;
    if (const auto value = log.value(); value && *value >= 1) {
        layout->addWidget(SectionLook::captionLabel(QString::number(*value), row));
        spoken += QStringLiteral(", ") + QString::number(*value);
    }
    row->setAccessibleName(spoken);
    return row;
}

} // namespace

HabitTrackingView::HabitTrackingView(HabitDetailState& state, ThemeManager& theme, QWidget* parent)
    : QDialog(parent)
    , m_state(state)
    , m_theme(theme)
    , m_cards(new QGridLayout)
    , m_recent(new QVBoxLayout)
{
    setObjectName(QStringLiteral("habitTracking"));
    setWindowTitle(QStringLiteral("Habit Tracking"));
    setAccessibleName(windowTitle());
    setWindowModality(Qt::WindowModal);
    setMinimumSize(460, 560);
    auto* outer = new QVBoxLayout(this);
    auto* header = new QHBoxLayout;
    auto* done = new QPushButton(QStringLiteral("Done"), this);
    done->setObjectName(QStringLiteral("trackingDone"));
    connect(done, &QPushButton::clicked, this, &QDialog::accept);
    header->addWidget(done);
    header->addStretch(1);
    auto* title = new QLabel(windowTitle(), this);
    TextStyle::setSize(*title, TextStyle::Size::Headline);
    header->addWidget(title);
    header->addStretch(1);
    header->addSpacing(done->sizeHint().width());
    outer->addLayout(header);

    auto* content = new QWidget(this);
    auto* column = new QVBoxLayout(content);
    column->setSpacing(20);
    m_cards->setHorizontalSpacing(12);
    m_cards->setVerticalSpacing(16);
    column->addLayout(m_cards);
    // The heading and its rows stand 12 apart, closer than the blocks of the sheet.
    auto* recent = new QVBoxLayout;
    recent->setSpacing(12);
    auto* heading = new QLabel(QStringLiteral("Recent Activity"), content);
    heading->setObjectName(QStringLiteral("recentActivityHeading"));
    TextStyle::setSize(*heading, TextStyle::Size::Headline);
    recent->addWidget(heading);
    m_recent->setSpacing(12);
    recent->addLayout(m_recent);
    column->addLayout(recent);
    column->addStretch(1);
    // The sheet's themed background shows through.
    outer->addWidget(
        ScrollPage::wrap(content, QStringLiteral("Habit record"), this, ScrollPage::Fill::SeeThrough), 1);

    connect(&theme, &ThemeManager::themeChanged, this, &HabitTrackingView::load);
    connect(&state, &DetailState::storeChanged, this, &HabitTrackingView::load);
    connect(&state, &DetailState::itemWritten, this, &HabitTrackingView::load);
    load();
}

void HabitTrackingView::applyBackground()
{
    // The theme's base colour, and the sheet's words shaded to read on it.
    const QPalette desktop = QGuiApplication::palette();
    const QColor base = VeyruneThemes::backgroundColor(m_theme.theme(), desktop);
    QPalette sheet = desktop;
    sheet.setColor(QPalette::Window, base);
    for (const QPalette::ColorRole ink : { QPalette::WindowText, QPalette::PlaceholderText })
        sheet.setColor(ink, ReadableColor::against(desktop.color(ink), base));
    setPalette(sheet);
    setAutoFillBackground(true);
}

void HabitTrackingView::changeEvent(QEvent* event)
{
    // The desktop turned light or dark: the sheet's own palette follows it.
    if (event->type() == QEvent::ApplicationPaletteChange)
        applyBackground();
    QDialog::changeEvent(event);
}

void HabitTrackingView::load()
{
    applyBackground();
    SectionLook::clearRows(*m_cards);
    SectionLook::clearRows(*m_recent);
    const HabitDetailState::Tracking summary = m_state.tracking();
    QWidget* parent = m_cards->parentWidget();
    const auto named = [](const char* name) { return SectionLook::named(QString::fromLatin1(name)); };
    m_cards->addWidget(
        statCard(QStringLiteral("Current Streak"), QString::number(summary.currentStreak),
            QStringLiteral("flame.fill"), named("orange"), QStringLiteral("trackingCurrent"), parent),
        0, 0);
    m_cards->addWidget(
        statCard(QStringLiteral("Longest Streak"), QString::number(summary.longestStreak),
            QStringLiteral("trophy.fill"), named("yellow"), QStringLiteral("trackingLongest"), parent),
        0, 1);
    m_cards->addWidget(
        statCard(QStringLiteral("Success Rate"), HabitDetailState::rateText(summary.successRate),
            QStringLiteral("chart.line.uptrend.xyaxis"), named("green"),
            QStringLiteral("trackingSuccessRate"), parent),
        1, 0);
    m_cards->addWidget(statCard(QStringLiteral("Total Completions"),
                           QString::number(summary.totalCompletions), QStringLiteral("checkmark.circle.fill"),
                           SectionLook::tint(m_theme, *this), QStringLiteral("trackingTotal"), parent),
        1, 1);
    if (summary.reduces) {
        m_cards->addWidget(statCard(QStringLiteral("Total Slips"), QString::number(summary.slips),
                               QStringLiteral("exclamationmark.triangle.fill"), named("red"),
                               QStringLiteral("trackingSlips"), parent),
            2, 0, 1, 2);
    }
    for (const LocalHabitLog* log : summary.recent)
        m_recent->addWidget(activityRow(*log, parent));
}
