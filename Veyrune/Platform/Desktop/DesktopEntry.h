#pragma once

#include "Veyrune/Platform/Foundation/Result.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

// An application's desktop entry (the freedesktop Desktop Entry format): what
// the application picker lists and how a linked application is started. Its
// command line is split into a program and arguments by the format's own
// quoting rules, never handed to a shell.
class DesktopEntry
{
public:
    // The entry in `content`, known as `id` ("org.gnome.Calculator.desktop")
    // and read from `path`; refused when it is no [Desktop Entry] file.
    static Result<DesktopEntry> parse(const QByteArray& content, const QString& id, const QString& path = {});
    static Result<DesktopEntry> read(const QString& path, const QString& id);

    // The applications of the XDG data folders that menus show, sorted by
    // name. An id found in several folders is the user's own, first folder's.
    static QList<DesktopEntry> installedApplications();
    static QList<DesktopEntry> installedApplications(const QStringList& applicationFolders);

    QString id() const { return m_id; }
    QString path() const { return m_path; }
    // In the user's language where the entry has it.
    QString name() const;
    QString iconName() const { return value(QStringLiteral("Icon")); }
    QString exec() const { return value(QStringLiteral("Exec")); }
    bool isApplication() const { return value(QStringLiteral("Type")) == u"Application"; }
    bool isHidden() const;
    bool isShownInMenus() const;

    // The program and its arguments that open `urls` (the %f %F %u %U codes),
    // or an error when the Exec key is missing or malformed.
    Result<QStringList> commandLine(const QList<QUrl>& urls = {}) const;

    // The raw (unescaped) value of a key of the [Desktop Entry] group.
    QString value(const QString& key) const { return m_values.value(key); }

private:
    QString m_id;
    QString m_path;
    QHash<QString, QString> m_values;
};
