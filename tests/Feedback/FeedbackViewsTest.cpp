#include "Support/SilentServer.h"
#include "Support/UiTest.h"

#include "Detail/Support/PaintedListDriver.h"
#include "Veyrune/Account/State/AdminModeManager.h"
#include "Veyrune/Feedback/FeatureRequestListView.h"
#include "Veyrune/Feedback/FeatureRequestView.h"
#include "Veyrune/Feedback/FeedbackPreferencesView.h"
#include "Veyrune/Feedback/State/FeatureRequestBoard.h"
#include "Veyrune/Feedback/State/FeatureRequestListModel.h"
#include "Veyrune/Feedback/State/SupportForm.h"
#include "Veyrune/Feedback/StatusPickerSheet.h"
#include "Veyrune/Models/LocalFeatureRequest.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Theme/BusyRing.h"
#include "Veyrune/Theme/CardFrame.h"
#include "Veyrune/Theme/FocusAwareButton.h"
#include "Veyrune/Theme/PaintedListView.h"
#include "Veyrune/Theme/State/ThemeColors.h"
#include "Veyrune/Theme/UnstyledTextField.h"
#include "Veyrune/Theme/UnstyledTextView.h"

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QLabel>
#include <QLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>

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

    LocalFeatureRequest& addRequest(
        const QString& title, qint64 votes, const QString& status, bool saving = true)
    {
        auto* row = ui.context().insert(
            std::make_unique<LocalFeatureRequest>(QUuid::createUuid(), QUuid::createUuid(), title,
                QStringLiteral("Details of ") + title, status, Clock::now(), Clock::now()));
        row->setVoteCount(votes);
        row->setPending(false);
        if (saving) {
            EXPECT_TRUE(ui.context().save().ok());
        }
        return *row;
    }

    static QStringList cardNames(const FeatureRequestView& view)
    {
        return PaintedListDriver::rowNames(view, QStringLiteral("featureRequestList"));
    }
    static QStringList partsOf(const FeatureRequestView& view, const QString& card)
    {
        return PaintedListDriver::partNames(view, QStringLiteral("featureRequestList"), card);
    }
    static void click(const FeatureRequestView& view, const QString& card, const QString& part)
    {
        PaintedListDriver::click(view, QStringLiteral("featureRequestList"), card, part);
    }

    // The statuses whose row in the picker shows the check mark.
    static QStringList markedStatuses(const StatusPickerSheet& picker)
    {
        QStringList marked;
        for (const QPushButton* row : picker.findChildren<QPushButton*>()) {
            const auto* mark = row->findChild<QLabel*>(QStringLiteral("currentMark"));
            if (mark && mark->isVisibleTo(&picker))
                marked << row->objectName();
        }
        return marked;
    }

    // A sending button's indicator: the small white spinner, not a running bar.
    static void expectWhiteSpinner(const QProgressBar& busy)
    {
        const auto* ring = qobject_cast<const BusyRing*>(&busy);
        ASSERT_TRUE(ring) << "a bar stands beside the words";
        EXPECT_EQ(ring->width(), ring->height());
        EXPECT_EQ(ring->color(), ThemeColors::onFill());
    }

    void becomeAdmin(AdminModeManager& admin)
    {
        admin.loadAdminStatus();
        answerNext("true");
        ASSERT_TRUE(QTest::qWaitFor([&] { return admin.isActualAdmin(); }));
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
    view.resize(620, 900);
    Ui::show(view);
    ASSERT_EQ(
        cardNames(view), (QStringList { QStringLiteral("Dark mode"), QStringLiteral("Calendar sync") }));
    EXPECT_EQ(partsOf(view, QStringLiteral("Dark mode")),
        (QStringList { QStringLiteral("Dark mode"), QStringLiteral("Vote, 7 votes") }));
    click(view, QStringLiteral("Dark mode"), QStringLiteral("Dark mode"));
    EXPECT_EQ(partsOf(view, QStringLiteral("Dark mode")),
        (QStringList { QStringLiteral("Dark mode"), QStringLiteral("Vote, 7 votes"),
            QStringLiteral("Details of Dark mode"), QStringLiteral("Status: Archived") }));
    click(view, QStringLiteral("Calendar sync"), QStringLiteral("Calendar sync"));
    EXPECT_TRUE(partsOf(view, QStringLiteral("Calendar sync")).contains(QStringLiteral("Status: In Review")));
    // A second click closes the card again.
    click(view, QStringLiteral("Dark mode"), QStringLiteral("Dark mode"));
    EXPECT_EQ(partsOf(view, QStringLiteral("Dark mode")).size(), 2);
}

// The page reads as three parts: the introduction, the form on a card of its
// own, and the list, 24 apart; the list only while there is a request.
TEST_F(FeedbackViewsTest, TheFormStandsOnItsOwnCardBetweenTheIntroductionAndTheList)
{
    ui.signInOffline(QUuid::createUuid());
    AdminModeManager admin(ui.backend(), ui.defaults());
    FeatureRequestView view(ui.env(), admin);
    view.resize(620, 900);
    Ui::show(view);
    const QWidget* section = Ui::findWidget(view, QStringLiteral("requestedFeatures"));
    EXPECT_FALSE(section->isVisible()) << "no request, no list";
    addRequest(QStringLiteral("Dark mode"), 7, QStringLiteral("archived"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return section->isVisible(); }));
    Ui::settle();

    auto* card = Ui::find<CardFrame>(view, QStringLiteral("requestForm"));
    for (const char* input : { "title", "description", "submit", "submitError", "submitSuccess" })
        EXPECT_TRUE(card->isAncestorOf(Ui::findWidget(view, QString::fromLatin1(input)))) << input;
    EXPECT_EQ(card->layout()->contentsMargins(), QMargins(16, 16, 16, 16));
    EXPECT_EQ(card->layout()->spacing(), 16);
    EXPECT_NE(card->fill(), view.palette().color(QPalette::Window)) << "the card stands off the page";

    const QWidget* page = card->parentWidget();
    const QLabel* intro = nullptr;
    for (const QLabel* label : page->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        if (label->text().startsWith(QStringLiteral("Have an idea")))
            intro = label;
    ASSERT_TRUE(intro);
    EXPECT_EQ(card->geometry().top() - intro->geometry().bottom() - 1, 24);
    EXPECT_EQ(section->geometry().top() - card->geometry().bottom() - 1, 24);
    const QWidget* heading = Ui::findWidget(view, QStringLiteral("listHeading"));
    EXPECT_EQ(heading->geometry().top(), 8);
    EXPECT_EQ(section->findChild<QWidget*>(QStringLiteral("featureRequestList"))->geometry().top()
            - heading->geometry().bottom() - 1,
        16);
}

TEST_F(FeedbackViewsTest, AdminControlsShowOnlyForAnAdministratorInAdminMode)
{
    addRequest(QStringLiteral("Dark mode"), 7, QStringLiteral("pending"));
    AdminModeManager admin(ui.backend(), ui.defaults());
    FeatureRequestView view(ui.env(), admin);
    view.resize(620, 900);
    Ui::show(view);
    const QString card = QStringLiteral("Dark mode");
    click(view, card, card);
    EXPECT_FALSE(partsOf(view, card).contains(QStringLiteral("Change Status")));

    becomeAdmin(admin);
    EXPECT_TRUE(partsOf(view, card).contains(QStringLiteral("Change Status")));
    EXPECT_TRUE(partsOf(view, card).contains(QStringLiteral("Delete")));
    admin.setAdminModeEnabled(false);
    click(view, card, card);
    click(view, card, card);
    EXPECT_FALSE(partsOf(view, card).contains(QStringLiteral("Change Status")));
}

TEST_F(FeedbackViewsTest, AnAdministratorChangesTheStatusAndDeletesAfterAsking)
{
    LocalFeatureRequest& request = addRequest(QStringLiteral("Dark mode"), 7, QStringLiteral("pending"));
    const QUuid id = request.localId();
    AdminModeManager admin(ui.backend(), ui.defaults());
    becomeAdmin(admin);
    ui.signInOffline(QUuid::createUuid());
    FeatureRequestView view(ui.env(), admin);
    view.resize(620, 900);
    Ui::show(view);
    answerNext("[]");
    answerNext("[]");
    const QString card = QStringLiteral("Dark mode");
    click(view, card, card);
    click(view, card, QStringLiteral("Change Status"));
    auto* picker = view.findChild<StatusPickerSheet*>();
    ASSERT_TRUE(picker);
    EXPECT_EQ(markedStatuses(*picker), QStringList { QStringLiteral("status:pending") });
    Ui::click(*picker, QStringLiteral("status:planned"));
    const QByteArray touched
        = QStringLiteral(R"([{"id":"%1"}])").arg(id.toString(QUuid::WithoutBraces)).toUtf8();
    answerNext(touched);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return (*ui.context().fetchUnique<LocalFeatureRequest>(id))->status() == QStringLiteral("planned");
    }));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return partsOf(view, card).contains(QStringLiteral("Status: Planned")); }));

    ui.prompter.answerConfirm(true);
    click(view, card, QStringLiteral("Delete"));
    EXPECT_EQ(ui.prompter.askedTitles().last(), QStringLiteral("Delete Feature Request"));
    answerNext(touched);
    ASSERT_TRUE(QTest::qWaitFor([&] { return cardNames(view).isEmpty(); }));
    EXPECT_FALSE(*ui.context().fetchUnique<LocalFeatureRequest>(id));
}

// A board of thousands of requests is one painted list: it follows the
// board by change, the page follows the keyboard to the last card, a card
// opens and closes from the keyboard, the administrator's buttons answer
// their shortcut letters on the card in use, and every card is on the bus.
TEST_F(FeedbackViewsTest, ThePickerChecksOnlyTheStatusSpelledExactly)
{
    const struct
    {
        QString current;
        QStringList marked;
    } cases[] = {
        { QStringLiteral("in_progress"), { QStringLiteral("status:in_progress") } },
        { QStringLiteral("archived"), {} },
        { QStringLiteral("Completed"), {} },
        { QString(), {} },
    };
    for (const auto& [current, marked] : cases) {
        StatusPickerSheet picker(current);
        Ui::show(picker);
        EXPECT_EQ(markedStatuses(picker), marked) << current.toStdString();
        EXPECT_EQ(
            picker.findChildren<QPushButton*>(QRegularExpression(QStringLiteral("^status:"))).size(), 6);
        // A sheet of one size: it cannot be dragged larger or smaller.
        EXPECT_EQ(picker.minimumSize(), QSize(400, 400));
        EXPECT_EQ(picker.maximumSize(), QSize(400, 400));
    }
}

TEST_F(FeedbackViewsTest, ACardsHeaderKeepsItsVoteInsetFromTheEdges)
{
    addRequest(QStringLiteral("Dark mode"), 7, QStringLiteral("pending"));
    AdminModeManager admin(ui.backend(), ui.defaults());
    FeatureRequestView view(ui.env(), admin);
    view.resize(620, 900);
    Ui::show(view);
    auto* list = Ui::find<PaintedListView>(view, QStringLiteral("featureRequestList"));
    const QModelIndex index
        = PaintedListDriver::row(view, QStringLiteral("featureRequestList"), QStringLiteral("Dark mode"));
    const QRect card = list->visualRect(index);
    QRect vote;
    for (const PaintedRowDelegate::Part& part : list->partsOf(index)) {
        if (part.name.startsWith(QStringLiteral("Vote")))
            vote = part.rect;
    }
    ASSERT_TRUE(vote.isValid());
    EXPECT_EQ(card.right() - vote.right(), 16);
    const int above = vote.top() - card.top();
    const int below = card.bottom() - vote.bottom();
    EXPECT_GE(above, 14);
    // The header is centred: as much room under the vote as over it.
    EXPECT_LE(std::abs(above - below), 1);
}

TEST_F(FeedbackViewsTest, ALongBoardIsOneListDrivenFromTheKeyboard)
{
    constexpr int RequestCount = 2'000;
    for (int i = 0; i < RequestCount; ++i)
        addRequest(
            QStringLiteral("Idea %1").arg(i, 4, 10, QLatin1Char('0')), i, QStringLiteral("pending"), false);
    ASSERT_TRUE(ui.context().save().ok());
    AdminModeManager admin(ui.backend(), ui.defaults());
    becomeAdmin(admin);
    FeatureRequestView view(ui.env(), admin);
    view.resize(620, 700);
    Ui::show(view);
    FeatureRequestListView& list = view.list();
    QAbstractItemModelTester tester(list.model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(list.model()->rowCount(), RequestCount);
    EXPECT_EQ(list.model()->index(0, 0).data().toString(), QStringLiteral("Idea 1999"));
    EXPECT_LT(view.findChildren<QWidget*>().size(), 100);

    list.setFocus();
    QTest::keyClick(&list, Qt::Key_End);
    const QModelIndex last = list.model()->index(RequestCount - 1, 0);
    ASSERT_EQ(list.currentIndex(), last);
    auto* page = view.findChild<QScrollArea*>();
    ASSERT_TRUE(page);
    const QRect shown = list.visualRect(last).translated(list.viewport()->mapTo(page->viewport(), QPoint()));
    EXPECT_TRUE(page->viewport()->rect().contains(shown));

    QSignalSpy moved(list.model(), &QAbstractItemModel::layoutChanged);
    QSignalSpy reset(list.model(), &QAbstractItemModel::modelReset);
    const int closedHeight = list.height();
    QTest::keyClick(&list, Qt::Key_Return);
    EXPECT_TRUE(last.data(FeatureRequestListModel::ExpandedRole).toBool());
    EXPECT_GT(list.heightForWidth(list.width()), closedHeight);
    QAccessibleInterface* bus = QAccessible::queryAccessibleInterface(&list);
    ASSERT_EQ(bus->childCount(), RequestCount);
    QAccessibleInterface* card = bus->child(RequestCount - 1);
    EXPECT_EQ(card->text(QAccessible::Name), QStringLiteral("Idea 0000"));
    EXPECT_EQ(card->text(QAccessible::Description), QStringLiteral("Expanded"));
    QStringList parts;
    for (int i = 0; i < card->childCount(); ++i)
        parts << card->child(i)->text(QAccessible::Name);
    EXPECT_EQ(parts,
        (QStringList { QStringLiteral("Idea 0000"), QStringLiteral("Vote, 0 votes"),
            QStringLiteral("Details of Idea 0000"), QStringLiteral("Status: Pending"),
            QStringLiteral("Admin Controls"), QStringLiteral("Change Status"), QStringLiteral("Delete") }));

    QTest::keyClick(&list, Qt::Key_S, Qt::AltModifier);
    auto* picker = view.findChild<StatusPickerSheet*>();
    ASSERT_TRUE(picker);
    EXPECT_EQ(markedStatuses(*picker), QStringList { QStringLiteral("status:pending") });
    picker->close();
    ui.prompter.answerConfirm(false);
    QTest::keyClick(&list, Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(ui.prompter.askedTitles().last(), QStringLiteral("Delete Feature Request"));
    EXPECT_EQ(list.model()->rowCount(), RequestCount);

    // A vote that takes the card past its neighbours moves it, and the open
    // card stays open and current.
    auto* idea = *ui.context().fetchUnique<LocalFeatureRequest>(last.data(FeatureRequestListModel::IdRole));
    ASSERT_TRUE(idea);
    idea->setVoteCount(5'000);
    ASSERT_TRUE(ui.context().save().ok());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return list.model()->index(0, 0).data().toString() == QStringLiteral("Idea 0000"); }));
    EXPECT_FALSE(moved.isEmpty());
    EXPECT_TRUE(reset.isEmpty());
    EXPECT_EQ(list.currentIndex().row(), 0);
    EXPECT_TRUE(list.currentIndex().data(FeatureRequestListModel::ExpandedRole).toBool());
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
    EXPECT_EQ(submit->disabledOpacity(), 0.5) << "dimmed while something is missing";
    Ui::typeInto(view, QStringLiteral("title"), QStringLiteral("Weekly review"));
    Ui::find<UnstyledTextView>(view, QStringLiteral("description"))
        ->setPlainText(QStringLiteral("A summary\n"));
    ASSERT_TRUE(submit->isEnabled());
    Ui::click(view, QStringLiteral("submit"));
    EXPECT_EQ(submit->text(), QStringLiteral("Submitting..."));
    auto* busy = submit->findChild<QProgressBar*>(QStringLiteral("busyBesideWords"));
    ASSERT_TRUE(busy);
    EXPECT_TRUE(busy->isVisible());
    expectWhiteSpinner(*busy);
    EXPECT_FALSE(submit->isEnabled());
    EXPECT_EQ(submit->disabledOpacity(), 1.0) << "not dimmed while sending";
    answerNext("", 201);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return Ui::findWidget(view, QStringLiteral("submitSuccess"))->isVisible(); }));
    EXPECT_FALSE(busy->isVisible());
    EXPECT_TRUE(Ui::find<UnstyledTextField>(view, QStringLiteral("title"))->text().isEmpty());
    EXPECT_EQ(cardNames(view), QStringList { QStringLiteral("Weekly review") });
}

// The room between an input's outline and its text, on both forms.
TEST_F(FeedbackViewsTest, TheFormsInputsKeepTheirPadding)
{
    AdminModeManager admin(ui.backend(), ui.defaults());
    FeatureRequestView requests(ui.env(), admin);
    FeedbackPreferencesView support(ui.env());
    const struct
    {
        const QWidget* form;
        QString input;
        QMargins padding;
    } cases[] = {
        { &requests, QStringLiteral("title"), QMargins(16, 12, 16, 12) },
        { &requests, QStringLiteral("description"), QMargins(8, 8, 8, 8) },
        { &support, QStringLiteral("subject"), QMargins(16, 12, 16, 12) },
        { &support, QStringLiteral("userEmail"), QMargins(16, 12, 16, 12) },
        { &support, QStringLiteral("description"), QMargins(8, 8, 8, 8) },
    };
    for (const auto& [form, input, padding] : cases) {
        const QWidget* pill = Ui::findWidget(*form, input)->parentWidget();
        ASSERT_TRUE(pill && pill->layout()) << input.toStdString();
        EXPECT_EQ(pill->layout()->contentsMargins(), padding) << input.toStdString();
    }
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
    auto* submit = Ui::find<FocusAwareButton>(view, QStringLiteral("submit"));
    EXPECT_EQ(submit->text(), QStringLiteral("Sending..."));
    auto* busy = submit->findChild<QProgressBar*>(QStringLiteral("busyBesideWords"));
    ASSERT_TRUE(busy && busy->isVisible());
    expectWhiteSpinner(*busy);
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

TEST_F(FeedbackViewsTest, ASupportMailThatReachesNoServerSaysWhy)
{
    // Nothing listens on the port: the connection is refused before any answer.
    UiEnvironment offline { QUrl(QStringLiteral("http://127.0.0.1:1")) };
    offline.signInOffline(QUuid::createUuid());
    FeedbackPreferencesView view(offline.env());
    Ui::show(view);
    Ui::typeInto(view, QStringLiteral("subject"), QStringLiteral("Crash"));
    Ui::find<UnstyledTextView>(view, QStringLiteral("description"))->setPlainText(QStringLiteral("On start"));
    Ui::click(view, QStringLiteral("submit"));
    auto* error = Ui::find<QLabel>(view, QStringLiteral("submitError"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return error->isVisible(); }, 10000));
    EXPECT_EQ(error->text(), QStringLiteral("Could not connect to the server."));
    EXPECT_EQ(view.form().subject(), QStringLiteral("Crash"));
    EXPECT_TRUE(Ui::find<FocusAwareButton>(view, QStringLiteral("submit"))->isEnabled());
}

} // namespace
