#pragma once

#include "DatedKind.h"

#include <QAbstractListModel>

#include <functional>

// The attendees card's rows: one per attendee in the card's order, for a
// list view. Besides the attendee's own texts a row says what the user may
// do on it: answer for the attendee (and with which replies), remove them.
// The rows are set anew at every change of the attendees.
class AttendeeListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role {
        IdRole = Qt::UserRole + 1, // QUuid of the attendee
        EmailRole, // QString, empty when none
        PhoneRole,
        NoteRole,
        ReplyRole, // QString as stored: "attending", "declined" …
        BadgeTextRole, // "Attending", "Can't Attend" …
        BadgeColourRole, // the badge's colour's name
        RepliesRole, // QStringList: the replies the user may give here, in the buttons' order
        MayRemoveRole, // bool
    };

    using QAbstractListModel::QAbstractListModel;

    void setAttendees(const QList<AttendeeCard>& attendees,
        const std::function<bool(const AttendeeCard&)>& mayReply, bool mayRemove);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The replies a card offers for an attendee who gave `reply`: Accept and
    // Decline unless given already, Reset once either was given.
    static QStringList repliesOffered(const QString& reply);
    // A reply button's words and its colour's name.
    static std::pair<QString, QString> replyButton(const QString& reply);

private:
    struct Row
    {
        AttendeeCard card;
        bool mayReply = false;
    };

    QList<Row> m_rows;
    bool m_mayRemove = false;
};
