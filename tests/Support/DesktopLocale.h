#pragma once

#include <QLocale>

// The desktop's locale for the whole test process (its dates, its clock):
// it holds while this lives, and the system's comes back when it ends.
class DesktopLocale
{
public:
    explicit DesktopLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~DesktopLocale() { QLocale::setDefault(QLocale::system()); }
    DesktopLocale(const DesktopLocale&) = delete;
    DesktopLocale& operator=(const DesktopLocale&) = delete;

    static QLocale american() { return QLocale(QLocale::English, QLocale::UnitedStates); }
};
