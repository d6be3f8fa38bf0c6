#include "QuoteService.h"

#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Sync/Engine/Cloud.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkReply>

namespace {

constexpr int TransferTimeoutMs = 60'000;

} // namespace

QUrl QuoteService::defaultAddress()
{
    const QString configured = qEnvironmentVariable("VEYRUNE_QUOTE_URL");
    if (!configured.isEmpty())
        return QUrl(configured, QUrl::StrictMode);
    QUrl address = Cloud::url();
    address.setPath(address.path() + QStringLiteral("/api/random"));
    return address;
}

QuoteService::QuoteService(QUrl address, QObject* parent)
    : QObject(parent)
    , m_address(std::move(address))
{
    m_network.setTransferTimeout(TransferTimeoutMs);
}

void QuoteService::fetchQuote()
{
    m_isLoading = true;
    m_error.reset();
    Q_EMIT changed();
    if (!m_address.isValid() || m_address.isRelative()) {
        fail(QStringLiteral("the quote address is not a valid URL"));
        return;
    }
    QNetworkReply* reply = m_network.get(QNetworkRequest(m_address));
    connect(reply, &QNetworkReply::finished, this, [this, reply] { finish(reply); });
}

void QuoteService::finish(QNetworkReply* reply)
{
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError && reply->error() < QNetworkReply::ContentAccessDenied) {
        fail(reply->errorString());
        return;
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status != 200) {
        fail(QStringLiteral("the server answered %1").arg(status));
        return;
    }
    const QJsonDocument document = QJsonDocument::fromJson(reply->readAll());
    if (!document.isArray()) {
        fail(QStringLiteral("the reply is not a list of quotes"));
        return;
    }
    std::optional<Quote> first;
    const QJsonArray quotes = document.array();
    for (const QJsonValue& value : quotes) {
        const auto quote = value.isObject() ? Quote::fromJson(value.toObject()) : std::nullopt;
        if (!quote) {
            fail(QStringLiteral("a quote lacks its text or author"));
            return;
        }
        if (!first)
            first = quote;
    }
    if (first)
        m_currentQuote = first;
    m_isLoading = false;
    Q_EMIT changed();
}

void QuoteService::fail(const QString& cause)
{
    Log::write(QStringLiteral("Quote fetch error: ") + cause);
    m_error = FailedText;
    m_isLoading = false;
    Q_EMIT changed();
}
