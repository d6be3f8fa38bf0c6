#include "Support/Gallery.h"
#include "Support/SilentServer.h"
#include "Support/UiEnvironment.h"

#include "Veyrune/Account/State/AdminModeManager.h"
#include "Veyrune/Feedback/FeatureRequestListView.h"
#include "Veyrune/Feedback/FeatureRequestView.h"
#include "Veyrune/Feedback/FeedbackPreferencesView.h"
#include "Veyrune/Feedback/State/FeatureRequestListModel.h"
#include "Veyrune/Feedback/State/SupportForm.h"
#include "Veyrune/Feedback/StatusPickerSheet.h"
#include "Veyrune/Models/LocalFeatureRequest.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

#include <QTimer>
#include <QVBoxLayout>

namespace {

void addRequest(ModelContext& context, const QString& title, const QString& description, qint64 votes,
    const QString& status, bool voted)
{
    auto* row = context.insert(std::make_unique<LocalFeatureRequest>(
        QUuid::createUuid(), QUuid::createUuid(), title, description, status, Clock::now(), Clock::now()));
    row->setVoteCount(votes);
    row->setHasUserVoted(voted);
    row->setPending(false);
}

// The feature page over a few requests, the top one open; an administrator's
// page when `asAdmin`, whose status a server answers.
class FeatureStage : public QWidget
{
public:
    FeatureStage(UiEnvironment& ui, bool asAdmin)
        : client(QUrl(server.url()), QString())
        , admin(client, ui.defaults())
    {
        addRequest(ui.context(), QStringLiteral("Weekly review screen"),
            QStringLiteral("A summary of the week's goals, habits and time, with what slipped."), 12,
            QStringLiteral("planned"), true);
        addRequest(ui.context(), QStringLiteral("Calendar sync with CalDAV"),
            QStringLiteral("Two-way sync with my Nextcloud calendar."), 5, QStringLiteral("in_review"),
            false);
        addRequest(
            ui.context(), QStringLiteral("Pomodoro sounds"), QString(), 0, QStringLiteral("pending"), false);
        (void)ui.context().save();
        auto* view = new FeatureRequestView(ui.env(), admin, this);
        view->list().cards().setExpanded(0, true);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(view);
        auto* answering = new QTimer(this);
        connect(answering, &QTimer::timeout, this, [this, asAdmin] {
            if (server.waitingRequests() > 0)
                server.answerOne(asAdmin ? "true" : "false");
        });
        answering->start(20);
        admin.loadAdminStatus();
    }

    SilentServer server;
    // The administrator status comes from the stage's server.
    BackendClient client;
    AdminModeManager admin;
};

const GalleryRegistration features { { QStringLiteral("feature-requests"), QSize(620, 760),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        return std::make_unique<FeatureStage>(ui, false);
    } } };

const GalleryRegistration featuresAdmin { { QStringLiteral("feature-requests-admin"), QSize(620, 760),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> { return std::make_unique<FeatureStage>(ui, true); },
    [](const QWidget& shown) {
        const auto* list = shown.findChild<FeatureRequestListView*>();
        return list && list->model()->index(0, 0).data(FeatureRequestListModel::AdminRole).toBool();
    } } };

const GalleryRegistration support { { QStringLiteral("support-form"), QSize(620, 640),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        auto view = std::make_unique<FeedbackPreferencesView>(ui.env());
        view->form().setSubject(QStringLiteral("The calendar froze"));
        view->form().setCategory(SupportForm::Category::Problem);
        view->form().setUserEmail(QStringLiteral("ada@example.test"));
        view->form().setDescription(
            QStringLiteral("After switching to next week the calendar stopped answering."));
        return view;
    } } };

const GalleryRegistration statusPicker { { QStringLiteral("status-picker"), QSize(400, 400),
    [](UiEnvironment&) -> std::unique_ptr<QWidget> {
        return std::make_unique<StatusPickerSheet>(QStringLiteral("planned"));
    } } };

} // namespace
