#include "SetAside.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace SetAside {

namespace {

const QString Infix = QStringLiteral(".unreadable-");
const QString StampFormat = QStringLiteral("yyyyMMdd-HHmmss");

} // namespace

QString freeName(const QString& path, const QDateTime& now)
{
    const QString stamp = now.toLocalTime().toString(StampFormat);
    QString target = path + Infix + stamp;
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = path + Infix + stamp + u'-' + QString::number(n);
    return target;
}

QStringList found(const QString& path)
{
    const QFileInfo file(path);
    static const QRegularExpression stamped(QStringLiteral("^\\d{8}-\\d{6}(-\\d+)?$"));
    QStringList paths;
    const QDir folder = file.absoluteDir();
    const QString prefix = file.fileName() + Infix;
    for (const QString& name : folder.entryList({ prefix + u'*' }, QDir::Files | QDir::System, QDir::Name)) {
        if (stamped.match(name.mid(prefix.size())).hasMatch())
            paths.prepend(folder.filePath(name));
    }
    return paths;
}

QDateTime stampOf(const QString& setAsidePath)
{
    const qsizetype at = setAsidePath.lastIndexOf(Infix);
    if (at < 0)
        return {};
    return QDateTime::fromString(setAsidePath.mid(at + Infix.size(), StampFormat.size()), StampFormat);
}

} // namespace SetAside
