#include "HeaderSection.h"

#include "Veyrune/Theme/SectionLook.h"

#include "Veyrune/Detail/State/HeaderState.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Theme/State/DueDateLabels.h"
#include "Veyrune/Theme/State/ThemeManager.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {

QLabel* valueLabel(QWidget* parent, const QString& name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    TextStyle::setSize(*label, TextStyle::Size::Body, QFont::Medium);
    return label;
}

} // namespace

HeaderSection::HeaderSection(
    const SectionInfo& info, HeaderState& state, ThemeManager& theme, QWidget* parent)
    : DetailSection(info, parent)
    , m_state(state)
    , m_theme(theme)
{
    hideTitle();
    auto* row = new QHBoxLayout;
    row->setSpacing(18);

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
    progressColumn->addWidget(m_progressText);
    row->addLayout(progressColumn);
    row->addStretch(1);

    m_timeWorked = new QWidget(this);
    m_timeWorked->setObjectName(QStringLiteral("headerTimeWorked"));
    auto* worked = new QVBoxLayout(m_timeWorked);
    worked->setContentsMargins(0, 0, 0, 0);
    worked->setSpacing(2);
    worked->addWidget(SectionLook::captionLabel(QStringLiteral("Time Worked"), m_timeWorked));
    auto* pairs = new QHBoxLayout;
    pairs->setSpacing(16);
    m_today = valueLabel(m_timeWorked, QStringLiteral("headerToday"));
    m_total = valueLabel(m_timeWorked, QStringLiteral("headerTotal"));
    pairs->addWidget(SectionLook::captionLabel(QStringLiteral("Today"), m_timeWorked));
    pairs->addWidget(m_today);
    pairs->addWidget(SectionLook::captionLabel(QStringLiteral("Total"), m_timeWorked));
    pairs->addWidget(m_total);
    worked->addLayout(pairs);
    row->addWidget(m_timeWorked);

    m_due = new QWidget(this);
    auto* due = new QVBoxLayout(m_due);
    due->setContentsMargins(0, 0, 0, 0);
    due->setSpacing(2);
    due->addWidget(SectionLook::captionLabel(QStringLiteral("Due"), m_due));
    m_dueText = valueLabel(m_due, QStringLiteral("headerDue"));
    due->addWidget(m_dueText);
    row->addWidget(m_due);

    bodyLayout()->addLayout(row);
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
    bar.setColor(QPalette::Highlight, SectionLook::tint(m_theme, *this));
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
