#include "RecordTestSupport.h"

#include "Veyrune/Platform/Foundation/Log.h"

#include <QFile>

void PrintTo(const QJsonObject& object, std::ostream* os)
{
    *os << QJsonDocument(object).toJson(QJsonDocument::Indented).toStdString();
}

namespace {

QJsonObject fixtureFile(const QString& file)
{
    QFile source(QStringLiteral(VEYRUNE_BACKEND_FIXTURES "/") + file);
    if (!source.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot open fixture " << file.toStdString();
        return {};
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(source.readAll(), &error);
    if (error.error != QJsonParseError::NoError) {
        ADD_FAILURE() << file.toStdString() << ": " << error.errorString().toStdString();
        return {};
    }
    return document.object();
}

} // namespace

QJsonObject goldenObject(const QString& file, const QString& record, const QString& variant)
{
    const QJsonValue object = fixtureFile(file).value(record).toObject().value(variant);
    if (!object.isObject())
        ADD_FAILURE() << file.toStdString() << " has no " << record.toStdString() << "."
                      << variant.toStdString();
    return object.toObject();
}

QJsonValue goldenResponse(const QString& source)
{
    return fixtureFile(QStringLiteral("responses.json")).value(source);
}

LogCapture::LogCapture()
{
    Log::setSink([this](const QString& line) { lines.append(line); });
}

LogCapture::~LogCapture()
{
    Log::setSink({});
}
