#pragma once

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStringList>

#include <functional>

// The lines of the .cpp and .h files under `root` that `matches`, as
// "path:line" relative to it, and how many files were read.
struct SourceScan
{
    qsizetype files = 0;
    QStringList found;

    static SourceScan of(const QString& root, const std::function<bool(const QByteArray&)>& matches)
    {
        SourceScan scan;
        QDirIterator walk(root, { QStringLiteral("*.cpp"), QStringLiteral("*.h") }, QDir::Files,
            QDirIterator::Subdirectories);
        while (walk.hasNext()) {
            const QString path = walk.next();
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            ++scan.files;
            int line = 0;
            while (!file.atEnd()) {
                ++line;
                if (matches(file.readLine()))
                    scan.found.append(QDir(root).relativeFilePath(path) + u':' + QString::number(line));
            }
        }
        return scan;
    }
};
