#include "SqlText.h"

#include <QStringList>

namespace SqlText {

QString arrayLiteral(const QStringList& values, const QList<bool>& nulls)
{
    QStringList elements;
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i < nulls.size() && nulls[i]) {
            elements.append(QStringLiteral("NULL"));
            continue;
        }
        QString escaped = values[i];
        escaped.replace(u'\\', QStringLiteral("\\\\"));
        escaped.replace(u'"', QStringLiteral("\\\""));
        elements.append(u'"' + escaped + u'"');
    }
    return u'{' + elements.join(u',') + u'}';
}

} // namespace SqlText
