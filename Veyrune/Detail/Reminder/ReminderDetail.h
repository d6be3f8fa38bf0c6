#pragma once

#include "Veyrune/Detail/Sections/DetailScreenOf.h"
#include "Veyrune/Platform/Foundation/UrlOpener.h"

#include <QUuid>

class ReminderDetailState;

// The detail pane of one reminder: the shared screen host over
// ReminderDetailState with the reminder's cards in their one order and no
// switches (description, date and time, priority, repeats, notifications,
// categories, tags, location), and "Delete reminder" in the toolbar after a
// confirmation. The main window makes one per selected reminder.
class ReminderDetail : public DetailScreenOf<ReminderDetailState>
{
    Q_OBJECT

public:
    // The browser that opens the location's link or directions: the desktop's
    // when none is given (tests give their own).
    ReminderDetail(AppEnvironment& env, QUuid reminderId, std::unique_ptr<UrlOpener> browser = {},
        QWidget* parent = nullptr);

private:
    void buildSections();
    void askToDelete();

    std::unique_ptr<UrlOpener> m_browser;
};
