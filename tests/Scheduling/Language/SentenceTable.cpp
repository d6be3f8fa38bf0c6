#include "SentenceTable.h"

#include "tools/IntentJson.h"

#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/LocalCalendar.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Scheduling/Language/NaturalLanguageParser.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cctype>

namespace {

QJsonValue jsonValue(const char* text)
{
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray("[") + text + "]");
    EXPECT_TRUE(document.isArray()) << "not JSON: " << text;
    return document.array().first();
}

} // namespace

PinnedParse::PinnedParse(const char* localNow, const char* zoneId)
    : m_zone(zoneId)
{
    const QDateTime wall = QDateTime::fromString(QString::fromLatin1(localNow), Qt::ISODate);
    Clock::setNow(LocalCalendar::at(wall.date(), wall.time(), m_zone));
    Log::setSink([this](const QString& line) { m_log.append(line); });
}

PinnedParse::~PinnedParse()
{
    Log::setSink({});
    Clock::reset();
}

ParseResult PinnedParse::parse(const QString& sentence) const
{
    return NaturalLanguageParser(m_zone).parse(sentence);
}

TEST_P(SentenceTable, ReadsTheExpectedFields)
{
    const SentenceCase& row = GetParam();
    const PinnedParse pinned(row.now, row.zone);
    const QByteArray line = IntentJson::line(pinned.parse(QString::fromUtf8(row.sentence)), pinned.zone());
    const QJsonObject actual = QJsonDocument::fromJson(line).object();
    for (const SentenceCase::Field& field : row.expected) {
        ASSERT_TRUE(actual.contains(QLatin1String(field.name)))
            << "no field " << field.name << " in " << line.data();
        EXPECT_EQ(actual.value(QLatin1String(field.name)), jsonValue(field.json))
            << field.name << " of \"" << row.sentence << "\"\n  got " << line.data();
    }
    if (row.logLine) {
        EXPECT_TRUE(pinned.logLines().contains(QString::fromUtf8(row.logLine)))
            << "missing log line \"" << row.logLine << "\"; logged:\n"
            << pinned.logLines().join(u'\n').toStdString();
    }
}

void PrintTo(const SentenceCase& row, std::ostream* out)
{
    *out << '"' << row.sentence << "\" at " << row.now << ' ' << row.zone;
}

std::string sentenceCaseName(const testing::TestParamInfo<SentenceCase>& info)
{
    std::string name = info.param.name;
    for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    }
    return name;
}
