#include "TimeTrackingExport.h"

#include "DurationText.h"

#include "Veyrune/Backend/RecordCoding.h"
#include "Veyrune/Platform/Foundation/OwnFileName.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QString dateOrEmpty(const std::optional<QDateTime>& date)
{
    return date ? RecordCoding::dateText(*date) : QString();
}

QJsonValue idOrNull(const std::optional<QUuid>& id)
{
    return id ? QJsonValue(uuidText(*id)) : QJsonValue(QJsonValue::Null);
}

QJsonObject sessionObject(const TrackedSession& s)
{
    return {
        { QStringLiteral("id"), uuidText(s.localId) },
        { QStringLiteral("goal_id"), idOrNull(s.goalId) },
        { QStringLiteral("task_id"), idOrNull(s.taskId) },
        { QStringLiteral("habit_id"), idOrNull(s.habitId) },
        { QStringLiteral("started_at"), RecordCoding::dateText(s.startedAt) },
        { QStringLiteral("ended_at"),
            s.endedAt ? QJsonValue(dateOrEmpty(s.endedAt)) : QJsonValue(QJsonValue::Null) },
        { QStringLiteral("duration_seconds"), s.durationSeconds },
        { QStringLiteral("is_pomodoro_session"), s.isPomodoroSession },
        { QStringLiteral("pomodoro_cycles_completed"), s.pomodoroCyclesCompleted },
        { QStringLiteral("break_time_seconds"), s.breakTimeSeconds },
        { QStringLiteral("was_completed"), s.wasCompleted },
    };
}

QString yesNo(bool value)
{
    return value ? QStringLiteral("yes") : QStringLiteral("no");
}

} // namespace

namespace TimeTrackingExport {

QByteArray csv(const QList<TrackedSession>& sessions)
{
    QString text = QStringLiteral("started_at,ended_at,duration_seconds,duration,is_pomodoro_session,"
                                  "pomodoro_cycles_completed,break_time_seconds,was_completed\n");
    for (const TrackedSession& s : sessions) {
        text += QStringLiteral("%1,%2,%3,%4,%5,%6,%7,%8\n")
                    .arg(RecordCoding::dateText(s.startedAt), dateOrEmpty(s.endedAt))
                    .arg(s.durationSeconds)
                    .arg(formatDuration(s.durationSeconds), yesNo(s.isPomodoroSession))
                    .arg(s.pomodoroCyclesCompleted)
                    .arg(s.breakTimeSeconds)
                    .arg(yesNo(s.wasCompleted));
    }
    return text.toUtf8();
}

QByteArray json(const TimeTrackingItem& item, const QList<TrackedSession>& sessions)
{
    QJsonArray rows;
    for (const TrackedSession& s : sessions)
        rows.append(sessionObject(s));
    const QJsonObject document {
        { QStringLiteral("item"),
            QJsonObject { { QStringLiteral("kind"), ItemKinds::title(item.kind).toLower() },
                { QStringLiteral("id"), uuidText(item.id) }, { QStringLiteral("title"), item.title } } },
        { QStringLiteral("sessions"), rows },
    };
    return QJsonDocument(document).toJson(QJsonDocument::Indented);
}

QString report(const TimeTrackingItem& item, const TimeTrackingFigures& figures)
{
    QStringList lines {
        QStringLiteral("Time Tracking: %1").arg(item.title),
        QString(),
        QStringLiteral("Today: %1").arg(formatDuration(figures.trackedSecondsToday)),
        QStringLiteral("Week: %1").arg(formatDuration(figures.trackedSecondsLastWeek)),
        QStringLiteral("Month: %1").arg(formatDuration(figures.trackedSecondsLastMonth)),
        QStringLiteral("Year: %1").arg(formatDuration(figures.trackedSecondsLastYear)),
        QStringLiteral("Total: %1").arg(formatDuration(figures.trackedSecondsTotal)),
        QString(),
        QStringLiteral("Pomodoro today: %1 cycles, %2 of breaks, focus ratio %3")
            .arg(figures.pomodoro.cycles)
            .arg(formatDuration(figures.pomodoro.breakSeconds), figures.focusRatioText()),
        QString(),
    };
    for (const QString& insight : figures.insights)
        lines.append(QStringLiteral("• ") + insight);
    return lines.join(u'\n') + u'\n';
}

QString fileName(const TimeTrackingItem& item, QLatin1StringView extension)
{
    return OwnFileName::of(item.id, extension);
}

} // namespace TimeTrackingExport
