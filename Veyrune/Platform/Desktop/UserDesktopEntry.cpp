#include "UserDesktopEntry.h"

#include "Veyrune/Platform/Foundation/Log.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

constexpr QStringView Tag = u"[DesktopEntry]";

QByteArray resource(const QString& name)
{
    QFile file(QStringLiteral(":/desktop/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The Exec key's quoting: a program path with reserved characters is quoted,
// with its quotes, backticks, dollars and backslashes escaped; then, as in
// every string value of the format, each backslash is written twice.
QString quotedProgram(const QString& path)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`%");
    bool needsQuotes = false;
    for (const QChar c : path)
        needsQuotes = needsQuotes || reserved.contains(c);
    QString argument = path;
    if (needsQuotes) {
        QString escaped;
        for (const QChar c : path) {
            if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
                escaped += u'\\';
            escaped += c == u'%' ? QStringLiteral("%%") : QString(c);
        }
        argument = u'"' + escaped + u'"';
    }
    return argument.replace(u'\\', QStringLiteral("\\\\"));
}

Result<bool> writeIfChanged(const QString& path, const QByteArray& content)
{
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == content)
        return false;
    existing.close();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
        return Error { QStringLiteral("%1 could not be written: %2").arg(path, file.errorString()) };
    return true;
}

// The icon caches (GTK's icon-theme.cache, the desktops' own) hold a theme's
// icons for as long as the theme's folder is no newer than them: a new icon
// in a subfolder stays unseen by the notification server and the menus
// until the theme's folder itself is marked changed.
void markThemeChanged(const QString& themeFolder)
{
    if (::utimensat(AT_FDCWD, QFile::encodeName(themeFolder).constData(), nullptr, 0) != 0)
        Log::line(Tag, Log::Marker::Warning,
            QStringLiteral("The icon theme at %1 could not be marked changed").arg(themeFolder));
}

} // namespace

namespace UserDesktopEntry {

QByteArray entryText(const QString& executable)
{
    QByteArray text;
    const QList<QByteArray> lines = resource(QStringLiteral("veyrune.desktop")).split('\n');
    for (const QByteArray& line : lines) {
        if (line.startsWith("Exec="))
            text += "Exec=" + quotedProgram(executable).toUtf8() + " %u";
        else
            text += line;
        text += '\n';
    }
    return text.trimmed() + '\n';
}

Result<Outcome> install(const QString& dataFolder, const QString& executable)
{
    const QDir data(dataFolder);
    const QString applications = data.filePath(QStringLiteral("applications"));
    const QString icons = data.filePath(QStringLiteral("icons/hicolor/scalable/apps"));
    if (!QDir().mkpath(applications) || !QDir().mkpath(icons))
        return Error { QStringLiteral("No folder for the desktop entry under ") + dataFolder };
    const QString entryPath = QDir(applications).filePath(QStringLiteral("veyrune.desktop"));
    const auto icon = writeIfChanged(
        QDir(icons).filePath(QStringLiteral("veyrune.svg")), resource(QStringLiteral("veyrune.svg")));
    if (!icon)
        return icon.error();
    if (*icon)
        markThemeChanged(data.filePath(QStringLiteral("icons/hicolor")));
    const auto entry = writeIfChanged(entryPath, entryText(executable));
    if (!entry)
        return entry.error();
    return Outcome { *entry, entryPath };
}

void registerLinkHandler()
{
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty()) {
        Log::line(Tag, Log::Marker::Nothing,
            QStringLiteral("No xdg-mime here: veyrune: links open through the installed entry only"));
        return;
    }
    QProcess::startDetached(xdgMime,
        { QStringLiteral("default"), QStringLiteral("veyrune.desktop"),
            QStringLiteral("x-scheme-handler/veyrune") });
}

} // namespace UserDesktopEntry
