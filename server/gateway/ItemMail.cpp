#include "ItemMail.h"

#include <QDateTime>
#include <QJsonArray>
#include <QSet>

namespace {

// A header line never carries a line break, whatever a title holds.
QString oneLine(QString text)
{
    for (QChar& c : text) {
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator)
            c = u' ';
    }
    return text.simplified();
}

QString when(const QJsonValue& value)
{
    const QDateTime time = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
    return time.isValid() ? time.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm 'UTC'")) : QString();
}

QString quoted(const QString& title)
{
    return u'"' + oneLine(title) + u'"';
}

QStringList noticeRecipients(const QJsonObject& item, const QString& senderEmail)
{
    QStringList recipients;
    QSet<QString> seen { senderEmail.toLower() };
    for (const QJsonValue& attendee : item.value(u"attendees").toArray()) {
        const QString address = attendee.toObject().value(u"email").toString().trimmed();
        if (address.isEmpty() || seen.contains(address.toLower()))
            continue;
        seen.insert(address.toLower());
        recipients.append(address);
    }
    return recipients;
}

// The body as lines; an empty line separates paragraphs.
QStringList bodyLines(
    ItemMail::Purpose purpose, const QString& kind, const QJsonObject& item, const QString& sender)
{
    const QString title = quoted(item.value(u"title").toString());
    const QString start = when(item.value(u"start_date"));
    const QString location = item.value(u"location").toString().trimmed();
    QStringList lines;
    switch (purpose) {
    case ItemMail::Purpose::Invitation: {
        lines << QStringLiteral("%1 invited you to the %2 %3.").arg(sender, kind, title) << QString();
        if (!start.isEmpty())
            lines << QStringLiteral("When: %1").arg(start);
        if (!location.isEmpty())
            lines << QStringLiteral("Where: %1").arg(location);
        const QString token = item.value(u"invitation_token").toString();
        if (!token.isEmpty())
            lines
                << QString()
                << QStringLiteral("Answer in Veyrune: veyrune://%1-invite/%2?action=accept").arg(kind, token);
        break;
    }
    case ItemMail::Purpose::Cancellation: {
        lines << (start.isEmpty()
                ? QStringLiteral("%1 cancelled the %2 %3.").arg(sender, kind, title)
                : QStringLiteral("%1 cancelled the %2 %3 on %4.").arg(sender, kind, title, start));
        const QString reason = item.value(u"cancellation_reason").toString().trimmed();
        if (!reason.isEmpty())
            lines << QString() << QStringLiteral("Reason: %1").arg(reason);
        break;
    }
    case ItemMail::Purpose::Reschedule: {
        const QString before = when(item.value(u"original_start_date"));
        lines << (before.isEmpty()
                ? QStringLiteral("%1 moved the %2 %3 to %4.").arg(sender, kind, title, start)
                : QStringLiteral("%1 moved the %2 %3 from %4 to %5.")
                      .arg(sender, kind, title, before, start));
        if (!location.isEmpty())
            lines << QStringLiteral("Where: %1").arg(location);
        const QString reason = item.value(u"reschedule_reason").toString().trimmed();
        if (!reason.isEmpty())
            lines << QString() << QStringLiteral("Reason: %1").arg(reason);
        break;
    }
    }
    return lines;
}

QString subjectOf(ItemMail::Purpose purpose, const QJsonObject& item, const QString& sender)
{
    const QString title = quoted(item.value(u"title").toString());
    switch (purpose) {
    case ItemMail::Purpose::Invitation:
        return oneLine(QStringLiteral("%1 invited you to %2").arg(sender, title));
    case ItemMail::Purpose::Cancellation:
        return QStringLiteral("%1 was cancelled").arg(title);
    case ItemMail::Purpose::Reschedule:
        return QStringLiteral("%1 was moved").arg(title);
    }
    return title;
}

QString htmlOf(const QStringList& lines)
{
    QString html;
    QStringList paragraph;
    const auto flush = [&] {
        if (!paragraph.isEmpty())
            html += QStringLiteral("<p>") + paragraph.join(QStringLiteral("<br>")) + QStringLiteral("</p>");
        paragraph.clear();
    };
    for (const QString& line : lines) {
        if (line.isEmpty())
            flush();
        else
            paragraph.append(line.toHtmlEscaped());
    }
    flush();
    return html;
}

} // namespace

namespace ItemMail {

Composed compose(Purpose purpose, const QString& kind, const QJsonObject& item, const QString& senderEmail,
    const QString& invitee)
{
    QString sender = oneLine(item.value(u"sender_name").toString());
    if (sender.isEmpty())
        sender = senderEmail;
    const QStringList lines = bodyLines(purpose, kind, item, sender);
    return { purpose == Purpose::Invitation ? QStringList { invitee } : noticeRecipients(item, senderEmail),
        subjectOf(purpose, item, sender), lines.join(u'\n'), htmlOf(lines) };
}

} // namespace ItemMail
