#include "RecordTestSupport.h"

#include "Veyrune/Backend/RemoteGoalActivityRecords.h"
#include "Veyrune/Platform/Foundation/TextLimits.h"

#include <QLoggingCategory>
#include <QTimeZone>

namespace {

// One field of every kind, required and optional.
struct Probe
{
    QUuid id;
    QString name;
    qint64 count = 0;
    double ratio = 0;
    bool done = false;
    QDateTime at;
    std::optional<QString> note;
    std::optional<RecordCoding::StringMap> payload;

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("id", self.id);
        v("name", self.name);
        v("count", self.count);
        v("ratio", self.ratio);
        v("done", self.done);
        v("at", self.at);
        v("note", self.note);
        v("payload", self.payload);
    }
    static Result<Probe> fromJson(const QJsonObject& o) { return RecordCoding::decode<Probe>(o); }
    bool operator==(const Probe&) const = default;
};

// Texts of columns with limits of their own and of one without.
struct Sent
{
    QString title;
    QString description;
    QString email;
    QString status;

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("title", self.title);
        v("description", self.description);
        v("email", self.email);
        v("status", self.status);
    }
};

QJsonObject probeRow()
{
    return QJsonObject { { "id", "5c0b9d5e-8a3f-4c1e-9b2a-0d4e6f8a1b3c" }, { "name", "Run" }, { "count", 3 },
        { "ratio", 0.5 }, { "done", true }, { "at", "2026-01-05T10:00:00.123456+00:00" }, { "note", "hi" },
        { "payload", QJsonObject { { "message", "Keep going" } } } };
}

QJsonObject with(QJsonObject row, const QString& key, const QJsonValue& value)
{
    row.insert(key, value);
    return row;
}

QDateTime utc(int day, int hour, int minute, int second, int ms = 0)
{
    return QDateTime(QDate(2026, 1, day), QTime(hour, minute, second, ms), Qt::UTC);
}

} // namespace

TEST(RecordCodingTest, ReadsTheTimestampFormsTheBackendSends)
{
    struct Case
    {
        const char* text;
        QDateTime expected;
    };
    const Case cases[] = {
        { "2026-01-05T10:00:00Z", utc(5, 10, 0, 0) },
        { "2026-01-05T10:00:00.123456+00:00", utc(5, 10, 0, 0, 123) },
        { "2026-01-05T10:00:00+00:00", utc(5, 10, 0, 0) },
        { "2026-01-05T10:00:00.5Z", utc(5, 10, 0, 0, 500) },
        { "2026-01-05T10:00:00.123456789Z", utc(5, 10, 0, 0, 123) },
        { "2026-01-05T12:30:00.25+02:30", utc(5, 10, 0, 0, 250) },
        { "2026-01-05T05:00:00-05:00", utc(5, 10, 0, 0) },
        { "2026-01-05 10:00:00.123+00", utc(5, 10, 0, 0, 123) },
        { "2026-01-05T00:30:00+0100", utc(4, 23, 30, 0) },
        { "2026-01-05t10:00:00z", utc(5, 10, 0, 0) },
        // The client's own older writer sent UTC without a zone designator.
        { "2026-01-05T10:00:00.123", utc(5, 10, 0, 0, 123) },
        { "2026-01-05T10:00:00", utc(5, 10, 0, 0) },
        { "2024-02-29T23:59:59.999999-00:30", QDateTime(QDate(2024, 3, 1), QTime(0, 29, 59, 999), Qt::UTC) },
        { "0001-01-01T00:30:00+00:30", QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC) },
        { "9999-12-31T23:59:59.999Z", QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999), Qt::UTC) },
        { " 2026-01-05T10:00:00Z ", utc(5, 10, 0, 0) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Result<Probe> probe = Probe::fromJson(with(probeRow(), "at", c.text));
        ASSERT_TRUE(probe.ok()) << probe.error().message.toStdString();
        EXPECT_EQ(probe->at, c.expected);
        EXPECT_EQ(probe->at.timeSpec(), Qt::UTC);
        expectBytesReadAsDocument<Probe>(with(probeRow(), "at", c.text));
    }
}

TEST(RecordCodingTest, RefusesTextThatIsNoTimestamp)
{
    for (const char* text : { "2026-01-05", "2026-01-05T10:00", "yesterday", "2026-02-30T10:00:00Z",
             "2026-01-05T25:00:00Z", "2026-01-05T10:00:00+2:00", "", "2025-02-29T10:00:00Z",
             "2026-01-05T23:59:60Z", "2026-01-05T10:00:00.Z", "2026-01-05T10:00:00.1234567891Z",
             "2026-01-05T10:00:00+24:00", "2026-01-05T10:00:00+01:60", "2026-01-05T10:00:00Zjunk",
             "0001-01-01T00:30:00+01:00", "9999-12-31T23:30:00-01:00", "0000-06-01T10:00:00Z" }) {
        SCOPED_TRACE(text);
        const QJsonObject row = with(probeRow(), "at", text);
        const Result<Probe> probe = Probe::fromJson(row);
        ASSERT_FALSE(probe.ok());
        EXPECT_THAT(probe.error().message.toStdString(), ::testing::HasSubstr("\"at\""));
        // The reader of response bytes refuses it too: the row is skipped.
        LogCapture log;
        const Result<QList<Probe>> fromBytes = RecordCoding::decodeRows<Probe>(
            QJsonDocument(QJsonArray { row }).toJson(QJsonDocument::Compact), u"probes");
        ASSERT_TRUE(fromBytes.ok());
        EXPECT_TRUE(fromBytes->isEmpty());
        ASSERT_EQ(log.lines.size(), 1);
        EXPECT_THAT(log.lines[0].toStdString(), ::testing::HasSubstr("\"at\""));
    }
}

TEST(RecordCodingTest, WritesDatesAsUtcWithMilliseconds)
{
    const QDateTime berlin(QDate(2026, 7, 1), QTime(12, 0, 0, 7), QTimeZone("Europe/Berlin"));
    EXPECT_EQ(RecordCoding::dateText(berlin), "2026-07-01T10:00:00.007Z");
    EXPECT_EQ(RecordCoding::dateText(utc(5, 10, 0, 0)), "2026-01-05T10:00:00.000Z");
}

TEST(RecordCodingTest, ReadsUuidsInAnyCaseAndWritesThemUpperCase)
{
    const QString lower = "5c0b9d5e-8a3f-4c1e-9b2a-0d4e6f8a1b3c";
    const Result<Probe> fromLower = Probe::fromJson(with(probeRow(), "id", lower));
    const Result<Probe> fromUpper = Probe::fromJson(with(probeRow(), "id", lower.toUpper()));
    ASSERT_TRUE(fromLower.ok() && fromUpper.ok());
    EXPECT_EQ(fromLower->id, fromUpper->id);
    EXPECT_EQ(RecordCoding::encode(*fromLower).value("id").toString(), lower.toUpper());

    for (const char* text : { "{5c0b9d5e-8a3f-4c1e-9b2a-0d4e6f8a1b3c}", "5c0b9d5e8a3f4c1e9b2a0d4e6f8a1b3c",
             "5c0b9d5e-8a3f-4c1e-9b2a-0d4e6f8a1b3", "zc0b9d5e-8a3f-4c1e-9b2a-0d4e6f8a1b3c",
             "5c0b9d5e-8a3f-4c1e-9b2a-0d4e6f8a1b3g", "5c0b9d5e8-a3f-4c1e-9b2a-0d4e6f8a1b3c",
             "5c0b9d5e-8a3f-4c1e-9b2a-0d4e6f8a1b3c\n", "5c0b9d5e-8a3f-4c1e-9b2a-0d4e6f8a1b3c-", "" }) {
        SCOPED_TRACE(text);
        const Result<Probe> probe = Probe::fromJson(with(probeRow(), "id", text));
        ASSERT_FALSE(probe.ok());
        EXPECT_THAT(probe.error().message.toStdString(), ::testing::HasSubstr("\"id\""));
        expectBytesReadAsDocument<Probe>(with(probeRow(), "id", text));
    }
    for (const QString& text :
        { lower, lower.toUpper(), QStringLiteral("00000000-0000-0000-0000-000000000000"),
            QStringLiteral("ffffffff-ffff-ffff-ffff-ffffffffffff") }) {
        SCOPED_TRACE(text.toStdString());
        expectBytesReadAsDocument<Probe>(with(probeRow(), "id", text));
    }
}

TEST(RecordCodingTest, ChecksTheJsonTypeOfEveryValue)
{
    struct Case
    {
        const char* key;
        QJsonValue value;
        bool accepted;
    };
    const Case cases[] = {
        { "count", 120, true },
        { "count", 120.0, true },
        { "count", 1.5, false },
        { "count", "12", false },
        { "count", true, false },
        { "ratio", 120, true },
        { "ratio", "0.5", false },
        { "done", false, true },
        { "done", "true", false },
        { "done", 1, false },
        { "name", "", true },
        { "name", 5, false },
        { "note", 5, false },
        { "payload", QJsonObject {}, true },
        { "payload", QJsonObject { { "count", 1 } }, false },
        { "payload", QJsonObject { { "nested", QJsonObject {} } }, false },
        { "payload", QJsonArray { "a" }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + QJsonDocument(QJsonArray { c.value }).toJson().toStdString());
        const Result<Probe> probe = Probe::fromJson(with(probeRow(), c.key, c.value));
        EXPECT_EQ(probe.ok(), c.accepted);
        expectBytesReadAsDocument<Probe>(with(probeRow(), c.key, c.value));
        if (!probe.ok()) {
            EXPECT_THAT(
                probe.error().message.toStdString(), ::testing::HasSubstr('"' + std::string(c.key) + '"'));
        }
    }
}

TEST(RecordCodingTest, KeepsLargeIntegersExact)
{
    const QJsonObject row = QJsonDocument::fromJson(R"({"count": 9007199254740993})").object();
    const Result<Probe> probe = Probe::fromJson(with(probeRow(), "count", row.value("count")));
    ASSERT_TRUE(probe.ok());
    EXPECT_EQ(probe->count, 9007199254740993LL);
}

TEST(RecordCodingTest, DistinguishesAnEmptyPayloadFromNone)
{
    const Result<Probe> empty = Probe::fromJson(with(probeRow(), "payload", QJsonObject {}));
    const Result<Probe> none = Probe::fromJson(with(probeRow(), "payload", QJsonValue::Null));
    ASSERT_TRUE(empty.ok() && none.ok());
    EXPECT_TRUE(empty->payload.has_value());
    EXPECT_TRUE(empty->payload->isEmpty());
    EXPECT_FALSE(none->payload.has_value());
}

TEST(RecordCodingTest, MatchesKeysExactlyAndIgnoresUnknownOnes)
{
    QJsonObject row = with(probeRow(), "added_later", "x");
    EXPECT_TRUE(Probe::fromJson(row).ok());

    expectBytesReadAsDocument<Probe>(row);

    row.remove("name");
    row.insert("Name", "Run");
    row.insert("name ", "Run");
    row.insert("nam", "Run");
    row.insert("names", "Run");
    const Result<Probe> probe = Probe::fromJson(row);
    ASSERT_FALSE(probe.ok());
    EXPECT_EQ(probe.error().message, "missing key \"name\"");
    expectBytesReadAsDocument<Probe>(row);
}

TEST(RecordCodingTest, WritesEmptyOptionalsAsNullOrLeavesThemOut)
{
    Probe probe;
    const QJsonObject everyKey = RecordCoding::encode(probe);
    EXPECT_EQ(everyKey.keys().size(), 8);
    EXPECT_TRUE(everyKey.value("note").isNull());
    EXPECT_TRUE(everyKey.value("payload").isNull());

    const QJsonObject partial = RecordCoding::encode(probe, RecordCoding::AbsentOptional::LeaveOut);
    EXPECT_FALSE(partial.contains("note"));
    EXPECT_FALSE(partial.contains("payload"));
    EXPECT_EQ(partial.keys().size(), 6);
}

TEST(RecordCodingTest, WritesJsonTextThatReadsBackAsTheEncodedObject)
{
    Probe probe;
    probe.id = QUuid::createUuid();
    probe.name = QString::fromUtf8("Tab\tline\nquote\" back\\ bell\x07 \u00e9\U0001F600");
    probe.count = -9007199254740993LL;
    probe.ratio = 0.1;
    probe.at = utc(5, 10, 0, 0, 250);
    probe.payload = RecordCoding::StringMap { { "message", "Keep \"going\"" } };
    for (const Probe& written : { probe, Probe {} }) {
        QJsonParseError error;
        const QJsonDocument text = QJsonDocument::fromJson(RecordCoding::encodeText(written), &error);
        ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
        EXPECT_EQ(text.object(), RecordCoding::encode(written));
    }
}

TEST(RecordCodingTest, ConvertsSnakeCaseKeys)
{
    const QJsonObject converted = RecordCoding::convertFromSnakeCase(QJsonObject {
        { "start_date", 1 }, { "id", 2 }, { "_private_key", 3 }, { "a_b_c", 4 }, { "trailing_", 5 } });
    EXPECT_EQ(converted,
        (QJsonObject {
            { "startDate", 1 }, { "id", 2 }, { "_privateKey", 3 }, { "aBC", 4 }, { "trailing_", 5 } }));
}

TEST(RecordCodingTest, ListDecodingSkipsABadRowAndLogsIt)
{
    QJsonObject missingName = probeRow();
    missingName.remove("name");
    const QJsonArray rows { probeRow(), missingName, "not an object", with(probeRow(), "name", "Swim") };

    LogCapture log;
    const QList<Probe> probes = RecordCoding::decodeList<Probe>(rows, u"probes");
    ASSERT_EQ(probes.size(), 2);
    EXPECT_EQ(probes[0].name, "Run");
    EXPECT_EQ(probes[1].name, "Swim");
    ASSERT_EQ(log.lines.size(), 2);
    EXPECT_THAT(log.lines[0].toStdString(), ::testing::StartsWith("[Sync][ERROR] "));
    EXPECT_THAT(log.lines[0].toStdString(), ::testing::HasSubstr("row 1 of probes"));
    EXPECT_THAT(log.lines[0].toStdString(), ::testing::HasSubstr("\"name\""));
    EXPECT_THAT(log.lines[1].toStdString(), ::testing::HasSubstr("row 2 of probes"));
}

TEST(RecordCodingTest, AResponseThatIsNoArrayIsAnErrorNotAnEmptyList)
{
    const Result<QList<Probe>> broken
        = RecordCoding::decodeList<Probe>(QJsonValue(QJsonObject {}), u"probes");
    ASSERT_FALSE(broken.ok());
    EXPECT_THAT(broken.error().message.toStdString(), ::testing::HasSubstr("probes"));

    const Result<QList<Probe>> empty = RecordCoding::decodeList<Probe>(QJsonValue(QJsonArray {}), u"probes");
    ASSERT_TRUE(empty.ok());
    EXPECT_TRUE(empty->isEmpty());
}

TEST(RecordCodingTest, ResponseBytesDecodeStraightIntoRecords)
{
    // Escapes and characters past ASCII, numbers in every JSON spelling, keys
    // in another order than the record's and keys the record does not know.
    const QByteArray text = R"([
        {"name": "Tab\tQuote\" \u00e9\ud83d\ude00 ü", "count": 9007199254740993, "ratio": 1e-2,
         "done": false, "at": "2026-01-05T10:00:00Z", "id": "5C0B9D5E-8A3F-4C1E-9B2A-0D4E6F8A1B3C",
         "note": null, "payload": {"message": "Keep \"going\""}, "extra": [1, {"a": "]"}]},
        {"id": "5c0b9d5e-8a3f-4c1e-9b2a-0d4e6f8a1b3c", "name": "", "count": -120.0, "ratio": 2,
         "done": true, "at": "2026-01-05 10:00:00.123456+01:00"}
    ])";
    const Result<QList<Probe>> probes = RecordCoding::decodeRows<Probe>(text, u"probes");
    ASSERT_TRUE(probes.ok()) << probes.error().message.toStdString();
    ASSERT_EQ(probes->size(), 2);
    EXPECT_EQ(probes->at(0).name, QString::fromUtf8("Tab\tQuote\" \u00e9\U0001F600 \u00fc"));
    EXPECT_EQ(probes->at(0).count, 9007199254740993LL);
    EXPECT_EQ(probes->at(0).ratio, 0.01);
    EXPECT_FALSE(probes->at(0).note);
    EXPECT_EQ(probes->at(0).payload->value("message"), "Keep \"going\"");
    EXPECT_EQ(probes->at(1).count, -120);
    EXPECT_EQ(probes->at(1).at, QDateTime(QDate(2026, 1, 5), QTime(9, 0, 0, 123), Qt::UTC));
    EXPECT_FALSE(probes->at(1).payload);
}

TEST(RecordCodingTest, ResponseBytesThatAreNoListOfRowsAreAnError)
{
    for (const char* broken : { R"({"id": 1})", R"([{"id": "x"})", R"([{"id": "x",}])", R"([{"id": tru}])",
             R"([{"id": "x"}] trailing)", R"([{"id": "unfinished}])" }) {
        SCOPED_TRACE(broken);
        EXPECT_FALSE(RecordCoding::decodeRows<Probe>(QByteArray(broken), u"probes").ok());
    }
    const Result<QList<Probe>> empty = RecordCoding::decodeRows<Probe>(QByteArray(" [ ] "), u"probes");
    ASSERT_TRUE(empty.ok());
    EXPECT_TRUE(empty->isEmpty());

    LogCapture log;
    const Result<QList<Probe>> some = RecordCoding::decodeRows<Probe>(
        QJsonDocument(QJsonArray { probeRow(), "not an object", with(probeRow(), "name", "Swim") })
            .toJson(QJsonDocument::Compact),
        u"probes");
    ASSERT_TRUE(some.ok());
    EXPECT_EQ(some->size(), 2);
    ASSERT_EQ(log.lines.size(), 1);
    EXPECT_THAT(log.lines[0].toStdString(), ::testing::HasSubstr("row 1 of probes"));
}

TEST(RecordCodingTest, RowsReadRightWhereTheirMemberNamesChangeFromRowToRow)
{
    // The reader matches names once per order and reuses that for the rows
    // after: every change of name or order, at any place, is seen.
    const char* id = R"("id":"5c0b9d5e-8a3f-4c1e-9b2a-0d4e6f8a1b3c")";
    const char* rest = R"("count":1,"ratio":0.5,"done":true,"at":"2026-01-05T10:00:00Z")";
    const auto row = [&](const char* name, const char* tail = "") {
        return QByteArray("{") + id + "," + name + "," + rest + tail + "}";
    };
    const QByteArray text = "[" + row(R"("name":"A","note":"x")") + ",\n " + row(R"("name":"B","note":"y")")
        + "," + row(R"("names":"C","note":"z")") + "," + row(R"("nam":"D","note":"z")") + ","
        + row(R"("note":"w","name":"E")") + "," + row(R"("n\u0061me":"F","note":"v")") + ","
        + row(R"("name":"G","note":"u")") + "," + row(R"("name":"H")") + ","
        + row(R"("name":"I","note":"t")", R"(,"name":"second")") + "," + row(R"("Name":"J","note":"s")")
        + "]";
    LogCapture log;
    const Result<QList<Probe>> probes = RecordCoding::decodeRows<Probe>(text, u"probes");
    ASSERT_TRUE(probes.ok()) << probes.error().message.toStdString();
    QStringList names;
    QStringList notes;
    for (const Probe& probe : *probes) {
        names.append(probe.name);
        notes.append(probe.note.value_or(QStringLiteral("-")));
    }
    EXPECT_EQ(names, QStringList({ "A", "B", "E", "F", "G", "H", "I" }));
    EXPECT_EQ(notes, QStringList({ "x", "y", "w", "v", "u", "-", "t" }));
    ASSERT_EQ(log.lines.size(), 3);
    EXPECT_THAT(log.lines[0].toStdString(), ::testing::HasSubstr("row 2 of probes"));
    EXPECT_THAT(log.lines[1].toStdString(), ::testing::HasSubstr("row 3 of probes"));
    EXPECT_THAT(log.lines[2].toStdString(), ::testing::HasSubstr("row 9 of probes"));
    EXPECT_THAT(log.lines[2].toStdString(), ::testing::HasSubstr("missing key \"name\""));
}

TEST(RecordCodingTest, TextsThatRepeatDownAResponseReadAsWritten)
{
    // A text equal to the row before's is shared with it; one of the same
    // length, an escaped spelling or an empty one is read on its own.
    const QStringList names { "Run", "Run", "Ran", "R\u00fcn", "R\u00fcn", "", "", "Run", "Run\"", "Run" };
    QJsonArray rows;
    for (const QString& name : names)
        rows.append(with(with(probeRow(), "name", name), "note", name));
    const Result<QList<Probe>> probes
        = RecordCoding::decodeRows<Probe>(QJsonDocument(rows)
                                              .toJson(QJsonDocument::Compact)
                                              .replace("\"Run\",\"note\"", "\"R\\u0075n\",\"note\""),
            u"probes");
    ASSERT_TRUE(probes.ok()) << probes.error().message.toStdString();
    QStringList read;
    for (const Probe& probe : *probes) {
        EXPECT_EQ(probe.note, probe.name);
        read.append(probe.name);
    }
    EXPECT_EQ(read, names);
    EXPECT_FALSE(probes->at(5).name.isNull());
}

TEST(RecordCodingTest, QueriesReadTheRowsOfAFieldRecordFromTheBytes)
{
    // The log line that names a skipped row's position is the byte reader's.
    LogCapture log;
    const Result<QList<Probe>> probes = RowDecoding<Probe>::decode(
        QJsonDocument(QJsonArray { probeRow(), QJsonObject { { "name", "Swim" } } }).toJson(),
        QStringLiteral("probes"));
    ASSERT_TRUE(probes.ok());
    EXPECT_EQ(probes->size(), 1);
    ASSERT_EQ(log.lines.size(), 1);
    EXPECT_THAT(log.lines[0].toStdString(), ::testing::HasSubstr("row 1 of probes"));
}

// One row of the probe with `name` and `count` written as raw JSON text.
QByteArray probeText(const char* name, const char* count)
{
    return QByteArray(R"([{"id": "5c0b9d5e-8a3f-4c1e-9b2a-0d4e6f8a1b3c", "name": )") + name + R"(, "count": )"
        + count + R"(, "ratio": 0.5, "done": true, "at": "2026-01-05T10:00:00Z"}])";
}

TEST(RecordCodingTest, ResponseBytesReadTrickyTextAsTheDocumentDoes)
{
    struct Case
    {
        const char* name;
        const char* count;
    };
    const Case cases[] = {
        { R"("a\/b\\c\"d")", "1" },
        { R"("\u00e9\u20ac\ud83d\ude00")", "1" },
        { R"("\uD83D\uDE00 upper")", "1" },
        { R"("nul \u0000 inside")", "1" },
        { R"("\b\f\n\r\t")", "1" },
        { "\"plain \xc3\xbc\xe2\x82\xac \xf0\x9f\x98\x80\"", "1" },
        { R"("")", "9223372036854775807" },
        { R"("")", "-9223372036854775808" },
        { R"("")", "1E2" },
        { R"("")", "-0" },
        { R"("")", "12.50e1" },
        { R"("")", "9223372036854775808" },
        { R"("")", "0.1" },
    };
    for (const Case& c : cases) {
        const QByteArray text = probeText(c.name, c.count);
        SCOPED_TRACE(text.toStdString());
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(text, &error);
        ASSERT_EQ(error.error, QJsonParseError::NoError);
        const Result<Probe> viaDocument = Probe::fromJson(document.array().first().toObject());
        LogCapture log;
        const Result<QList<Probe>> viaBytes = RecordCoding::decodeRows<Probe>(text, u"probes");
        ASSERT_TRUE(viaBytes.ok()) << viaBytes.error().message.toStdString();
        ASSERT_EQ(viaBytes->size(), viaDocument.ok() ? 1 : 0);
        if (viaDocument.ok()) {
            EXPECT_TRUE(viaBytes->first() == *viaDocument) << viaBytes->first().name.toStdString();
        }
    }
}

TEST(RecordCodingTest, ResponseBytesFindEveryEscapeAndControlCharacterWhereverItStands)
{
    // Strings are scanned a word at a time: an escape, a quote or a control
    // character at any place in a word, after bytes past ASCII, must be seen.
    for (int at = 0; at <= 17; ++at) {
        SCOPED_TRACE(at);
        const QByteArray before = QByteArray("\xc3\xbc").repeated(at / 2) + QByteArray(at % 2, 'a');
        const QByteArray after(17 - at, 'b');
        const Result<QList<Probe>> escaped = RecordCoding::decodeRows<Probe>(
            probeText(('"' + before + R"(\"\\)" + after + '"').constData(), "1"), u"probes");
        ASSERT_TRUE(escaped.ok() && escaped->size() == 1);
        EXPECT_EQ(escaped->first().name, QString::fromUtf8(before + "\"\\" + after));
        const Result<QList<Probe>> control = RecordCoding::decodeRows<Probe>(
            probeText(('"' + before + '\x1f' + after + '"').constData(), "1"), u"probes");
        EXPECT_FALSE(control.ok());
    }
}

TEST(RecordCodingTest, ALoneSurrogateInResponseBytesReadsAsTheReplacementCharacter)
{
    // The server never sends one; a string with half a pair is kept as text
    // the store can write, not as broken UTF-16.
    for (const char* name : { R"("\ud83d alone")", R"("\ude00 alone")" }) {
        SCOPED_TRACE(name);
        const Result<QList<Probe>> read = RecordCoding::decodeRows<Probe>(probeText(name, "1"), u"probes");
        ASSERT_TRUE(read.ok() && read->size() == 1);
        EXPECT_EQ(read->first().name, QString(QChar::ReplacementCharacter) + QStringLiteral(" alone"));
    }
}

TEST(RecordCodingTest, MalformedResponseBytesFailTheWholeReadAndNameTheFault)
{
    // Each is broken in a row the record would otherwise take: the read fails
    // whole, so no part of it is applied.
    struct Case
    {
        QByteArray text;
        const char* fault;
    };
    const auto withPayload = [](const char* payload) {
        return probeText(R"("Run")", "1").replace("}]", ", \"payload\": " + QByteArray(payload) + "}]");
    };
    const Case cases[] = {
        { probeText(R"("bad \x escape")", "1"), "unknown escape" },
        { probeText(R"("cut \u12")", "1"), "unknown escape" },
        { probeText("\"raw \x01 control\"", "1"), "control character" },
        { probeText(R"("unfinished)", "1"), "" },
        { probeText(R"("Run")", "01"), "expected ',' or '}'" },
        { probeText(R"("Run")", "1."), "malformed number" },
        { probeText(R"("Run")", "-"), "malformed number" },
        { probeText(R"("Run")", "1e"), "malformed number" },
        { probeText(R"("Run")", "+1"), "unexpected character" },
        { withPayload(R"({"message": })"), "unexpected character" },
        { withPayload(R"({"message": "a",})"), "expected a member name" },
        { withPayload(R"({"message" "a"})"), "expected ':'" },
        { withPayload(R"([1,,2])"), "unexpected character" },
        { withPayload(R"([1 2])"), "expected ',' or ']'" },
        { withPayload(QByteArray(100, '[').append(QByteArray(100, ']')).constData()), "nested too deeply" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const Result<QList<Probe>> read = RecordCoding::decodeRows<Probe>(c.text, u"probes");
        ASSERT_FALSE(read.ok());
        EXPECT_THAT(read.error().message.toStdString(), ::testing::HasSubstr("not valid JSON"));
        EXPECT_THAT(read.error().message.toStdString(), ::testing::HasSubstr(c.fault));
    }
}

// Texts longer than the store keeps, from another user's rows, are cut once
// where a row is read, by either reader: at the column's bound, counted in
// characters, never halving one; a column the store does not bound is kept.
// What goes to the server holds no text it would refuse: each is cut to its
// column's limit (a name's, a long text's, every other text's), the writer
// names what it cut, and both writers send the same.
TEST(RecordCodingTest, TextsLongerThanTheServerKeepsAreCutBeforeTheyAreSent)
{
    const Sent sent { QString(1001, u't'), QString(100'001, u'd'), QString(501, u'e'),
        QStringLiteral("open") };
    RecordCoding::JsonTextWriter writer;
    Sent::visit(sent, writer);
    EXPECT_EQ(writer.cutColumns(), (QList<const char*> { "title", "description", "email" }));
    const QJsonObject text = QJsonDocument::fromJson(writer.text()).object();
    EXPECT_EQ(text, RecordCoding::encode(sent));
    EXPECT_EQ(text.value("title").toString(), QString(1000, u't'));
    EXPECT_EQ(text.value("description").toString(), QString(100'000, u'd'));
    EXPECT_EQ(text.value("email").toString(), QString(500, u'e'));
    EXPECT_EQ(text.value("status").toString(), "open");
}

TEST(RecordCodingTest, TextsLongerThanTheStoreKeepsAreCutWhereTheRowIsRead)
{
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");
    const QString title = QString(999, u'a') + smile + QStringLiteral("b\n");
    const QString note = QStringLiteral("line\n") + QString(100'000, u'x');
    const QJsonObject row = with(with(probeRow(), "name", title), "note", note);

    const Result<Probe> read = Probe::fromJson(row);
    ASSERT_TRUE(read.ok()) << read.error().message.toStdString();
    const Result<QList<Probe>> rows
        = RecordCoding::decodeRows<Probe>(QJsonDocument(QJsonArray { row }).toJson(), u"probe");
    ASSERT_TRUE(rows.ok());
    ASSERT_EQ(rows->size(), 1);
    for (const Probe& probe : { *read, rows->first() }) {
        EXPECT_EQ(probe.name, QString(999, u'a') + smile) << "1,000 characters, the last one whole";
        ASSERT_TRUE(probe.note);
        EXPECT_EQ(probe.note->size(), 100'000);
        EXPECT_TRUE(probe.note->startsWith(u"line\n"));
    }
    const Result<Probe> withinBounds = Probe::fromJson(probeRow());
    ASSERT_TRUE(withinBounds.ok());
    EXPECT_EQ(withinBounds->name, "Run");

    const QString picture = QStringLiteral("https://example.test/") + QString(5000, u'p');
    const QJsonObject noteRow { { "id", "5c0b9d5e-8a3f-4c1e-9b2a-0d4e6f8a1b3c" },
        { "goal_id", "6c0b9d5e-8a3f-4c1e-9b2a-0d4e6f8a1b3c" },
        { "user_id", "7c0b9d5e-8a3f-4c1e-9b2a-0d4e6f8a1b3c" }, { "text", "Hi" },
        { "author_profile_picture_url", picture }, { "created_at", "2026-01-05T10:00:00Z" },
        { "updated_at", "2026-01-05T10:00:00Z" } };
    const Result<QList<RemoteNoteDTO>> notes = RecordCoding::decodeRows<RemoteNoteDTO>(
        QJsonDocument(QJsonArray { noteRow }).toJson(), u"goal_notes");
    ASSERT_TRUE(notes.ok());
    ASSERT_EQ(notes->size(), 1);
    EXPECT_EQ(notes->first().authorProfilePictureUrl, picture.left(TextLimits::address))
        << "an address is cut at an address's limit, not at a title's";
}

// A library's lines are logged under its own area, the one its folder names.
TEST(RecordCodingLog, ASkippedRowIsLoggedUnderTheBackendsArea)
{
    LogCapture log;
    QLoggingCategory::setFilterRules(QStringLiteral("veyrune.backend.info=false"));
    RecordCoding::logSkippedRow(u"goals", 2, QStringLiteral("no id"));
    QLoggingCategory::setFilterRules({});
    RecordCoding::logSkippedRow(u"goals", 3, QStringLiteral("no id"));
    ASSERT_EQ(log.lines.size(), 1);
    EXPECT_TRUE(log.lines.first().contains(QStringLiteral("Skipped row 3 of goals")))
        << log.lines.first().toStdString();
}
