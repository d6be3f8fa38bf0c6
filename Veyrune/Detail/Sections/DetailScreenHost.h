#pragma once

#include "DateSection.h"
#include "DetailPage.h"

#include <QColor>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

struct AppEnvironment;
class AccountabilitySection;
class ItemDetailState;
class LaunchApprovals;
class PrompterStartHookApproval;
struct SectionInfo;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QToolButton;

// The frame every kind's detail screen is drawn in, over its ItemDetailState:
// the pane's themed background; the title with its toolbar (edit the title
// in its sheet, "Open Apps", the odyssey menu, then the kind's own actions);
// the message banner; the page of the kind's sections; the application
// picker, the team sheet the cards ask for and the amount sheet of a unit
// done elsewhere; the line that replaces the
// page once the item is gone. Waiting edits are written when it closes, and
// when the program asks every open screen for them (a sign-out about to send
// the store).
//
// A kind's screen derives from it, hands it its state and adds its sections
// with page().build(); its widgets are named after the kind ("goalTitle",
// "goalMessage").
class DetailScreenHost : public QWidget
{
    Q_OBJECT

public:
    DetailScreenHost(AppEnvironment& env, std::unique_ptr<ItemDetailState> state, QWidget* parent = nullptr);
    ~DetailScreenHost() override;

    ItemDetailState& itemState() { return *m_state; }
    DetailPage& page() { return *m_page; }
    // Asks before a shared item's applications or shortcut run here.
    LaunchApprovals& approvals() { return *m_approvals; }

    // A kind's own action after the shared ones.
    void addToolbarButton(QToolButton* button);
    // The partners' card, made by the kind's section factory, with its
    // "Assign Team" wired to the team sheet.
    AccountabilitySection* makeAccountability(const SectionInfo& info);
    // The factories of the cards every kind builds alike over the shared
    // section states (header, description, status, levels, start and target
    // dates, time of day, target duration, repeats, notifications,
    // categories, tags, partners under either name, steps, apps, shortcut);
    // a kind adds its own or puts its own in their place. The start reads
    // as a due date until the item is under way, then as when it started;
    // the target as a due date.
    // A factory of a section the kind does not list is never used.
    QHash<QString, DetailPage::Factory> sharedSections();
    // A date card over the start (or else the target) of the shared
    // PlanDates, with the kind's caption under it.
    using DateCaption = std::function<std::pair<QString, QColor>()>;
    // Whether the card shows and edits the time of day too (an event's end).
    enum class DateTime { DayOnly, WithTime };
    DetailSection* makeDateSection(const SectionInfo& info, bool start, DateCaption caption,
        DateTime shown = DateTime::DayOnly, DateSection::Picks picks = DateSection::Picks::AtOnce);
    void lookLikeAGoalsCalendar(DateSection& section, DateSection::Picks picks) const;
    // The application picker for the apps card, listing the applications
    // of the given folders' desktop entries (the XDG folders when none are set).
    void pickApplication();
    void setApplicationFolders(const QStringList& folders) { m_applicationFolders = folders; }
    void showBanner(const QString& text);
    // Writes the edits the cards still hold back (a description being typed,
    // a repeat rule or target waiting for its pause) into the item at once.
    void writePendingEdits();

protected:
    AppEnvironment& env() { return m_env; }
    // What the toolbar shows, after every write; a kind adds to it.
    virtual void refreshToolbar();

private:
    void editTitle();
    void refreshOdysseyMenu();
    void assignTeam();
    // The amount sheet for a unit of a custom target done elsewhere.
    void askForUnitAmount(const QString& unit);

    AppEnvironment& m_env;
    std::unique_ptr<ItemDetailState> m_state;
    std::unique_ptr<PrompterStartHookApproval> m_approval;
    std::unique_ptr<LaunchApprovals> m_approvals;
    QLabel* m_title;
    QToolButton* m_editTitle;
    QHBoxLayout* m_toolbar;
    QPushButton* m_openApps;
    QToolButton* m_odyssey;
    QLabel* m_banner;
    DetailPage* m_page;
    AccountabilitySection* m_accountability = nullptr;
    std::optional<QStringList> m_applicationFolders;
};
