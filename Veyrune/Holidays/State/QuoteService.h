#pragma once

#include "Quote.h"

#include <QNetworkAccessManager>
#include <QObject>
#include <QUrl>

// Fetches one random quote ("GET …/api/random" answering [{"q": …, "a": …}])
// and publishes it with a loading flag and an error text. Keeps nothing:
// each service starts empty. A failed fetch keeps the quote on show. A reply
// that arrives after the service is gone is dropped with it. Main thread only.
class QuoteService : public QObject
{
    Q_OBJECT

public:
    static inline const QString FailedText = QStringLiteral("Failed to load quote");

    // VEYRUNE_QUOTE_URL when set, otherwise the program's own backend's "/api/random".
    static QUrl defaultAddress();

    explicit QuoteService(QUrl address = defaultAddress(), QObject* parent = nullptr);

    const std::optional<Quote>& currentQuote() const { return m_currentQuote; }
    bool isLoading() const { return m_isLoading; }
    const std::optional<QString>& error() const { return m_error; }

    void fetchQuote();

Q_SIGNALS:
    void changed();

private:
    void finish(QNetworkReply* reply);
    void fail(const QString& cause);

    QUrl m_address;
    QNetworkAccessManager m_network;
    std::optional<Quote> m_currentQuote;
    bool m_isLoading = false;
    std::optional<QString> m_error;
};
