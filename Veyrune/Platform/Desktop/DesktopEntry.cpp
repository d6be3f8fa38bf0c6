#include "DesktopEntry.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLocale>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>

namespace {

const QString EntryGroup = QStringLiteral("[Desktop Entry]");

// The escapes every string value may hold: \s \n \t \r and \\.
QString unescapeValue(QStringView raw)
{
    QString value;
    value.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] != u'\\' || i + 1 == raw.size()) {
            value += raw[i];
            continue;
        }
        const QChar next = raw[++i];
        switch (next.unicode()) {
        case 's':
            value += u' ';
            break;
        case 'n':
            value += u'\n';
            break;
        case 't':
            value += u'\t';
            break;
        case 'r':
            value += u'\r';
            break;
        case '\\':
            value += u'\\';
            break;
        default: // kept for the Exec quoting rules, which read their own escapes
            value += u'\\';
            value += next;
        }
    }
    return value;
}

// Exec's arguments: separated by spaces, a double-quoted argument may hold
// spaces and escapes \" \` \$ and \\.
Result<QStringList> splitExec(const QString& exec)
{
    QStringList arguments;
    QString current;
    bool inArgument = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (c == u' ' || c == u'\t') {
            if (inArgument)
                arguments.append(std::exchange(current, {}));
            inArgument = false;
            continue;
        }
        inArgument = true;
        if (c != u'"') {
            current += c;
            continue;
        }
        bool closed = false;
        for (++i; i < exec.size(); ++i) {
            const QChar q = exec[i];
            if (q == u'"') {
                closed = true;
                break;
            }
            if (q == u'\\' && i + 1 < exec.size() && QStringView(u"\"`$\\").contains(exec[i + 1]))
                current += exec[++i];
            else
                current += q;
        }
        if (!closed)
            return Error { QStringLiteral("The Exec key has an unclosed quote.") };
    }
    if (inArgument)
        arguments.append(current);
    return arguments;
}

QString fileArgument(const QUrl& url)
{
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

} // namespace

Result<DesktopEntry> DesktopEntry::parse(const QByteArray& content, const QString& id, const QString& path)
{
    DesktopEntry entry;
    entry.m_id = id;
    entry.m_path = path;
    bool inEntryGroup = false;
    bool sawEntryGroup = false;
    for (const QByteArray& rawLine : content.split('\n')) {
        const QString line = QString::fromUtf8(rawLine).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            // Only the first group counts as the entry; later ones are actions.
            inEntryGroup = !sawEntryGroup && line == EntryGroup;
            sawEntryGroup = sawEntryGroup || inEntryGroup;
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (!inEntryGroup || equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed();
        if (!entry.m_values.contains(key))
            entry.m_values.insert(key, unescapeValue(QStringView(line).mid(equals + 1).trimmed()));
    }
    if (!sawEntryGroup)
        return Error { QStringLiteral("%1 is no desktop entry.").arg(id) };
    return entry;
}

Result<DesktopEntry> DesktopEntry::read(const QString& path, const QString& id)
{
    QFile file(path);
    // Desktop entries are a few kilobytes; anything far larger is not one.
    constexpr qint64 MaxEntryBytes = 1024 * 1024;
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxEntryBytes)
        return Error { QStringLiteral("%1 cannot be read.").arg(path) };
    return parse(file.readAll(), id, path);
}

QList<DesktopEntry> DesktopEntry::installedApplications()
{
    return installedApplications(QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation));
}

QList<DesktopEntry> DesktopEntry::installedApplications(const QStringList& applicationFolders)
{
    QSet<QString> seen;
    QList<DesktopEntry> applications;
    for (const QString& folder : applicationFolders) {
        const QDir root(folder);
        QDirIterator files(
            folder, { QStringLiteral("*.desktop") }, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            // The id of "applications/kde/konsole.desktop" is "kde-konsole.desktop".
            const QString id = root.relativeFilePath(path).replace(u'/', u'-');
            if (seen.contains(id))
                continue;
            seen.insert(id);
            auto entry = read(path, id);
            if (entry && entry->isApplication() && entry->isShownInMenus())
                applications.append(*entry);
        }
    }
    std::sort(applications.begin(), applications.end(), [](const DesktopEntry& a, const DesktopEntry& b) {
        return a.name().localeAwareCompare(b.name()) < 0;
    });
    return applications;
}

QString DesktopEntry::name() const
{
    const QString locale = QLocale().name(); // "de_DE"
    for (const QString& candidate : { locale, locale.section(u'_', 0, 0) }) {
        const QString localized = value(QStringLiteral("Name[%1]").arg(candidate));
        if (!localized.isEmpty())
            return localized;
    }
    return value(QStringLiteral("Name"));
}

bool DesktopEntry::isHidden() const
{
    return value(QStringLiteral("Hidden")) == u"true";
}

bool DesktopEntry::isShownInMenus() const
{
    return !isHidden() && value(QStringLiteral("NoDisplay")) != u"true";
}

Result<QStringList> DesktopEntry::commandLine(const QList<QUrl>& urls) const
{
    auto split = splitExec(exec());
    if (!split)
        return split.error();
    if (split->isEmpty())
        return Error { QStringLiteral("%1 names no program to run.").arg(m_id) };

    QStringList command;
    for (const QString& argument : *split) {
        // Codes that stand for several arguments must stand alone.
        if (argument == u"%F" || argument == u"%U") {
            for (const QUrl& url : urls) {
                const QString text = argument == u"%F" ? fileArgument(url) : url.toString(QUrl::FullyEncoded);
                if (!text.isEmpty())
                    command.append(text);
            }
            continue;
        }
        if (argument == u"%i") {
            if (!iconName().isEmpty())
                command << QStringLiteral("--icon") << iconName();
            continue;
        }
        QString expanded;
        bool dropped = false;
        for (qsizetype i = 0; i < argument.size(); ++i) {
            if (argument[i] != u'%') {
                expanded += argument[i];
                continue;
            }
            if (i + 1 == argument.size())
                return Error { QStringLiteral("%1 has a stray \"%\" in its Exec key.").arg(m_id) };
            const QChar code = argument[++i];
            switch (code.unicode()) {
            case '%':
                expanded += u'%';
                break;
            case 'f':
            case 'u': {
                const QString text = urls.isEmpty()
                    ? QString()
                    : (code == u'f' ? fileArgument(urls.first()) : urls.first().toString(QUrl::FullyEncoded));
                dropped = dropped || (text.isEmpty() && argument.size() == 2);
                expanded += text;
                break;
            }
            case 'c':
                expanded += name();
                break;
            case 'k':
                expanded += m_path;
                break;
            case 'd':
            case 'D':
            case 'n':
            case 'N':
            case 'v':
            case 'm': // deprecated codes expand to nothing
                dropped = dropped || argument.size() == 2;
                break;
            default:
                return Error {
                    QStringLiteral("%1 has an unknown code \"%%2\" in its Exec key.").arg(m_id, code)
                };
            }
        }
        if (!dropped)
            command.append(expanded);
    }
    if (command.isEmpty() || command.first().isEmpty())
        return Error { QStringLiteral("%1 names no program to run.").arg(m_id) };
    return command;
}
