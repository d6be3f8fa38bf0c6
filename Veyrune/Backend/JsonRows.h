#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <deque>
#include <vector>

// A response's JSON array of rows read straight from its bytes, one row at a
// time, without building a document: a first sync reads tens of thousands of
// rows, and a document of them cost more than the records made from it. Values
// stay spans of the text until a record asks for them. Rows are JSON objects
// (anything else is reported as a row that is no object); the members of a row
// may come in any order.
class JsonRows
{
public:
    enum class Type { Null, Bool, Number, String, Array, Object };

    struct Value
    {
        Type type = Type::Null;
        // A string's text between its quotes (still escaped when `escaped`),
        // a number's or literal's text, a container's whole text.
        QByteArrayView text;
        bool escaped = false;

        QString toString() const;
        bool isTrue() const { return text == "true"; }
    };

    struct Member
    {
        QByteArrayView key;
        Value value;
    };

    explicit JsonRows(QByteArray json);

    // Moves to the next row; false at the end or when the text is no JSON
    // array (then error() says so).
    bool next();
    bool rowIsObject() const { return m_rowIsObject; }
    const std::vector<Member>& members() const { return m_members; }
    // Names the order of member names of the current row: equal for two rows
    // of one response whose names are the same, in the same order, and never
    // equal across responses. A reader that matched one row's names to its
    // columns may reuse that for every row of the same order.
    quint64 keyOrder() const { return m_keyOrder; }
    // Counts every row, objects or not, from 0.
    qsizetype rowIndex() const { return m_row; }
    const QString& error() const { return m_error; }

private:
    void skipSpace();
    bool parseValue(Value& value);
    bool parseString(Value& value);
    bool parseKey(size_t index, QByteArrayView& key);
    void settleKeyOrder();
    bool parseNumber(Value& value);
    bool parseContainer(Value& value);
    bool parseObject();
    bool fail(const char* what);

    QByteArray m_json;
    qsizetype m_at = 0;
    qsizetype m_row = -1;
    bool m_started = false;
    bool m_done = false;
    bool m_rowIsObject = false;
    static constexpr int MaxDepth = 64;
    int m_depth = 0;
    std::vector<Member> m_members;
    // The last object row's names, plain ones only (an escaped name is left
    // empty and never taken as known): the rows of one response repeat them.
    std::vector<QByteArrayView> m_lastKeys;
    bool m_sameKeys = false;
    quint64 m_keyOrder = 0;
    // Keys written with escapes, unescaped; a deque keeps their addresses.
    std::deque<QByteArray> m_unescapedKeys;
    QString m_error;
};
