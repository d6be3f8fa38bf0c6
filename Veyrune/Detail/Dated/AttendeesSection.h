#pragma once

#include "Veyrune/Detail/Sections/DetailSection.h"

class AttendeeListModel;
class AttendeeListView;
class CappedTextView;
class DatedAttendees;
class DatedDetailState;
class Prompter;
class ThemeManager;
class ToggleSwitch;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The attendees card of an event or appointment over DatedAttendees: the
// switch in its header, the add form and the invitation block for those who
// may edit the item, then one card per attendee with their reply badge, the
// reply buttons of those who may answer and the removal, all drawn by one
// list view.
class AttendeesSection : public DetailSection
{
    Q_OBJECT

public:
    AttendeesSection(const SectionInfo& info, DatedDetailState& state, Prompter& prompter,
        ThemeManager& theme, QWidget* parent = nullptr);

    void load() override;

private:
    QWidget* buildForm(ThemeManager& theme);
    void activate(const QModelIndex& index, int part);
    void exportContacts();

    DatedDetailState& m_state;
    DatedAttendees& m_attendees;
    Prompter& m_prompter;
    ToggleSwitch* m_switch;
    QWidget* m_body;
    QWidget* m_form;
    QLineEdit* m_name;
    QLineEdit* m_email;
    QLineEdit* m_phone;
    QLineEdit* m_address;
    CappedTextView* m_note;
    QPushButton* m_add;
    QCheckBox* m_physical;
    QPushButton* m_invite;
    QFrame* m_listDivider;
    QLabel* m_count;
    QComboBox* m_sort;
    AttendeeListModel* m_model;
    AttendeeListView* m_list;
};
