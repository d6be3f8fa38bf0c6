#pragma once

#include "Veyrune/Calendar/CalendarEventItem.h"
#include "Veyrune/Calendar/ItemDetail/State/CalendarItemDetailState.h"

#include <QDialog>
#include <QPointer>

class AppEnvironment;
class QHBoxLayout;
class QScrollArea;
class QToolButton;
class QVBoxLayout;
struct CalendarSources;

// The sheet a tapped calendar item opens: its kind (in its colour), its
// repeat and auto-scheduled marks, its title, a row of actions on the record
// behind it (its notes, a goal's files, the timer, time tracking and check of
// a goal or task), and that record's properties (a step shows its parent's).
// The round edit button shows the record in the main window; "Close" only
// closes.
class CalendarItemDetail : public QDialog
{
    Q_OBJECT

public:
    CalendarItemDetail(const CalendarEventItem& item, const CalendarSources& sources, bool use24HourFormat,
        AppEnvironment& env, QWidget* parent = nullptr);

    const CalendarEventItem& item() const { return m_item; }
    const ItemDetailActions& actions() const { return m_state.actions(); }

    // Lists the record's properties again from the sources as they stand now
    // (the calendar rebuilds them on every save that touches what it shows),
    // and its actions.
    void showProperties(bool use24HourFormat);
    // The sheet that shows the record's notes (opened on notesRequested) or
    // its goal's files (on filesRequested): it closes once the record has gone
    // from the store, deleted here or by a sync, as the row's button for it
    // goes, rather than showing the notes or files of nothing.
    enum class Held { notes, files };
    void holdSheet(QDialog& sheet, Held held);

Q_SIGNALS:
    // The user asked to open the record behind the item; the sheet has closed.
    void openRequested(const CalendarEventItem& item);
    // The notes, or a goal's files, of the record behind the item, to be shown over this sheet.
    void notesRequested(ItemKind kind, const QUuid& id);
    void filesRequested(const QUuid& goalId);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildActions();
    // The row of actions made again when what it offers changed.
    void refreshActions();
    void buildEditButton();
    void placeEditButton();
    QToolButton* actionButton(const QString& name, const QString& accessibleName);
    void fitPropertyPage();
    void refreshTimer();
    void showTimeTracking();
    void complete();
    void say(const QString& message);

    CalendarEventItem m_item;
    const CalendarSources& m_sources;
    AppEnvironment& m_env;
    CalendarItemDetailState m_state;
    QWidget* m_actionRow = nullptr;
    QToolButton* m_timer = nullptr;
    QToolButton* m_edit = nullptr;
    QVBoxLayout* m_propertyColumn = nullptr;
    QWidget* m_properties = nullptr;
    QScrollArea* m_propertyPage = nullptr;
    QPointer<QDialog> m_notesSheet;
    QPointer<QDialog> m_filesSheet;
};
