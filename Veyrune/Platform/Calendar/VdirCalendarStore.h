#pragma once

#include "CalendarStore.h"

#include <QDir>
#include <QString>

#include <optional>

// The desktop's calendars as vdir folders under one root: a folder per
// calendar, named by its id, with a "displayname" file and one "<uid>.ics"
// per event; desktop calendar tools and vdir sync tools read the same files.
// The default calendar is the one named "Veyrune", made when first needed.
// An event is written to a temporary file and renamed into place, so a
// reader never meets half a file.
class VdirCalendarStore final : public CalendarStore
{
public:
    static inline const QString DefaultName = QStringLiteral("Veyrune");

    explicit VdirCalendarStore(QString root);
    // "$XDG_DATA_HOME/veyrune/calendars".
    static QString standardRoot();

    const QString& root() const { return m_root; }

    QString location() const override { return m_root; }
    bool hasAccess() const override;
    bool requestAccess() override;
    QList<CalendarInfo> calendars() const override;
    std::optional<CalendarInfo> defaultCalendar() override;
    Result<void> save(const CalendarEvent& event, const QString& calendarId) override;
    Result<void> remove(const QString& uid, const QString& calendarId) override;
    QList<CalendarEvent> contents(const QString& calendarId, const QSet<QString>& leftOut) override;
    // A file larger than a calendar file may be is named and left unread.
    CalendarRead events(const QDateTime& from, const QDateTime& to, const QStringList& calendarIds,
        CalendarProgress& progress) override;

    // A name a uid can be stored under: the uid itself when it is a plain
    // name, else a hash of it (an outside uid may hold a slash).
    static QString fileNameOf(const QString& uid);

private:
    // The folder of a calendar: none for an id that names no folder here, for
    // a link whose target lies outside the root, or while the root is a link.
    std::optional<QDir> folderOf(const QString& calendarId) const;
    // The event files of a calendar, none for an id that names no folder here.
    QStringList filesOf(const QString& calendarId) const;

    QString m_root;
};
