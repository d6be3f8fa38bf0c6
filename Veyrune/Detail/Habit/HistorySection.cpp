#include "HistorySection.h"

#include "Veyrune/Detail/Habit/State/HabitDetailState.h"
#include "Veyrune/Models/LocalHabitLog.h"
#include "Veyrune/Platform/Foundation/DateStyle.h"
#include "Veyrune/Theme/SectionLook.h"
#include "Veyrune/Theme/Symbols.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

namespace {

QWidget* logRow(const LocalHabitLog& log, QWidget* parent)
{
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("historyRow"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* mark = new QLabel(row);
    const QColor color
        = SectionLook::named(log.completed() ? QStringLiteral("green") : QStringLiteral("gray"));
    mark->setPixmap(Symbols::pixmap(
        log.completed() ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("xmark.circle"),
        QSize(16, 16), color, row->devicePixelRatioF()));
    layout->addWidget(mark);
    QString spoken = DateText::format(log.logDate(), DateStyle::medium, TimeStyle::none, QLocale());
    layout->addWidget(new QLabel(spoken, row));
    if (const auto value = log.value()) {
        const QString text = QStringLiteral("(%1)").arg(*value);
        layout->addWidget(SectionLook::secondaryLabel(text, row));
        spoken += u' ' + text;
    }
    layout->addStretch(1);
    if (log.slipped()) {
        auto* slip = SectionLook::captionLabel(QStringLiteral("Slip"), row);
        SectionLook::setTextColor(*slip, SectionLook::named(QStringLiteral("orange")));
        layout->addWidget(slip);
        spoken += QStringLiteral(", slip");
    }
    row->setAccessibleName(
        (log.completed() ? QStringLiteral("Done, ") : QStringLiteral("Not done, ")) + spoken);
    return row;
}

} // namespace

HistorySection::HistorySection(const SectionInfo& info, HabitDetailState& state, QWidget* parent)
    : DetailSection(info, parent)
    , m_state(state)
    , m_rows(new QVBoxLayout)
{
    addHeaderRule();
    m_rows->setSpacing(6);
    bodyLayout()->addLayout(m_rows);
    connect(&state, &DetailState::storeChanged, this, &HistorySection::load);
}

void HistorySection::load()
{
    SectionLook::clearRows(*m_rows);
    const QList<LocalHabitLog*> logs = m_state.history();
    if (logs.isEmpty()) {
        auto* empty = SectionLook::captionLabel(QStringLiteral("No logs yet"), this);
        empty->setObjectName(QStringLiteral("historyEmpty"));
        m_rows->addWidget(empty);
        return;
    }
    for (const LocalHabitLog* log : logs)
        m_rows->addWidget(logRow(*log, this));
}
