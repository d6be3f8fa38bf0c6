#pragma once

#include "Veyrune/Platform/Desktop/DesktopEntry.h"

#include <QDialog>

#include <optional>

class QLineEdit;
class QListWidget;

// Chooses one of the installed applications (the desktop entries menus
// show), filtered by what the user types.
class DesktopAppPicker : public QDialog
{
    Q_OBJECT

public:
    explicit DesktopAppPicker(QList<DesktopEntry> applications, QWidget* parent = nullptr);

    std::optional<DesktopEntry> chosen() const;

private:
    void filter(const QString& text);

    QList<DesktopEntry> m_applications;
    QLineEdit* m_search;
    QListWidget* m_list;
};
