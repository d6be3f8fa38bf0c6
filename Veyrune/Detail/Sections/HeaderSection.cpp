#include "HeaderSection.h"
#include "Veyrune/Detail/State/DetailKindRules.h"

#include "Veyrune/Theme/SectionLook.h"

#include "Veyrune/Detail/State/DetailSections.h"
#include "Veyrune/Detail/State/HeaderState.h"
#include "Veyrune/Models/ItemFamily.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Theme/State/DueDateLabels.h"
#include "Veyrune/Theme/State/ThemeManager.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

constexpr int SymbolSide = 12;

QLabel* valueLabel(QWidget* parent, const QString& name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    TextStyle::setSize(*label, TextStyle::Size::Caption, QFont::Medium);
    return label;
}

QLabel* pairLabel(const QString& text, QWidget* parent)
{
    QLabel* label = SectionLook::captionLabel(text, parent);
    TextStyle::setSize(*label, TextStyle::Size::Caption2);
    return label;
}

// A caption led by its mark, 4 points apart.
QHBoxLayout* markedRow(QLabel* mark, const QString& words, QWidget* parent)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    row->addWidget(mark);
    row->addWidget(SectionLook::captionLabel(words, parent));
    return row;
}

} // namespace

HeaderSection::HeaderSection(
    const SectionInfo& info, HeaderState& state, ThemeManager& theme, Look look, QWidget* parent)
    : DetailSection(info, parent)
    , m_state(state)
    , m_theme(theme)
{
    hideTitle();
    const bool participant = look == Look::participantGoal;
    const bool task = participant
        || visitDetailRules(info.key.kind(), [](auto rules) { return rules.progressBesideBar; });
    auto* row = new QHBoxLayout;
    row->setSpacing(12);

    auto* progressColumn = new QVBoxLayout;
    progressColumn->setSpacing(4);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("headerProgress"));
    m_progress->setTextVisible(false);
    m_progress->setAccessibleName(QStringLiteral("Progress"));
    m_progress->setMaximumWidth(180);
    m_progress->setFixedHeight(6);
    m_progressText = SectionLook::captionLabel(QString(), this);
    m_progressText->setObjectName(QStringLiteral("headerProgressText"));
    progressColumn->addWidget(m_progress);
    if (!task)
        progressColumn->addWidget(m_progressText);
    row->addLayout(progressColumn);
    if (task)
        row->addWidget(m_progressText);
    row->addStretch(1);
    m_fadedBar = !task;

    m_timeWorked = new QWidget(this);
    m_timeWorked->setObjectName(QStringLiteral("headerTimeWorked"));
    auto* worked = new QVBoxLayout(m_timeWorked);
    worked->setContentsMargins(0, 0, 0, 0);
    worked->setSpacing(2);
    m_timerSymbol = new QLabel(m_timeWorked);
    // The symbol and its words stay together at the leading edge, over the pairs.
    QHBoxLayout* heading = markedRow(m_timerSymbol, QStringLiteral("Time Worked"), m_timeWorked);
    heading->addStretch(1);
    worked->addLayout(heading);
    auto* pairs = new QHBoxLayout;
    pairs->setSpacing(16);
    m_today = valueLabel(m_timeWorked, QStringLiteral("headerToday"));
    m_total = valueLabel(m_timeWorked, QStringLiteral("headerTotal"));
    for (const auto& [words, value] :
        { std::pair { QStringLiteral("Today"), m_today }, std::pair { QStringLiteral("Total"), m_total } }) {
        auto* pair = new QHBoxLayout;
        pair->setSpacing(4);
        pair->addWidget(pairLabel(words, m_timeWorked));
        pair->addWidget(value);
        pairs->addLayout(pair);
    }
    worked->addLayout(pairs);
    row->addWidget(m_timeWorked);
    if (task)
        row->addSpacerItem(new QSpacerItem(8, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));

    m_due = new QWidget(this);
    auto* due = new QVBoxLayout(m_due);
    due->setContentsMargins(0, 0, 0, 0);
    due->setSpacing(2);
    m_calendarSymbol = new QLabel(m_due);
    QHBoxLayout* dueRow = markedRow(m_calendarSymbol, QStringLiteral("Due"), m_due);
    m_dueText = new QLabel(m_due);
    m_dueText->setObjectName(QStringLiteral("headerDue"));
    m_dueText->setTextFormat(Qt::PlainText);
    SectionLook::makeCaption(*m_dueText);
    if (participant)
        dueRow->addStretch(1);
    else
        dueRow->addWidget(m_dueText);
    due->addLayout(dueRow);
    if (participant)
        due->addWidget(m_dueText);
    row->addWidget(m_due);

    bodyLayout()->addLayout(row);
    drawSymbols();
    connect(&m_state, &HeaderState::changed, this, &HeaderSection::load);
    connect(&m_theme, &ThemeManager::themeChanged, this, &HeaderSection::load);
}

void HeaderSection::load()
{
    if (isHidden())
        return;
    const int done = m_state.stepsDone();
    const int total = m_state.stepsTotal();
    m_progress->setVisible(total > 0);
    m_progress->setRange(0, std::max(total, 1));
    m_progress->setValue(done);
    QPalette bar = m_progress->palette();
    QColor tint = SectionLook::tint(m_theme, *this);
    if (m_fadedBar)
        tint.setAlphaF(0.4);
    bar.setColor(QPalette::Highlight, tint);
    m_progress->setPalette(bar);
    m_progressText->setText(
        total == 0 ? QStringLiteral("No steps yet") : QStringLiteral("%1/%2 complete").arg(done).arg(total));

    const auto worked = m_state.timeWorked();
    m_timeWorked->setVisible(worked.has_value());
    if (worked) {
        m_today->setText(HeaderState::durationText(worked->today));
        m_total->setText(HeaderState::durationText(worked->total));
    }

    const auto due = m_state.dueDate();
    m_due->setVisible(due.has_value());
    if (due) {
        m_dueText->setText(detailedDueDateLabel(*due));
        SectionLook::setTextColor(*m_dueText,
            *due < Clock::now() ? SectionLook::named(QStringLiteral("red"))
                                : palette().color(QPalette::PlaceholderText));
    }
}

void HeaderSection::changeEvent(QEvent* event)
{
    DetailSection::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        drawSymbols();
}

void HeaderSection::drawSymbols()
{
    const QColor ink = palette().color(QPalette::WindowText);
    m_timerSymbol->setPixmap(
        Symbols::pixmap(QStringLiteral("timer"), QSize(SymbolSide, SymbolSide), ink, devicePixelRatioF()));
    m_calendarSymbol->setPixmap(
        Symbols::pixmap(QStringLiteral("calendar"), QSize(SymbolSide, SymbolSide), ink, devicePixelRatioF()));
}
