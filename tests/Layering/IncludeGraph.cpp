#include "IncludeGraph.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

const QStringList QtModuleDirs { QStringLiteral("QtWidgets"), QStringLiteral("QtGui"),
    QStringLiteral("QtSvg"), QStringLiteral("QtSvgWidgets"), QStringLiteral("QtCharts"),
    QStringLiteral("QtMultimedia"), QStringLiteral("QtMultimediaWidgets"), QStringLiteral("QtOpenGL"),
    QStringLiteral("QtOpenGLWidgets"), QStringLiteral("QtPrintSupport"), QStringLiteral("QtCore"),
    QStringLiteral("QtNetwork"), QStringLiteral("QtDBus"), QStringLiteral("QtSql"),
    QStringLiteral("QtTest") };

} // namespace

IncludeGraph::IncludeGraph(QString sourceRoot, QString qtIncludeRoot)
    : m_root(std::move(sourceRoot))
    , m_qtRoot(std::move(qtIncludeRoot))
{
    const QDir root(m_root);
    QDirIterator sources(root.filePath(QStringLiteral("Veyrune")),
        { QStringLiteral("*.h"), QStringLiteral("*.cpp") }, QDir::Files, QDirIterator::Subdirectories);
    while (sources.hasNext())
        m_files.append(root.relativeFilePath(sources.next()));
    m_files.sort();
    for (const QString& file : std::as_const(m_files))
        m_includes.insert(file, parse(file));
}

const QList<IncludeGraph::Include>& IncludeGraph::includesOf(const QString& file) const
{
    static const QList<Include> none;
    const auto found = m_includes.constFind(file);
    return found == m_includes.constEnd() ? none : *found;
}

QString IncludeGraph::folderOf(const QString& file)
{
    const QString path = QFileInfo(file).path();
    return path == u"Veyrune" ? QString() : path.mid(QStringLiteral("Veyrune/").size());
}

QList<IncludeGraph::Include> IncludeGraph::parse(const QString& file) const
{
    static const QRegularExpression directive(QStringLiteral(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])"));
    QFile source(QDir(m_root).filePath(file));
    QList<Include> includes;
    if (!source.open(QIODevice::ReadOnly | QIODevice::Text))
        return includes;
    int line = 0;
    while (!source.atEnd()) {
        ++line;
        const QString text = QString::fromUtf8(source.readLine());
        const QRegularExpressionMatch match = directive.match(text);
        if (!match.hasMatch())
            continue;
        const QString name = match.captured(2);
        const bool quoted = match.captured(1) == u"\"";
        Include include { file, line, quoted ? u'"' + name + u'"' : u'<' + name + u'>', {}, {} };
        if (quoted || name.startsWith(u"Veyrune/"))
            include.target = resolve(file, name);
        else
            include.qtModule = moduleOf(name);
        includes.append(include);
    }
    return includes;
}

std::optional<QString> IncludeGraph::resolve(const QString& including, const QString& text) const
{
    const QDir root(m_root);
    for (const QString& candidate : { QFileInfo(including).path() + u'/' + text, text }) {
        const QString clean = QDir::cleanPath(candidate);
        if (QFileInfo::exists(root.filePath(clean)))
            return clean;
    }
    return std::nullopt;
}

std::optional<QString> IncludeGraph::moduleOf(const QString& text) const
{
    const QString first = text.section(u'/', 0, 0);
    if (QtModuleDirs.contains(first))
        return first;
    const QDir qt(m_qtRoot);
    for (const QString& module : QtModuleDirs) {
        if (QFileInfo::exists(qt.filePath(module + u'/' + text)))
            return module;
    }
    return std::nullopt;
}

QSet<QString> IncludeGraph::qtModulesReached(const QString& file)
{
    if (const auto known = m_modules.constFind(file); known != m_modules.constEnd())
        return *known;
    m_modules.insert(file, {}); // a cycle of includes ends here
    QSet<QString> modules;
    for (const Include& include : includesOf(file)) {
        if (include.qtModule)
            modules.insert(*include.qtModule);
        if (include.target)
            modules.unite(qtModulesReached(*include.target));
    }
    m_modules.insert(file, modules);
    return modules;
}

QStringList IncludeGraph::pathToModule(const QString& file, const QString& module)
{
    for (const Include& include : includesOf(file)) {
        if (include.qtModule == module)
            return { file, include.text };
        if (include.target && qtModulesReached(*include.target).contains(module))
            return QStringList { file } + pathToModule(*include.target, module);
    }
    return { file };
}

QStringList IncludeGraph::pathToFile(const QString& file, const QString& target) const
{
    QSet<QString> seen;
    return pathToFile(file, target, seen);
}

QStringList IncludeGraph::pathToFile(const QString& file, const QString& target, QSet<QString>& seen) const
{
    seen.insert(file);
    for (const Include& include : includesOf(file)) {
        if (!include.target || seen.contains(*include.target))
            continue;
        if (*include.target == target)
            return { file, target };
        if (const QStringList rest = pathToFile(*include.target, target, seen); !rest.isEmpty())
            return QStringList { file } + rest;
    }
    return {};
}
