#include "ProgressSection.h"

#include "Veyrune/Detail/Habit/State/HabitDetailState.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Theme/SectionLook.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

ProgressSection::ProgressSection(const SectionInfo& info, HabitDetailState& state, QWidget* parent)
    : DetailSection(info, parent)
    , m_state(state)
    , m_grid(new QGridLayout)
{
    m_grid->setHorizontalSpacing(20);
    m_grid->setVerticalSpacing(2);
    m_current = addFigure(0, QStringLiteral("Current Streak"), QStringLiteral("currentStreak"));
    m_longest = addFigure(1, QStringLiteral("Longest Streak"), QStringLiteral("longestStreak"));
    m_total = addFigure(2, QStringLiteral("Total"), QStringLiteral("totalCompletions"));
    m_remaining = addFigure(3, QStringLiteral("Remaining"), QStringLiteral("remainingInPeriod"));
    m_slips = addFigure(4, QStringLiteral("Slips"), QStringLiteral("totalSlips"));
    SectionLook::setTextColor(*m_slips.label, SectionLook::named(QStringLiteral("orange")));
    // The figures stand together in the middle of the card, however many show.
    auto* centred = new QHBoxLayout;
    centred->addStretch(1);
    centred->addLayout(m_grid);
    centred->addStretch(1);
    bodyLayout()->addLayout(centred);
    // Every write of the habit or its logs ends in a save (or a rollback): one count then.
    connect(&state, &DetailState::storeChanged, this, &ProgressSection::load);
}

ProgressSection::Figure ProgressSection::addFigure(
    int column, const QString& caption, const QString& objectName)
{
    auto* figure = new QLabel(this);
    figure->setObjectName(objectName);
    figure->setAccessibleName(caption);
    TextStyle::setSize(*figure, TextStyle::Size::Title, QFont::Bold);
    auto* label = SectionLook::captionLabel(caption, this);
    label->setBuddy(figure);
    m_grid->addWidget(figure, 0, column, Qt::AlignHCenter);
    m_grid->addWidget(label, 1, column, Qt::AlignHCenter);
    return { figure, caption };
}

void ProgressSection::show(const Figure& figure, qint64 value)
{
    const QString text = QString::number(value);
    figure.label->setText(text);
    figure.label->setAccessibleName(figure.caption + QStringLiteral(": ") + text);
}

void ProgressSection::load()
{
    const LocalHabit* habit = m_state.habit();
    if (!habit)
        return;
    const HabitDetailState::Progress figures = m_state.progress();
    show(m_current, figures.counts.current);
    show(m_longest, figures.counts.longest);
    show(m_total, figures.counts.totalCompletions);
    const bool reduce = habit->habitType() == HabitType::negative;
    show(m_remaining, figures.remaining);
    SectionLook::setTextColor(
        *m_remaining.label, SectionLook::named(reduce ? QStringLiteral("red") : QStringLiteral("green")));
    show(m_slips, figures.slips);
    showColumn(4, reduce);
}

void ProgressSection::showColumn(int column, bool shown)
{
    for (int row = 0; row < 2; ++row)
        m_grid->itemAtPosition(row, column)->widget()->setVisible(shown);
}
