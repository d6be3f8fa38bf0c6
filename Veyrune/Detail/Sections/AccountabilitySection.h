#pragma once

#include "DetailSection.h"

#include "Veyrune/Detail/State/PartnerPanel.h"

class FocusAwareButton;
class FocusEntryRow;
class ImageCache;
class MenuChip;
class PaintedListView;
class PartnerListModel;
class Popover;
class QDialog;
class QLabel;
class QToolButton;
class QVBoxLayout;
class StorageClient;
class ThemeManager;

// The accountability card: the people the item is shared with (nudge,
// remove or leave), the invitation form with its search for people, the
// roles explained, the partners' recent activity, and for the item's owner
// the button that hands a whole team to it.
class AccountabilitySection : public DetailSection
{
    Q_OBJECT

public:
    AccountabilitySection(const SectionInfo& info, PartnerPanel& panel, ThemeManager& theme,
        StorageClient& storage, ImageCache& images, QWidget* parent = nullptr);

    void load() override;
    Popover* searchPopover() const { return m_search; }
    // "Assign Team" in the header; hidden until the screen says who may.
    void setAssignTeamShown(bool shown);
    // The sheet that explains the kind's roles ("Role Permissions").
    static QDialog* rolesSheet(const PartnerWords& words, QWidget* parent);

Q_SIGNALS:
    void assignTeamRequested();

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void tintNudge();
    void tintSearch();
    QColor searchPlate() const;
    QWidget* activityRow(const PartnerEventRow& row);
    void fillSearch();
    void showRoles();
    // The role menu: a chip reading the chosen role, or the words' symbol alone.
    QToolButton* roleMenuButton();

    PartnerPanel& m_panel;
    ThemeManager& m_theme;
    StorageClient& m_storage;
    ImageCache& m_images;
    QVBoxLayout* m_partners;
    PartnerListModel* m_partnerRows;
    PaintedListView* m_partnerList;
    FocusEntryRow* m_invite;
    QToolButton* m_role;
    FocusAwareButton* m_inviteButton;
    QToolButton* m_searchButton;
    Popover* m_search;
    QVBoxLayout* m_results;
    QLabel* m_inviteError;
    QLabel* m_inviteSent;
    QVBoxLayout* m_activity;
    QToolButton* m_assignTeam;
};
