#pragma once

#include <QUuid>
#include <QWidget>

#include <memory>

struct AppEnvironment;
class AccountabilitySection;
class DetailPage;
class LaunchApprovals;
class PrompterStartHookApproval;
class GoalDetailState;
class PartnerService;
class QLabel;
class QToolButton;
class QPushButton;

// The detail pane of one goal: its title and toolbar (edit the title, open
// the goal's applications, its odyssey), then the goal's sections in their
// fixed order, each shown while its "profile.showGoal…" switch is on, on the
// pane's themed background. The main window makes one per selected goal; all
// rules live in GoalDetailState.
class GoalDetail : public QWidget
{
    Q_OBJECT

public:
    GoalDetail(AppEnvironment& env, QUuid goalId, QWidget* parent = nullptr);
    // With the accountability section's server side given (tests, the gallery).
    GoalDetail(AppEnvironment& env, QUuid goalId, std::unique_ptr<PartnerService> partners,
        QWidget* parent = nullptr);
    ~GoalDetail() override;

    GoalDetailState& state() { return *m_state; }
    DetailPage& page() { return *m_page; }

private:
    void buildSections();
    void refreshToolbar();
    void editTitle();
    void askForUnitAmount(const QString& unit);
    void pickApplication();
    void openApps();
    void assignTeam();
    void showBanner(const QString& text);

    AppEnvironment& m_env;
    std::unique_ptr<GoalDetailState> m_state;
    // Asks before a shared goal's applications or shortcut run here.
    std::unique_ptr<PrompterStartHookApproval> m_approval;
    std::unique_ptr<LaunchApprovals> m_approvals;
    QLabel* m_title;
    QPushButton* m_openApps;
    QToolButton* m_odyssey;
    QLabel* m_banner;
    DetailPage* m_page;
    AccountabilitySection* m_accountability = nullptr;
};
