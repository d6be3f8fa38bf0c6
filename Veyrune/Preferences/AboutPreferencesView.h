#pragma once

#include <QWidget>

// The "About" tab: the program's version and build, as the build set them.
class AboutPreferencesView : public QWidget
{
    Q_OBJECT

public:
    // Empty texts read as "Unknown".
    AboutPreferencesView(const QString& version, const QString& build, QWidget* parent = nullptr);
    // The running program's own version and build.
    explicit AboutPreferencesView(QWidget* parent = nullptr);
};
