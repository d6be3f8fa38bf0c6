#include "TeamInitials.h"

#include <QTextBoundaryFinder>

namespace TeamInitials {

QStringList words(const QString& name)
{
    return name.split(u' ', Qt::SkipEmptyParts);
}

QString leading(const QString& text, int count)
{
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    for (int taken = 0; taken < count; ++taken) {
        const qsizetype next = graphemes.toNextBoundary();
        if (next < 0)
            break;
        end = next;
    }
    return text.left(end);
}

} // namespace TeamInitials
