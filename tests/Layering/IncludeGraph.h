#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

// The #include lines of the program's source tree, resolved to the folders
// (libraries) and Qt modules they reach, directly and through other headers
// of the tree. The layering check reads the rules against it.
class IncludeGraph
{
public:
    struct Include
    {
        QString file; // relative to the source root: "Veyrune/Sync/SyncService.h"
        int line;
        QString text; // as written: "Veyrune/Models/LocalGoal.h" or <QWidget>
        std::optional<QString> target; // the tree's file it names, if it is one
        std::optional<QString> qtModule; // "QtWidgets" for <QWidget>, if it is one
    };

    // sourceRoot holds Veyrune/; qtIncludeRoot holds QtCore/, QtWidgets/ …
    IncludeGraph(QString sourceRoot, QString qtIncludeRoot);

    // Every source and header under Veyrune/, relative to the source root.
    const QStringList& files() const { return m_files; }
    const QList<Include>& includesOf(const QString& file) const;

    // The Qt modules `file` reaches through every header of the tree it includes.
    QSet<QString> qtModulesReached(const QString& file);
    // The chain of includes from `file` to a header that includes `module`, for messages.
    QStringList pathToModule(const QString& file, const QString& module);
    // The chain of includes from `file` to the tree's header `target`, both named; empty when
    // no header `file` includes reaches it.
    QStringList pathToFile(const QString& file, const QString& target) const;

    // The library folder of a file: "Veyrune/Detail/State/X.h" → "Detail/State";
    // files at the top of Veyrune/ give "".
    static QString folderOf(const QString& file);

private:
    QList<Include> parse(const QString& file) const;
    std::optional<QString> resolve(const QString& including, const QString& text) const;
    std::optional<QString> moduleOf(const QString& text) const;
    QStringList pathToFile(const QString& file, const QString& target, QSet<QString>& seen) const;

    QString m_root;
    QString m_qtRoot;
    QStringList m_files;
    QHash<QString, QList<Include>> m_includes;
    QHash<QString, QSet<QString>> m_modules;
};
