#pragma once

#include <QWidget>

// The "Updates" tab: the program is updated by the system's package
// manager, so there is nothing to switch here; it says so with the version.
class UpdatePreferencesView : public QWidget
{
    Q_OBJECT

public:
    explicit UpdatePreferencesView(const QString& version, QWidget* parent = nullptr);
    explicit UpdatePreferencesView(QWidget* parent = nullptr);
};
