#pragma once

#include <QJsonObject>
#include <QString>
#include <QUuid>

#include <optional>

// A motivational quote: its text ("q") and author ("a").
struct Quote
{
    QUuid id = QUuid::createUuid();
    QString content;
    QString author;

    // No value unless "q" and "a" are both strings; other members are ignored.
    static std::optional<Quote> fromJson(const QJsonObject& object)
    {
        const QJsonValue text = object.value(QLatin1String("q"));
        const QJsonValue author = object.value(QLatin1String("a"));
        if (!text.isString() || !author.isString())
            return std::nullopt;
        return Quote { QUuid::createUuid(), text.toString(), author.toString() };
    }
};
