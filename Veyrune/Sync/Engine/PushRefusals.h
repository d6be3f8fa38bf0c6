#pragma once

#include <QHash>
#include <QString>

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
// of unsent changes before a sign-out reads the reasons back.
class PushRefusals
{
public:
    // Logs the refusal with the table, the row's id and the column named.
    void refuse(const QString& table, const PushRow& row, const BackendError& error);
    void accept(const QString& table, const PushRow& row);
    const PushRefusal* find(const QString& table, const PushRow& row) const;

    bool isEmpty() const { return m_refusals.isEmpty(); }

private:
    static QString keyOf(const QString& table, const PushRow& row);

    QHash<QString, PushRefusal> m_refusals;
};
