#pragma once

#include "Veyrune/Detail/Odyssey/State/MemberPartners.h"
#include "Veyrune/Detail/Sections/DetailScreenOf.h"
#include "Veyrune/Detail/State/PartnerService.h"
#include "Veyrune/Models/ItemKind.h"

#include <QUuid>

#include <memory>

class BadgeButton;
class OdysseyDetailState;
class QAction;
class QMenu;
class QToolButton;

// The detail pane of one odyssey: the shared screen host over
// OdysseyDetailState with the odyssey's sections in its list's order (the
// item list first), each shown while its "profile.showOdyssey…" switch is
// on. The toolbar adds the notes (with the unread count), the files, the
// deletion (to the owner only, after a question) and the account menu.
// Where the screen leads elsewhere (a member, notes, files, preferences,
// the odyssey gone) it says so, and the main window goes there.
class OdysseyDetail : public DetailScreenOf<OdysseyDetailState>
{
    Q_OBJECT

public:
    // The contributors' and the members' partners are the backend's when none are given (tests give their
    // own).
    OdysseyDetail(AppEnvironment& env, QUuid odysseyId, std::unique_ptr<PartnerService> partners = {},
        MemberPartners::Fetch memberPartners = {}, QWidget* parent = nullptr);

Q_SIGNALS:
    void memberChosen(ItemKind kind, QUuid id);
    // The notes or files of the odyssey (kind odyssey) or of one of its members.
    void notesRequested(ItemKind kind, QUuid id);
    void filesRequested(ItemKind kind, QUuid id);
    void preferencesRequested();
    // The odyssey was deleted here.
    void dismissRequested();

protected:
    void refreshToolbar() override;

private:
    void buildSections();
    void buildToolbar();
    void askToDelete();
    void fillAccountMenu();

    BadgeButton* m_notes = nullptr;
    QToolButton* m_delete = nullptr;
    QToolButton* m_account = nullptr;
};
