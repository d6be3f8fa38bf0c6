#include "Support/SilentServer.h"
#include "Support/UiTest.h"

#include "Veyrune/Account/State/AdminModeManager.h"
#include "Veyrune/Feedback/FeatureRequestRow.h"
#include "Veyrune/Feedback/FeatureRequestView.h"
#include "Veyrune/Feedback/FeedbackPreferencesView.h"
#include "Veyrune/Feedback/State/FeatureRequestBoard.h"
#include "Veyrune/Feedback/State/SupportForm.h"
#include "Veyrune/Feedback/StatusPickerSheet.h"
#include "Veyrune/Models/LocalFeatureRequest.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Theme/FocusAwareButton.h"
#include "Veyrune/Theme/TintedChip.h"
#include "Veyrune/Theme/UnstyledTextField.h"
#include "Veyrune/Theme/UnstyledTextView.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

// The feedback pages driven like a user, over a server that answers as told.

namespace {

class FeedbackViewsTest : public UiTest
{
protected:
    FeedbackViewsTest() { Log::discard(); }
    ~FeedbackViewsTest() override { Log::setSink({}); }

    void answerNext(const QByteArray& body, int status = 200)
    {
        ASSERT_TRUE(QTest::qWaitFor([this] { return server.waitingRequests() > 0; }, 5000));
        server.answerOne(body, status);
    }

    LocalFeatureRequest& addRequest(const QString& title, qint64 votes, const QString& status)
    {
        auto* row = ui.context().insert(
            std::make_unique<LocalFeatureRequest>(QUuid::createUuid(), QUuid::createUuid(), title,
                QStringLiteral("Details of ") + title, status, Clock::now(), Clock::now()));
        row->setVoteCount(votes);
        row->setPending(false);
        EXPECT_TRUE(ui.context().save().ok());
        return *row;
    }

    SilentServer server;
    UiEnvironment ui { QUrl(server.url()) };
};

TEST_F(FeedbackViewsTest, RequestsAreListedMostVotedFirstWithTheirStatus)
{
    ui.signInOffline(QUuid::createUuid());
    addRequest(QStringLiteral("Calendar sync"), 2, QStringLiteral("in_review"));
    addRequest(QStringLiteral("Dark mode"), 7, QStringLiteral("archived"));
    AdminModeManager admin(ui.backend(), ui.defaults());
    FeatureRequestView view(ui.env(), admin);
    const QList<FeatureRequestRow*> rows = view.rows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(Ui::find<QToolButton>(*rows[0], QStringLiteral("expand"))->text(), QStringLiteral("Dark mode"));
    rows[0]->setExpanded(true);
    EXPECT_EQ(
        rows[0]->findChild<TintedChip*>(QStringLiteral("statusBadge"))->text(), QStringLiteral("Archived"));
    EXPECT_FALSE(rows[0]->findChild<QWidget*>(QStringLiteral("adminControls"))->isVisibleTo(rows[0]));
    rows[1]->setExpanded(true);
    EXPECT_EQ(
        rows[1]->findChild<TintedChip*>(QStringLiteral("statusBadge"))->text(), QStringLiteral("In Review"));
}

TEST_F(FeedbackViewsTest, AdminControlsShowOnlyForAnAdministratorInAdminMode)
{
    addRequest(QStringLiteral("Dark mode"), 7, QStringLiteral("pending"));
    AdminModeManager admin(ui.backend(), ui.defaults());
    FeatureRequestView view(ui.env(), admin);
    FeatureRequestRow* row = view.rows().first();
    row->setExpanded(true);
    QWidget* controls = row->findChild<QWidget*>(QStringLiteral("adminControls"));
    EXPECT_FALSE(controls->isVisibleTo(row));

    admin.loadAdminStatus();
    answerNext("true");
    ASSERT_TRUE(QTest::qWaitFor([&] { return admin.isActualAdmin(); }));
    EXPECT_TRUE(controls->isVisibleTo(row));
    admin.setAdminModeEnabled(false);
    row->setExpanded(false);
    row->setExpanded(true);
    EXPECT_FALSE(controls->isVisibleTo(row));
}

TEST_F(FeedbackViewsTest, AnAdministratorChangesTheStatusAndDeletesAfterAsking)
{
    LocalFeatureRequest& request = addRequest(QStringLiteral("Dark mode"), 7, QStringLiteral("pending"));
    const QUuid id = request.localId();
    AdminModeManager admin(ui.backend(), ui.defaults());
    admin.loadAdminStatus();
    answerNext("true");
    ASSERT_TRUE(QTest::qWaitFor([&] { return admin.isActualAdmin(); }));
    ui.signInOffline(QUuid::createUuid());
    FeatureRequestView view(ui.env(), admin);
    Ui::show(view);
    answerNext("[]");
    answerNext("[]");
    FeatureRequestRow* row = view.rows().first();
    Ui::click(*row, QStringLiteral("expand"));
    Ui::click(*row, QStringLiteral("changeStatus"));
    auto* picker = row->findChild<StatusPickerSheet*>();
    ASSERT_TRUE(picker);
    EXPECT_TRUE(Ui::find<QPushButton>(*picker, QStringLiteral("status:pending"))->isChecked());
    Ui::click(*picker, QStringLiteral("status:planned"));
    const QByteArray touched
        = QStringLiteral(R"([{"id":"%1"}])").arg(id.toString(QUuid::WithoutBraces)).toUtf8();
    answerNext(touched);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return (*ui.context().fetchUnique<LocalFeatureRequest>(id))->status() == QStringLiteral("planned");
    }));
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return view.rows().first()->findChild<TintedChip*>(QStringLiteral("statusBadge"))->text()
            == QStringLiteral("Planned");
    }));

    ui.prompter.answerConfirm(true);
    Ui::click(*view.rows().first(), QStringLiteral("delete"));
    EXPECT_EQ(ui.prompter.askedTitles().last(), QStringLiteral("Delete Feature Request"));
    answerNext(touched);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.rows().isEmpty(); }));
    EXPECT_FALSE(*ui.context().fetchUnique<LocalFeatureRequest>(id));
}

TEST_F(FeedbackViewsTest, ASubmittedRequestEmptiesTheFormAndShowsSuccess)
{
    ui.signInOffline(QUuid::createUuid());
    AdminModeManager admin(ui.backend(), ui.defaults());
    FeatureRequestView view(ui.env(), admin);
    Ui::show(view);
    answerNext("[]");
    answerNext("[]");
    auto* submit = Ui::find<FocusAwareButton>(view, QStringLiteral("submit"));
    Ui::typeInto(view, QStringLiteral("title"), QStringLiteral("   "));
    EXPECT_FALSE(submit->isEnabled());
    Ui::typeInto(view, QStringLiteral("title"), QStringLiteral("Weekly review"));
    Ui::find<UnstyledTextView>(view, QStringLiteral("description"))
        ->setPlainText(QStringLiteral("A summary\n"));
    ASSERT_TRUE(submit->isEnabled());
    Ui::click(view, QStringLiteral("submit"));
    EXPECT_EQ(submit->text(), QStringLiteral("Submitting..."));
    answerNext("", 201);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return Ui::findWidget(view, QStringLiteral("submitSuccess"))->isVisible(); }));
    EXPECT_TRUE(Ui::find<UnstyledTextField>(view, QStringLiteral("title"))->text().isEmpty());
    EXPECT_EQ(view.rows().size(), 1);
    EXPECT_EQ(view.rows().first()->findChild<QToolButton*>(QStringLiteral("expand"))->text(),
        QStringLiteral("Weekly review"));
}

TEST_F(FeedbackViewsTest, TheSupportFormShowsSuccessThenClearsWhatWasSent)
{
    ui.signInOffline(QUuid::createUuid());
    FeedbackPreferencesView view(ui.env());
    Ui::show(view);
    EXPECT_EQ(Ui::find<UnstyledTextField>(view, QStringLiteral("userEmail"))->text(),
        QStringLiteral("ada@example.test"));
    Ui::typeInto(view, QStringLiteral("subject"), QStringLiteral("Crash"));
    Ui::find<UnstyledTextView>(view, QStringLiteral("description"))->setPlainText(QStringLiteral("On start"));
    Ui::click(view, QStringLiteral("category:Problem"));
    Ui::click(view, QStringLiteral("submit"));
    EXPECT_EQ(
        Ui::find<FocusAwareButton>(view, QStringLiteral("submit"))->text(), QStringLiteral("Sending..."));
    answerNext(R"({"success":true})");
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return Ui::findWidget(view, QStringLiteral("submitSuccess"))->isVisible(); }));
    // Typed while the success shows: kept when the sent texts are cleared.
    Ui::find<UnstyledTextView>(view, QStringLiteral("description"))
        ->setPlainText(QStringLiteral("Also on resume"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !Ui::findWidget(view, QStringLiteral("submitSuccess"))->isVisible(); }, 5000));
    EXPECT_TRUE(view.form().subject().isEmpty());
    EXPECT_EQ(view.form().description(), QStringLiteral("Also on resume"));
    EXPECT_EQ(view.form().category(), SupportForm::Category::BugReport);
    EXPECT_EQ(view.form().userEmail(), QStringLiteral("ada@example.test"));
}

TEST_F(FeedbackViewsTest, AFailedSupportMailKeepsTheTextsAndSaysSo)
{
    ui.signInOffline(QUuid::createUuid());
    FeedbackPreferencesView view(ui.env());
    Ui::show(view);
    Ui::typeInto(view, QStringLiteral("subject"), QStringLiteral("Crash"));
    Ui::find<UnstyledTextView>(view, QStringLiteral("description"))->setPlainText(QStringLiteral("On start"));
    Ui::click(view, QStringLiteral("submit"));
    answerNext(R"({"error":"nope"})", 500);
    auto* error = Ui::find<QLabel>(view, QStringLiteral("submitError"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return error->isVisible(); }));
    EXPECT_EQ(error->text(), SupportForm::SendFailedText);
    EXPECT_EQ(view.form().subject(), QStringLiteral("Crash"));
}

} // namespace
