#pragma once

#include <QString>
#include <QStringList>

// The letters of the round avatars of teams and their members.
namespace TeamInitials {

// The words of a name: split at spaces only (tabs and line breaks belong to
// a word), empty pieces dropped.
QStringList words(const QString& name);
// The first `count` user-perceived characters (an accented letter or an
// emoji is one), fewer when the text is shorter.
QString leading(const QString& text, int count);

} // namespace TeamInitials
