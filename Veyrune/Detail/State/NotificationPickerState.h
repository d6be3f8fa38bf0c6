#pragma once

#include "NotificationPickerMember.h"

#include <QObject>

#include <memory>

class DetailState;

// The one notification picker of every detail screen, over its kind's member.
// Each change through the picker writes the record, stamps it, works the fire
// date out again and saves at once, so quitting never loses a setting whose
// notification already moved. The custom timing sheet steps a copy of the
// counts: "Cancel" drops it, "Done" writes it like any other change.
class NotificationPickerState : public QObject
{
    Q_OBJECT

public:
    NotificationPickerState(
        DetailState& state, std::unique_ptr<NotificationPickerMember> member, QObject* parent = nullptr);
    ~NotificationPickerState() override;

    // The record as shown; none while there is none.
    std::optional<NotificationSetting> setting() const;
    // Makes the record when there is none (once, saved).
    bool ensureRecord();

    void setEnabled(bool enabled);
    // "Custom" also opens the sheet over the counts as they stand.
    void setTiming(NotificationTiming timing);
    void setAlarm(bool alarm);

    QString timingLabel() const;
    // Whether the card shows: with the signed-in user's record, or where one
    // can be made for them. Signed out there is neither, and no card.
    bool isShown() const;
    // The custom row's text ("1 week, 2 hours before" / "Set custom timing").
    QString customSummary() const;
    std::optional<QString> statusText() const;
    // Works the fire date out again from the item's dates (the screen calls
    // it when it moves them; kinds that watch their times do it themselves).
    void refresh();

    // The custom timing sheet.
    void openSheet();
    bool isSheetOpen() const { return m_draft.has_value(); }
    const CustomLead& draft() const;
    void step(CustomLead::Part part, int delta);
    // "Notification will be sent 1 day before the goal's scheduled time."
    QString sheetExplanation() const;
    void cancelSheet();
    // "Done": the stepped counts written, stamped and armed.
    void finishSheet();
    // The same with counts chosen elsewhere than by stepping.
    void setCustomLead(const CustomLead& lead);

Q_SIGNALS:
    void changed();
    void sheetChanged();

private:
    template <typename Change>
    void change(Change edit);

    DetailState& m_state;
    std::unique_ptr<NotificationPickerMember> m_member;
    std::optional<CustomLead> m_draft;
};
