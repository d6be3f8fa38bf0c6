#pragma once

#include <QList>
#include <QString>

// The panels that carry a background of their own: colours and a picture.
enum class BackgroundImagePanel { Sidebar, DetailPane, CalendarLeftPanel, CalendarRightPanel };

namespace BackgroundImagePanels {

QList<BackgroundImagePanel> all();
// The picture's file name in the user's folder of the "Profile Pics" bucket.
QString fileName(BackgroundImagePanel panel);

} // namespace BackgroundImagePanels
