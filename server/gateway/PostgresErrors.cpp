#include "PostgresErrors.h"

#include "PgResult.h"

#include <QRegularExpression>
#include <QStringList>

namespace {
const QString RateRefused = QStringLiteral("VR429");
} // namespace

namespace PostgresErrors {

int httpStatus(const QString& sqlState, bool anonymous)
{
    if (sqlState == u"42501")
        return anonymous ? 401 : 403;
    if (sqlState == u"23503" || sqlState == u"23505")
        return 409;
    if (sqlState == u"25006")
        return 405;
    if (sqlState == u"42883" || sqlState == u"42P01")
        return 404;
    if (sqlState == u"P0001")
        return 400;
    if (sqlState == RateRefused)
        return 429;
    if (sqlState.startsWith(u"08") || sqlState.startsWith(u"53"))
        return 503;
    if (sqlState.startsWith(u"28") || sqlState.startsWith(u"0L") || sqlState.startsWith(u"0P"))
        return 403;
    if (sqlState.startsWith(u"54"))
        return 413;
    static const QStringList serverSide { QStringLiteral("09"), QStringLiteral("25"), QStringLiteral("2D"),
        QStringLiteral("38"), QStringLiteral("39"), QStringLiteral("3B"), QStringLiteral("40"),
        QStringLiteral("55"), QStringLiteral("57"), QStringLiteral("58"), QStringLiteral("F0"),
        QStringLiteral("HV"), QStringLiteral("P0"), QStringLiteral("XX") };
    for (const QString& prefix : serverSide) {
        if (sqlState.startsWith(prefix))
            return 500;
    }
    return 400;
}

ApiError fromResult(const PgResult& result, bool anonymous)
{
    const QString state = result.sqlState();
    const QString detail = result.detail();
    const QString hint = result.hint();
    return ApiError {
        httpStatus(state, anonymous),
        state,
        result.message(),
        detail.isEmpty() ? std::nullopt : std::optional(detail),
        hint.isEmpty() ? std::nullopt : std::optional(hint),
        retryAfter(result),
    };
}

std::optional<int> retryAfter(const PgResult& result)
{
    if (result.sqlState() != RateRefused)
        return std::nullopt;
    static const QRegularExpression seconds(QStringLiteral("(\\d+) seconds"));
    const QRegularExpressionMatch match = seconds.match(result.detail());
    return match.hasMatch() ? match.captured(1).toInt() : 3600;
}

} // namespace PostgresErrors
