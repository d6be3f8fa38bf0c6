#include "SessionRowView.h"

#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/TextStyle.h"
#include "Veyrune/Theme/TimerSymbols.h"

#include "Veyrune/Platform/Foundation/DateStyle.h"
#include "Veyrune/Theme/State/ColorNames.h"
#include "Veyrune/Timers/State/DurationText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QLabel* line(const QString& text, TextStyle::Size style, Qt::Alignment alignment, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(TextStyle::font(style));
    label->setAlignment(alignment);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

SessionRowView::SessionRowView(const TrackedSession& session,
    const std::optional<QString>& targetDurationUnit, const std::optional<QString>& targetDurationCustomUnit,
    QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("sessionRow"));
    const QLocale locale;
    auto* when = new QVBoxLayout;
    when->setSpacing(4);
    auto* date = line(DateText::format(session.startedAt, DateStyle::long_, TimeStyle::none, locale),
        TextStyle::Size::Body, Qt::AlignLeading, this);
    date->setObjectName(QStringLiteral("sessionDate"));
    auto* time = line(DateText::format(session.startedAt, DateStyle::none, TimeStyle::short_, locale),
        TextStyle::Size::Caption, Qt::AlignLeading, this);
    time->setForegroundRole(QPalette::PlaceholderText);
    when->addWidget(date);
    when->addWidget(time);

    auto* amount = new QVBoxLayout;
    amount->setSpacing(4);
    auto* duration
        = line(formatDuration(session.durationSeconds, targetDurationUnit, targetDurationCustomUnit),
            TextStyle::Size::Body, Qt::AlignTrailing, this);
    duration->setObjectName(QStringLiteral("sessionDuration"));
    TextStyle::setSize(*duration, TextStyle::Size::Body, QFont::Medium);
    amount->addWidget(duration);
    if (session.isPomodoroSession) {
        const qint64 count = session.pomodoroCyclesCompleted;
        // One cycle is said in the singular, as a translated count would say it.
        auto* cycles = line(count == 1 ? QStringLiteral("1 cycle") : QStringLiteral("%1 cycles").arg(count),
            TextStyle::Size::Caption, Qt::AlignTrailing, this);
        cycles->setObjectName(QStringLiteral("sessionCycles"));
        cycles->setForegroundRole(QPalette::PlaceholderText);
        amount->addWidget(cycles);
    }

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 4, 0, 4);
    row->addLayout(when);
    row->addStretch();
    row->addLayout(amount);
    // Every row keeps the mark's place, so durations line up whether a row has one or not.
    const int size = QFontMetrics(TextStyle::font(TextStyle::Size::Body)).height();
    auto* mark = new QLabel(this);
    mark->setFixedSize(size, size);
    if (session.wasCompleted) {
        mark->setObjectName(QStringLiteral("sessionCompleted"));
        mark->setAccessibleName(QStringLiteral("Target reached"));
        mark->setPixmap(TimerSymbols::pixmap(TimerSymbols::Symbol::CheckCircle,
            ReadableColor::mark(ColorNames::colorFromName(QStringLiteral("green")), palette()), size,
            devicePixelRatioF()));
    }
    row->addWidget(mark);
}
