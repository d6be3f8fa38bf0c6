#include "AttendeeListModel.h"

#include "DatedAttendees.h"

void AttendeeListModel::setAttendees(const QList<AttendeeCard>& attendees,
    const std::function<bool(const AttendeeCard&)>& mayReply, bool mayRemove)
{
    beginResetModel();
    m_rows.clear();
    m_rows.reserve(attendees.size());
    for (const AttendeeCard& card : attendees)
        m_rows.append({ card, mayReply(card) });
    m_mayRemove = mayRemove;
    endResetModel();
}

int AttendeeListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant AttendeeListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row& row = m_rows[index.row()];
    const AttendeeCard& card = row.card;
    switch (role) {
    case Qt::DisplayRole:
        return card.name;
    case IdRole:
        return card.id;
    case EmailRole:
        return card.email.value_or(QString());
    case PhoneRole:
        return card.phone.value_or(QString());
    case NoteRole:
        return card.note.value_or(QString());
    case ReplyRole:
        return card.reply;
    case BadgeTextRole:
        return DatedAttendees::badge(card.reply).first;
    case BadgeColourRole:
        return DatedAttendees::badge(card.reply).second;
    case RepliesRole:
        return row.mayReply ? repliesOffered(card.reply) : QStringList {};
    case MayRemoveRole:
        return m_mayRemove;
    default:
        break;
    }
    return {};
}

QStringList AttendeeListModel::repliesOffered(const QString& reply)
{
    QStringList offered;
    for (const QString& choice : { QStringLiteral("attending"), QStringLiteral("declined") })
        if (reply != choice)
            offered << choice;
    if (reply == u"attending" || reply == u"declined")
        offered << QStringLiteral("pending");
    return offered;
}

std::pair<QString, QString> AttendeeListModel::replyButton(const QString& reply)
{
    if (reply == u"attending")
        return { QStringLiteral("Accept"), QStringLiteral("green") };
    if (reply == u"declined")
        return { QStringLiteral("Decline"), QStringLiteral("red") };
    return { QStringLiteral("Reset"), QStringLiteral("gray") };
}
