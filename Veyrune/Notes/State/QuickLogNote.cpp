#include "QuickLogNote.h"

#include <QStringList>

namespace {

const QString Marker = QStringLiteral("QUICKLOG:");

// An optional sign and decimal digits within 64 bits, nothing else.
std::optional<qint64> decimal(const QString& text)
{
    const QStringView digits
        = text.startsWith(u'+') || text.startsWith(u'-') ? QStringView(text).mid(1) : QStringView(text);
    if (digits.isEmpty())
        return std::nullopt;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    bool ok = false;
    const qint64 number = QStringView(text).startsWith(u'+') ? digits.toLongLong(&ok) : text.toLongLong(&ok);
    return ok ? std::optional(number) : std::nullopt;
}

std::optional<QuickLogNote::Action> actionOf(const QString& keyword)
{
    for (const auto action :
        { QuickLogNote::Action::DidIt, QuickLogNote::Action::Skipped, QuickLogNote::Action::Slip }) {
        if (keyword == QuickLogNote::keyword(action))
            return action;
    }
    return std::nullopt;
}

} // namespace

QuickLogNote QuickLogNote::read(const QString& text)
{
    // A note written on a system that ends lines with CR LF reads as the same
    // entry: a carriage return left on the first line would lose its last pair.
    QString normal = text;
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = normal.split(u'\n');
    if (!lines.first().startsWith(Marker))
        return { std::nullopt, std::nullopt, std::nullopt, text };
    QuickLogNote note;
    QString header = lines.takeFirst();
    header.remove(Marker);
    std::optional<QString> keyword;
    for (const QString& pair : header.split(u',')) {
        const QStringList pieces = pair.split(u'=');
        if (pieces.size() != 2)
            continue;
        if (pieces[0] == u"action")
            keyword = pieces[1];
        else if (pieces[0] == u"mood")
            note.mood = decimal(pieces[1]);
        else if (pieces[0] == u"value")
            note.value = decimal(pieces[1]);
    }
    // A keyword this program never writes gets no badge: shown as "Did It" it
    // would claim a completion nobody recorded.
    if (keyword)
        note.action = actionOf(*keyword);
    note.body = lines.join(u'\n');
    return note;
}

QString QuickLogNote::write(Action action, qint64 mood, qint64 value, const QString& body)
{
    QString header = Marker + QStringLiteral("action=") + keyword(action) + QStringLiteral(",mood=")
        + QString::number(mood);
    if (value > 1)
        header += QStringLiteral(",value=") + QString::number(value);
    return header + u'\n' + body;
}

QString QuickLogNote::keyword(Action action)
{
    switch (action) {
    case Action::Skipped:
        return QStringLiteral("skipped");
    case Action::Slip:
        return QStringLiteral("slip");
    case Action::DidIt:
        break;
    }
    return QStringLiteral("didIt");
}

QString QuickLogNote::title(Action action)
{
    switch (action) {
    case Action::Skipped:
        return QStringLiteral("Skipped");
    case Action::Slip:
        return QStringLiteral("Slip");
    case Action::DidIt:
        break;
    }
    return QStringLiteral("Did It");
}

QString QuickLogNote::symbol(Action action)
{
    switch (action) {
    case Action::Skipped:
        return QStringLiteral("minus.circle");
    case Action::Slip:
        return QStringLiteral("exclamationmark.triangle");
    case Action::DidIt:
        break;
    }
    return QStringLiteral("checkmark.circle.fill");
}

QString QuickLogNote::moodSymbol(qint64 mood)
{
    switch (mood) {
    case 1:
        return QStringLiteral("cloud.rain.fill");
    case 2:
        return QStringLiteral("cloud.fill");
    case 4:
        return QStringLiteral("sun.max.fill");
    case 5:
        return QStringLiteral("sun.min.fill");
    default:
        return QStringLiteral("cloud.sun.fill");
    }
}
