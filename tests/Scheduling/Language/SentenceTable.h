#pragma once

#include "Veyrune/Scheduling/Language/ParseResult.h"

#include <QDateTime>
#include <QStringList>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// One row of a sentence table: what the parser must make of a sentence at a
// pinned moment. Fields are named as nl-parse prints them and their expected
// values written as JSON ("null" for absent, dates as local date-times in the
// row's zone); fields a row does not name are not checked.
struct SentenceCase
{
    struct Field
    {
        const char* name;
        const char* json;
    };

    const char* name;
    const char* sentence;
    std::vector<Field> expected;
    // A line the parser must log while reading the sentence.
    const char* logLine = nullptr;
    // A Wednesday, in summer time.
    const char* now = "2026-04-15T10:00:00";
    const char* zone = "Europe/Berlin";
};

// Pins the clock and captures the log for one test.
class PinnedParse
{
public:
    PinnedParse(const char* localNow, const char* zoneId);
    ~PinnedParse();

    ParseResult parse(const QString& sentence) const;
    const QTimeZone& zone() const { return m_zone; }
    const QStringList& logLines() const { return m_log; }

private:
    QTimeZone m_zone;
    QStringList m_log;
};

class SentenceTable : public testing::TestWithParam<SentenceCase>
{ };

// Failures name the sentence, not the row's bytes.
void PrintTo(const SentenceCase& row, std::ostream* out);

// Test names from the rows' names.
std::string sentenceCaseName(const testing::TestParamInfo<SentenceCase>& info);
