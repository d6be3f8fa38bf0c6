#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QUrl>

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

// A header's value by case-insensitive name; empty when absent.
QByteArray findHeader(const HttpHeaders& headers, const QByteArray& name);

// One HTTP request to the backend, as the transport sends it.
struct HttpRequest
{
    enum class Redirects { Follow, Keep };

    QByteArray method = "GET";
    QUrl url;
    HttpHeaders headers;
    QByteArray body;
    Redirects redirects = Redirects::Follow;

    void setHeader(const QByteArray& name, const QByteArray& value);
    QByteArray header(const QByteArray& name) const;
};
