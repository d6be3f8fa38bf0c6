#include "BuildGraph.h"

#include <QFile>

BuildGraph BuildGraph::fromText(const QString& text)
{
    BuildGraph graph;
    for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(u' ', Qt::SkipEmptyParts);
        if (fields.size() != 3)
            continue;
        if (fields[0] == u"library")
            graph.m_folders.insert(fields[1], fields[2] == u"." ? QString() : fields[2]);
        else if (fields[0] == u"source")
            graph.m_sources.insert(fields[2]);
        else if (fields[0] == u"link")
            graph.m_links[fields[1]].append(fields[2]);
    }
    return graph;
}

BuildGraph BuildGraph::fromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return fromText(QString::fromUtf8(file.readAll()));
}

QStringList BuildGraph::libraries() const
{
    QStringList names = m_folders.keys();
    names.sort();
    return names;
}

QStringList BuildGraph::unlisted(const QStringList& files) const
{
    QStringList left;
    for (const QString& file : files) {
        if (!m_sources.contains(file))
            left.append(file);
    }
    return left;
}
