#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

// The program's libraries as CMake builds them, from the file the configure
// writes: each library's folder, the files it lists and the libraries it
// links. Lines, one fact each:
//   library <name> <folder under Veyrune/, "." for the entry>
//   source <name> <file, relative to the source root>
//   link <name> <linked library>
class BuildGraph
{
public:
    static BuildGraph fromText(const QString& text);
    // An empty graph when the file is missing.
    static BuildGraph fromFile(const QString& path);

    QStringList libraries() const;
    // The library folder as IncludeGraph::folderOf names it: "Sync/Domains", "" for the entry.
    QString folderOf(const QString& library) const { return m_folders.value(library); }
    QStringList linksOf(const QString& library) const { return m_links.value(library); }

    // The files of `files` that no library lists, so the build leaves them out.
    QStringList unlisted(const QStringList& files) const;

private:
    QHash<QString, QString> m_folders;
    QHash<QString, QStringList> m_links;
    QSet<QString> m_sources;
};
