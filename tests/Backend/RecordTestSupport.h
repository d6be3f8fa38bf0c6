#pragma once

#include "Support/QtPrinters.h"

#include "Veyrune/Backend/RecordCoding.h"

#include <QJsonDocument>
#include <QStringList>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

void PrintTo(const QJsonObject& object, std::ostream* os);

// One record's golden objects from a fixture file: "backend" (a row as the backend
// sends it), "client" (the same values as the client writes them) and, for records
// that are sent, "client_minimal" (every optional empty).
QJsonObject goldenObject(const QString& file, const QString& record, const QString& variant);

// A whole response body from fixtures/responses.json, as the backend sends it.
QJsonValue goldenResponse(const QString& source);

// Catches the log lines written while it lives.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    QStringList lines;
};

// Counts the fields of a record that hold no value.
class EmptyFieldCounter
{
public:
    template <typename T>
    void operator()(const char*, const T&)
    { }
    template <typename T>
    void operator()(const char* key, const std::optional<T>& field)
    {
        if (!field)
            empty.append(QLatin1String(key));
    }
    QStringList empty;
};

template <typename T>
QStringList emptyFields(const T& record)
{
    EmptyFieldCounter counter;
    T::visit(record, counter);
    return counter.empty;
}

// Decoding a full row fills every field, and writing the result back gives the
// client's form of the same values: every key, UUIDs upper case, dates in UTC.
// The reader of response bytes must read a row as the document reader does:
// the same record, or a failure with the same message.
template <typename T>
void expectBytesReadAsDocument(const QJsonObject& row)
{
    const Result<T> viaDocument = T::fromJson(row);
    JsonRows rows(QJsonDocument(QJsonArray { row }).toJson(QJsonDocument::Compact));
    ASSERT_TRUE(rows.next()) << rows.error().toStdString();
    RecordCoding::RowLayout layout;
    const Result<T> viaBytes = RecordCoding::decodeRow<T>(rows, layout);
    ASSERT_EQ(viaBytes.ok(), viaDocument.ok());
    if (viaDocument.ok())
        EXPECT_TRUE(*viaBytes == *viaDocument);
    else
        EXPECT_EQ(viaBytes.error().message, viaDocument.error().message);
}

template <typename T>
void expectDecodesGolden(const QString& file, const QString& name)
{
    SCOPED_TRACE(name.toStdString());
    const Result<T> decoded = T::fromJson(goldenObject(file, name, QStringLiteral("backend")));
    ASSERT_TRUE(decoded.ok()) << decoded.error().message.toStdString();
    expectBytesReadAsDocument<T>(goldenObject(file, name, QStringLiteral("backend")));
    EXPECT_THAT(emptyFields(*decoded), ::testing::IsEmpty());
    EXPECT_EQ(RecordCoding::encode(*decoded), goldenObject(file, name, QStringLiteral("client")));
}

// For every key of the record: without it, with null in it, and with a value of the
// wrong JSON type. A required key fails naming the key; an optional one leaves its
// field empty; a wrong type fails for every key.
template <typename T>
void expectPresenceRules(const QJsonObject& fullRow, const QStringList& required)
{
    const QStringList keys = RecordCoding::keys<T>();
    for (const QString& key : required)
        EXPECT_TRUE(keys.contains(key)) << "no key " << key.toStdString();
    for (const QString& key : keys) {
        SCOPED_TRACE(key.toStdString());
        ASSERT_TRUE(fullRow.contains(key));
        const bool isRequired = required.contains(key);
        const QString quoted = u'"' + key + u'"';
        for (const QJsonValue& emptied :
            { QJsonValue(QJsonValue::Undefined), QJsonValue(QJsonValue::Null) }) {
            QJsonObject row = fullRow;
            if (emptied.isUndefined())
                row.remove(key);
            else
                row.insert(key, emptied);
            const Result<T> decoded = T::fromJson(row);
            expectBytesReadAsDocument<T>(row);
            if (isRequired) {
                ASSERT_FALSE(decoded.ok());
                EXPECT_THAT(
                    decoded.error().message.toStdString(), ::testing::HasSubstr(quoted.toStdString()));
            } else {
                ASSERT_TRUE(decoded.ok()) << decoded.error().message.toStdString();
                EXPECT_EQ(emptyFields(*decoded), QStringList { key });
            }
        }
        QJsonObject wrongType = fullRow;
        wrongType.insert(key, QJsonArray { 1 });
        expectBytesReadAsDocument<T>(wrongType);
        const Result<T> decoded = T::fromJson(wrongType);
        ASSERT_FALSE(decoded.ok());
        EXPECT_THAT(decoded.error().message.toStdString(), ::testing::HasSubstr(quoted.toStdString()));
    }
}

// A record that is sent: built from the golden client object, it writes exactly that
// object back, and with every optional empty it writes each of them as null.
template <typename T>
void expectEncodesGolden(const QString& file, const QString& name)
{
    SCOPED_TRACE(name.toStdString());
    for (const QString& variant : { QStringLiteral("client"), QStringLiteral("client_minimal") }) {
        const QJsonObject golden = goldenObject(file, name, variant);
        const Result<T> record = RecordCoding::decode<T>(golden);
        ASSERT_TRUE(record.ok()) << record.error().message.toStdString();
        EXPECT_EQ(record->toJson(), golden) << variant.toStdString();
        // The text the uploads send reads as the same object.
        QJsonParseError error;
        const QJsonDocument text = QJsonDocument::fromJson(RecordCoding::encodeText(*record), &error);
        ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
        EXPECT_EQ(text.object(), golden) << variant.toStdString();
    }
}

// A record read from the backend and written back by the client: every check above,
// and what the client writes reads back as the record the backend row gave.
template <typename T>
void expectTwoWayGolden(const QString& file, const QString& name, const QStringList& required)
{
    SCOPED_TRACE(name.toStdString());
    const QJsonObject backend = goldenObject(file, name, QStringLiteral("backend"));
    expectDecodesGolden<T>(file, name);
    expectPresenceRules<T>(backend, required);
    expectEncodesGolden<T>(file, name);
    const Result<T> fromBackend = T::fromJson(backend);
    const Result<T> fromClient = T::fromJson(goldenObject(file, name, QStringLiteral("client")));
    ASSERT_TRUE(fromBackend.ok() && fromClient.ok());
    EXPECT_TRUE(*fromBackend == *fromClient);
}

// A record that is only read from the backend.
template <typename T>
void expectReadGolden(const QString& file, const QString& name, const QStringList& required)
{
    SCOPED_TRACE(name.toStdString());
    expectDecodesGolden<T>(file, name);
    expectPresenceRules<T>(goldenObject(file, name, QStringLiteral("backend")), required);
}
