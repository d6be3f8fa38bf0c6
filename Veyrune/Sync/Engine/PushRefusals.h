#pragma once

#include <QHash>
#include <QString>
#include <QUuid>

#include <functional>

struct BackendError;
struct PushRow;

// Why the server refused a row a push sent. Sent again unchanged, the row is
// refused again; it stays pending all the same, since what it holds exists
// nowhere else, and the user hears why before anything would wipe it.
struct PushRefusal
{
    enum class Reason { TextTooLong, NotAllowed, Other };

    Reason reason = Reason::Other;
    // The column the server named, when it named one ("description").
    QString column;
    // The server's own words, for the log.
    QString message;

    static PushRefusal of(const BackendError& error);

    // The reason in the user's words, for `count` rows of one kind: "its
    // text is too long for the server", "their texts are too long …".
    QString words(qsizetype count) const;
};

// The rows the server refused in this session's pushes, by table and row,
// until one is taken. A push records and logs each refusal here; the count
// of unsent changes before a sign-out reads the reasons back. Edits that can
// never be sent are named here too, and told to the user.
class PushRefusals
{
public:
    // What hears of an edit that can never be sent, in the user's words.
    using Teller = std::function<void(const QString& notice)>;
    void setTeller(Teller teller) { m_teller = std::move(teller); }

    // Why an edit made here to a copy of someone else's item can go nowhere:
    // the copy leaves this store because the user is no longer its partner
    // or because its owner deleted the item, or the edit is of rows only the
    // item's owner may change.
    enum class Unsendable { NoLongerPartner, OwnerDeleted, OwnersOnly };
    // Logs the edit as a refusal is and tells the user, once, as it is
    // dropped. `kindWord` names the item ("event"), `title` is its title.
    void dropUnsendable(Unsendable why, QStringView kindWord, const QString& title, const QUuid& id);

    // Logs the refusal with the table, the row's id and the column named.
    void refuse(const QString& table, const PushRow& row, const BackendError& error);
    void accept(const QString& table, const PushRow& row);
    const PushRefusal* find(const QString& table, const PushRow& row) const;

    bool isEmpty() const { return m_refusals.isEmpty(); }

private:
    static QString keyOf(const QString& table, const PushRow& row);

    QHash<QString, PushRefusal> m_refusals;
    Teller m_teller;
};
