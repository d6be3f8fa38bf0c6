#include "DetectedFields.h"

#include "Veyrune/Platform/Foundation/ClockText.h"

namespace DetectedFields {

QString timeOfDayLabel(TimeOfDayType type)
{
    switch (type) {
    case TimeOfDayType::earlyMorning:
        return QStringLiteral("Early Morning");
    case TimeOfDayType::morning:
        return QStringLiteral("Morning");
    case TimeOfDayType::afternoon:
        return QStringLiteral("Afternoon");
    case TimeOfDayType::evening:
        return QStringLiteral("Evening");
    case TimeOfDayType::night:
        return QStringLiteral("Night");
    case TimeOfDayType::lateNight:
        return QStringLiteral("Late Night");
    case TimeOfDayType::custom:
        return QStringLiteral("Custom");
    }
    return {};
}

QString recurrenceSummary(const ScheduleIntent& intent)
{
    if (intent.repeatsMode == u"timesPer")
        return QStringLiteral("%1 times per %2")
            .arg(intent.repeatsCount.value_or(1))
            .arg(intent.repeatsPer.value_or(QStringLiteral("day")));
    if (intent.repeatsWeekdays && !intent.repeatsWeekdays->isEmpty())
        return QStringLiteral("Every weekday");
    if (!intent.repeatsPer)
        return QStringLiteral("Repeats");
    return QStringLiteral("Every ") + *intent.repeatsPer;
}

QString blockTimesText(const QList<QDateTime>& times)
{
    QStringList texts;
    for (const QDateTime& time : times)
        texts.append(ClockText::text(time.toLocalTime().time()));
    return texts.join(QStringLiteral(", "));
}

QList<DetectedChip> chips(const ScheduleIntent& intent)
{
    QList<DetectedChip> shown;
    const auto add = [&shown](const char* symbol, const QString& text, const char* tone) {
        shown.append({ QString::fromLatin1(symbol), text, QString::fromLatin1(tone) });
    };
    if (intent.priority)
        add("flag.fill", QStringLiteral("Priority: %1").arg(*intent.priority), "orange");
    if (intent.difficulty)
        add("speedometer", QStringLiteral("Difficulty: %1").arg(*intent.difficulty), "red");
    if (intent.timeOfDay)
        add("clock.fill", QStringLiteral("Time: ") + timeOfDayLabel(*intent.timeOfDay), "blue");
    if (intent.repeatsEnabled)
        add("repeat", recurrenceSummary(intent), "purple");
    if (intent.location)
        add("location.fill", QStringLiteral("Location: ") + *intent.location, "green");
    if (intent.attendees && !intent.attendees->isEmpty())
        add("person.2.fill", QStringLiteral("With: ") + intent.attendees->join(QStringLiteral(", ")), "cyan");
    if (intent.blockCount)
        add("square.split.2x2", QStringLiteral("Split: %1 blocks").arg(*intent.blockCount), "pink");
    if (intent.habitTargetValue && intent.habitTargetUnit) {
        QString target = QStringLiteral("%1 %2").arg(*intent.habitTargetValue).arg(*intent.habitTargetUnit);
        if (intent.habitTargetPer)
            target += QStringLiteral(" per ") + *intent.habitTargetPer;
        add("target", target, "teal");
    }
    if (intent.targetDurationCustomUnit && intent.targetDurationValue && intent.estimatedDurationMinutes)
        add("gauge",
            QStringLiteral("%1 %2 \u2248 %3 min")
                .arg(*intent.targetDurationValue)
                .arg(*intent.targetDurationCustomUnit)
                .arg(*intent.estimatedDurationMinutes),
            "indigo");
    if (intent.blockTimes && !intent.blockTimes->isEmpty())
        add("clock.badge.checkmark", QStringLiteral("Times: ") + blockTimesText(*intent.blockTimes), "mint");
    return shown;
}

std::optional<ConfidenceBadge> badge(double confidence)
{
    if (confidence >= 1.0)
        return std::nullopt;
    const char* tone = confidence >= 0.8 ? "green" : confidence >= 0.5 ? "yellow" : "red";
    return ConfidenceBadge { QString::fromLatin1(tone), int(confidence * 100) };
}

} // namespace DetectedFields
