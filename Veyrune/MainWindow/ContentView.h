#pragma once

#include "SidebarColumn.h"
#include "Veyrune/MainWindow/Sheets/CreationSheet.h"

#include "Veyrune/App/SpecialDays.h"
#include "Veyrune/MainWindow/State/InvitationSources.h"
#include "Veyrune/MainWindow/State/MainWindowState.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

struct AppEnvironment;
class DetailColumn;
class DetailScreens;
class QDialog;
class QSplitter;
class QVariantAnimation;
class ScheduleOverlay;

// The main window of a signed-in user: the sidebar beside the detail column,
// with the window-wide overlay, the creation sheets and the confirmations.
// Its state and rules are MainWindowState; this binds them to widgets. Made
// anew for every sign-in.
class ContentView : public QWidget
{
    Q_OBJECT

public:
    struct Parts
    {
        SidebarFactory sidebar; // none: the plain sidebar
        const DetailScreens* screens = nullptr; // none: the plain screens
        // The special day's announcement; none: no announcement is shown.
        std::function<QDialog*(SpecialDays::Day day, QWidget* parent)> specialDayModal = {};
        // The natural-language panel that Quick Entry slides up; none: Quick Entry shows nothing.
        std::function<QWidget*(MainWindowState& state, QWidget* parent)> quickEntryPanel = {};
    };

    static constexpr int MinimumHeight = 480;

    ContentView(AppEnvironment& env, SpecialDays& specialDays, QList<InvitationSource> invitationSources,
        Parts parts, std::function<void()> onSignOut, QWidget* parent = nullptr);
    ~ContentView() override;

    MainWindowState& state() { return *m_state; }
    SidebarColumn& sidebar() const { return *m_sidebar; }
    DetailColumn& detailColumn() const { return *m_detail; }
    ScheduleOverlay& overlay() const { return *m_overlay; }
    CreationSheet* sheet() const { return m_sheet; }
    // The narrowest the window's content gets with both columns: the
    // sidebar's and the detail column's minimums beside the divider, and
    // no less than the toolbar above them needs.
    int twoColumnMinimumWidth() const;
    // Runs the sign-out the window was given.
    void signOut();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followColumns();
    // The minimum of the columns shown, the window widened to it where it is narrower.
    void holdMinimum();
    int minimumWidth(MainWindowState::ColumnVisibility columns) const;
    void followSheet();
    // Shows the natural-language panel over the window's foot while the state
    // asks for it: it rises from the foot as it fades in, and sinks back as it
    // fades out.
    void followQuickEntry();
    void placeQuickEntry();
    QRect quickEntryPlace() const;
    // Presents the special day's announcement while it is due; however it
    // closes, the day counts as seen.
    void followSpecialDay();
    QCoro::Task<void> askToConfirm(Deletions::Confirmation confirmation);

    AppEnvironment& m_env;
    SpecialDays& m_specialDays;
    std::unique_ptr<MainWindowState> m_state;
    std::unique_ptr<DetailScreens> m_ownScreens;
    std::function<void()> m_onSignOut;
    QSplitter* m_split;
    SidebarColumn* m_sidebar;
    DetailColumn* m_detail;
    ScheduleOverlay* m_overlay;
    QPointer<CreationSheet> m_sheet;
    std::function<QDialog*(SpecialDays::Day, QWidget*)> m_specialDayModal;
    QPointer<QDialog> m_specialDay;
    std::function<QWidget*(MainWindowState&, QWidget*)> m_quickEntryPanel;
    QPointer<QWidget> m_quickEntry;
    // How far the panel has come in: 0 under the foot and clear, 1 in place.
    qreal m_quickEntryIn = 0;
    QVariantAnimation* m_quickEntryRise;
    QWidget* m_toolbar = nullptr;
    int m_sidebarWidth = 300;
};
