#include "PushRefusals.h"

#include "PushStage.h"

#include "Veyrune/Platform/Backend/BackendError.h"
#include "Veyrune/Platform/Foundation/Log.h"

#include <QRegularExpression>

namespace {

// The column a refusal names: the server's own bound says "table.column is
// longer than …", PostgreSQL's checks say "… column "name" …".
QString columnNamedIn(const QString& message)
{
    static const QRegularExpression qualified(QStringLiteral("^\\w+\\.(\\w+) "));
    static const QRegularExpression quoted(QStringLiteral("column \"([^\"]+)\""));
    for (const QRegularExpression* pattern : { &qualified, &quoted }) {
        if (const QRegularExpressionMatch found = pattern->match(message); found.hasMatch())
            return found.captured(1);
    }
    return {};
}

QString idOf(const PushRow& row)
{
    const QJsonValue id = row.keys.value(QLatin1StringView("id"));
    return id.isString() ? id.toString() : QString();
}

} // namespace

PushRefusal PushRefusal::of(const BackendError& error)
{
    PushRefusal refusal;
    if (error.isTextTooLong())
        refusal.reason = Reason::TextTooLong;
    else if (error.isRowLevelSecurity())
        refusal.reason = Reason::NotAllowed;
    refusal.column = columnNamedIn(error.message);
    refusal.message = error.description();
    return refusal;
}

QString PushRefusal::words(qsizetype count) const
{
    const bool one = count == 1;
    switch (reason) {
    case Reason::TextTooLong:
        return one ? QStringLiteral("its text is too long for the server")
                   : QStringLiteral("their texts are too long for the server");
    case Reason::NotAllowed:
        return one ? QStringLiteral("the server does not let you change it")
                   : QStringLiteral("the server does not let you change them");
    case Reason::Other:
        break;
    }
    return one ? QStringLiteral("the server refused it") : QStringLiteral("the server refused them");
}

QString PushRefusals::keyOf(const QString& table, const PushRow& row)
{
    // A row without an id of its own (a link) is known by what it holds.
    const QString id = idOf(row);
    return table + u'/' + (id.isEmpty() ? QString::fromUtf8(row.text) : id);
}

void PushRefusals::refuse(const QString& table, const PushRow& row, const BackendError& error)
{
    const PushRefusal refusal = PushRefusal::of(error);
    const QString id = idOf(row);
    Log::line(u"[Sync]", Log::Marker::Warning,
        QStringLiteral("%1 refused row %2%3 (%4, %5: %6): kept pending, sent again at the next sync")
            .arg(table, id.isEmpty() ? QStringLiteral("without an id") : id,
                refusal.column.isEmpty() ? QString() : QStringLiteral(", column ") + refusal.column,
                refusal.words(1), error.code.isEmpty() ? QString::number(error.httpStatus) : error.code,
                refusal.message));
    m_refusals.insert(keyOf(table, row), refusal);
}

void PushRefusals::accept(const QString& table, const PushRow& row)
{
    if (!m_refusals.isEmpty())
        m_refusals.remove(keyOf(table, row));
}

void PushRefusals::dropUnsendable(Unsendable why, QStringView kindWord, const QString& title, const QUuid& id)
{
    const QString reason = [why] {
        switch (why) {
        case Unsendable::NoLongerPartner:
            return QStringLiteral("you are no longer a partner of");
        case Unsendable::OwnerDeleted:
            return QStringLiteral("its owner deleted");
        case Unsendable::OwnersOnly:
            break;
        }
        return QStringLiteral("only its owner can change");
    }();
    const QString notice
        = QStringLiteral("Your change to the %1 was not sent: %2 “%3”").arg(kindWord, reason, title);
    Log::line(u"[Sync]", Log::Marker::Warning,
        notice + QStringLiteral(" (ID: %1): dropped").arg(id.toString(QUuid::WithoutBraces)));
    if (m_teller)
        m_teller(notice);
}

const PushRefusal* PushRefusals::find(const QString& table, const PushRow& row) const
{
    if (m_refusals.isEmpty())
        return nullptr;
    const auto found = m_refusals.constFind(keyOf(table, row));
    return found == m_refusals.constEnd() ? nullptr : &*found;
}
