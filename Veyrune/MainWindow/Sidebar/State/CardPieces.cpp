#include "CardPieces.h"

#include "Veyrune/MainWindow/Lists/SortKeys.h"
#include "Veyrune/Theme/State/ColorNames.h"
#include "Veyrune/Theme/State/DueDateLabels.h"

namespace CardPieces {

namespace {

QColor named(const char* name)
{
    return ColorNames::colorFromName(QString::fromLatin1(name));
}

} // namespace

QColor levelColor(qint64 level)
{
    static const char* const byLevel[] { "white", "mint", "green", "blue", "indigo", "yellow", "orange",
        "pink", "red" };
    if (level >= 2 && level <= 10)
        return named(byLevel[level - 2]);
    return named("gray");
}

CardContent::Badge statusBadge(const std::optional<QString>& status)
{
    const QString lowered = status.value_or(QStringLiteral("todo")).toLower();
    if (lowered == u"todo")
        return { QStringLiteral("To Do"), named("gray") };
    if (lowered == u"in_progress")
        return { QStringLiteral("In Progress"), named("blue") };
    if (lowered == u"blocked")
        return { QStringLiteral("Blocked"), named("orange") };
    if (lowered == u"done")
        return { QStringLiteral("Done"), named("green") };
    return { capitalisedWords(lowered), named("gray") };
}

QString capitalisedWords(const QString& text)
{
    QString result = text;
    bool wordStart = true;
    for (QChar& c : result) {
        if (c.isSpace()) {
            wordStart = true;
            continue;
        }
        if (wordStart)
            c = c.toUpper();
        wordStart = false;
    }
    return result;
}

CardContent::Level priorityLevel(qint64 value)
{
    return { value, levelColor(value), QStringLiteral("flag.fill"),
        QStringLiteral("Priority %1").arg(value) };
}

CardContent::Level difficultyLevel(qint64 value, QColor color)
{
    return { value, color, QStringLiteral("gauge.high"), QStringLiteral("Difficulty %1").arg(value) };
}

QString dateLabel(const QDateTime& date)
{
    return date == SortKeys::distantFuture() ? noDateLabel() : dueDateLabel(date);
}

void describeSteps(CardContent& card, qsizetype completed, qsizetype total)
{
    if (total <= 0)
        return;
    card.progress = double(completed) / double(total);
    const bool all = completed == total;
    card.stepsSymbol = all ? QStringLiteral("checkmark.circle") : QStringLiteral("list.bullet");
    card.stepsAccessibleName = all ? QStringLiteral("All steps complete") : QStringLiteral("Has steps");
}

QString sharingHelp(std::optional<ItemRole> role, const QString& kindTitle)
{
    if (role == ItemRole::viewer)
        return QStringLiteral("Shared (Viewer)");
    if (role == ItemRole::editor)
        return QStringLiteral("Shared (Editor)");
    return QStringLiteral("Shared ") + kindTitle;
}

QString spokenName(const CardContent& card)
{
    QStringList parts { card.title, card.contextLine, card.status.label };
    for (const std::optional<CardContent::Level>& level : { card.priority, card.difficulty })
        if (level)
            parts.append(level->accessibleName);
    if (card.progress)
        parts.append(card.stepsSymbol == u"checkmark.circle"
                ? card.stepsAccessibleName
                : QStringLiteral("%1% of steps done").arg(qRound(*card.progress * 100)));
    // In the order the foot shows them.
    if (card.dateLeads)
        parts << card.dateLabel << card.footNote.label;
    else
        parts << card.footNote.label << card.dateLabel;
    if (card.shared)
        parts.append(card.sharedHelp.isEmpty() ? QStringLiteral("Shared") : card.sharedHelp);
    if (card.pending)
        parts.append(card.pendingHelp);
    parts.removeIf([](const QString& part) { return part.trimmed().isEmpty(); });
    return parts.join(QStringLiteral(", "));
}

void setTitle(CardContent& card, const QString& itemTitle, const std::optional<QString>& stepTitle,
    const QString& contextPrefix, const std::optional<QString>& description)
{
    if (stepTitle) {
        card.titleSymbol = QStringLiteral("list.bullet");
        card.title = titleOr(*stepTitle, QStringLiteral("Untitled step"));
        card.contextLine = contextPrefix + itemTitle;
    } else {
        card.title = itemTitle;
        card.description = description.value_or(QString());
    }
}

QString titleOr(const QString& title, const QString& untitled)
{
    return title.isEmpty() ? untitled : title;
}

} // namespace CardPieces
