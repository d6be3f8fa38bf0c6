// nl-parse --now 2026-04-15T10:00:00 --tz Europe/Berlin
//
// Reads one sentence per line on standard input, each a JSON string (so tabs,
// line breaks and other escapes survive), and prints one JSON object per line
// with what the sentence parser made of it. The parser's own log lines go to
// standard error so that standard output stays one object per sentence.
#include "IntentJson.h"

#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/LocalCalendar.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Scheduling/Language/NaturalLanguageParser.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

namespace {

void fail(const QString& message)
{
    std::fprintf(stderr, "nl-parse: %s\n", qPrintable(message));
    std::exit(2);
}

QTimeZone zoneFrom(const QString& id)
{
    if (id.isEmpty())
        return QTimeZone::systemTimeZone();
    const QTimeZone zone(id.toUtf8());
    if (!zone.isValid())
        fail(QStringLiteral("unknown time zone \"%1\"").arg(id));
    return zone;
}

// A date-time with an offset is that instant; one without is a wall-clock time in the zone.
QDateTime nowFrom(const QString& text, const QTimeZone& zone)
{
    const QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!parsed.isValid())
        fail(QStringLiteral("--now wants an ISO 8601 date-time such as 2026-04-15T10:00:00, not \"%1\"")
                 .arg(text));
    if (parsed.timeSpec() != Qt::LocalTime)
        return parsed;
    const QDateTime local = LocalCalendar::at(parsed.date(), parsed.time(), zone);
    if (!local.isValid())
        fail(QStringLiteral("--now %1 does not exist in %2").arg(text, QString::fromUtf8(zone.id())));
    return local;
}

// The line as one JSON string, or nothing when it is anything else.
std::optional<QString> sentenceFrom(const std::string& line)
{
    QJsonParseError error;
    const QJsonDocument document
        = QJsonDocument::fromJson(QByteArray("[") + QByteArray::fromStdString(line) + "]", &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    const QJsonArray array = document.array();
    if (array.size() != 1 || !array.first().isString())
        return std::nullopt;
    return array.first().toString();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("nl-parse"));

    QCommandLineParser options;
    options.setApplicationDescription(QStringLiteral("Reads sentences as JSON strings, one per line, on "
                                                     "standard input and prints one JSON object per line "
                                                     "with the sentence parser's result."));
    options.addHelpOption();
    const QCommandLineOption nowOption(QStringLiteral("now"),
        QStringLiteral(
            "The current moment, as a local date-time in the zone (2026-04-15T10:00:00) or with an "
            "offset. Default: the system clock."),
        QStringLiteral("date-time"));
    const QCommandLineOption zoneOption(QStringLiteral("tz"),
        QStringLiteral(
            "The time zone of the calendar, an IANA id (Europe/Berlin). Default: the system zone."),
        QStringLiteral("zone"));
    options.addOption(nowOption);
    options.addOption(zoneOption);
    options.process(app);

    const QTimeZone zone = zoneFrom(options.value(zoneOption));
    if (options.isSet(nowOption))
        Clock::setNow(nowFrom(options.value(nowOption), zone));
    Log::setSink([](const QString& line) { std::fprintf(stderr, "%s\n", qPrintable(line)); });

    const NaturalLanguageParser parser(zone);
    int lineNumber = 0;
    bool allRead = true;
    for (std::string line; std::getline(std::cin, line);) {
        ++lineNumber;
        const std::optional<QString> sentence = sentenceFrom(line);
        if (!sentence) {
            std::fprintf(stderr, "nl-parse: line %d is not a JSON string\n", lineNumber);
            std::printf("{\"error\":\"not a JSON string\",\"line\":%d}\n", lineNumber);
            allRead = false;
            continue;
        }
        const QByteArray output = IntentJson::line(parser.parse(*sentence), zone);
        std::fwrite(output.constData(), 1, std::size_t(output.size()), stdout);
        std::fputc('\n', stdout);
    }
    return allRead ? 0 : 1;
}
