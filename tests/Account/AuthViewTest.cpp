#include "RecordingUrlOpener.h"

#include "Support/TestBackend.h"
#include "Support/UiTest.h"

#include "Support/RunToEnd.h"
#include "Veyrune/Account/AuthView.h"
#include "Veyrune/Account/State/AuthState.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Theme/BlurView.h"
#include "Veyrune/Theme/BusyRing.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QUuid>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// The sign-in screen driven like a user on the offscreen platform, against
// the local backend: typing, the buttons, and what it shows and asks.

namespace {

class AuthViewTest : public testing::Test
{
protected:
    AuthViewTest()
    {
        view = std::make_unique<AuthView>(ui.env(), std::make_unique<RecordingUrlOpener>(&opened));
        view->resize(640, 720);
    }

    static QString newAddress()
    {
        return QStringLiteral("signin-%1@example.test").arg(QUuid::createUuid().toString(QUuid::Id128));
    }

    QPushButton* button(const char* name) const { return Ui::find<QPushButton>(*view, QLatin1String(name)); }
    QLabel* label(const char* name) const { return Ui::find<QLabel>(*view, QLatin1String(name)); }
    bool isShown(const char* name) const { return Ui::findWidget(*view, QLatin1String(name))->isVisible(); }
    // The alerts shown so far, "title: text".
    QStringList alerts() const
    {
        QStringList shown;
        for (const Prompter::Question& question : ui.prompter.askedQuestions())
            shown << question.title + QStringLiteral(": ") + question.text;
        return shown;
    }
    bool waitForAlerts(qsizetype count) const
    {
        return Ui::waitUntil([&] { return alerts().size() >= count; }, 10000);
    }

    PinnedClock clock { UiTest::now() };
    UiEnvironment ui { QUrl(TestBackend::require().url) };
    QList<QUrl> opened;
    std::unique_ptr<AuthView> view;
};

TEST_F(AuthViewTest, OnlyTheButtonSubmitsAndTheFormWaitsWhileTheRequestRuns)
{
    const QString address = newAddress();
    Ui::show(*view);
    QSignalSpy signedIn(view.get(), &AuthView::signedIn);
    Ui::click(*view, QStringLiteral("switchModeButton"));
    EXPECT_EQ(button("submitButton")->text(), u"Create Account");
    Ui::typeInto(*view, QStringLiteral("emailField"), address);
    Ui::typeInto(*view, QStringLiteral("passwordField"), QStringLiteral("secret123"));
    Ui::typeInto(*view, QStringLiteral("confirmField"), QStringLiteral("secret123"));
    EXPECT_TRUE(button("submitButton")->isEnabled());

    Ui::pressKey(*view, QStringLiteral("confirmField"), Qt::Key_Return);
    EXPECT_FALSE(isShown("busyRow")) << "Return in a field sends nothing";
    EXPECT_TRUE(Ui::findWidget(*view, QStringLiteral("confirmField"))->hasFocus()) << "nor moves on";
    Ui::click(*view, QStringLiteral("submitButton"));
    EXPECT_TRUE(isShown("busyRow")) << "the request runs";
    // A small spinner beside "Signing in...", in the words' colour.
    auto* spinner = qobject_cast<BusyRing*>(Ui::findWidget(*view, QStringLiteral("busySpinner")));
    ASSERT_TRUE(spinner) << "a running bar, not a spinner";
    EXPECT_EQ(spinner->width(), spinner->height());
    EXPECT_EQ(spinner->color(), TextStyle::color(TextStyle::Color::Secondary, label("busyText")->palette()));
    EXPECT_FALSE(button("submitButton")->isEnabled());
    EXPECT_FALSE(button("appleButton")->isEnabled());
    EXPECT_FALSE(button("googleButton")->isEnabled());
    EXPECT_TRUE(Ui::find<QLineEdit>(*view, QStringLiteral("emailField"))->isReadOnly());

    ASSERT_TRUE(signedIn.wait(10000)) << alerts().join(u'\n').toStdString();
    EXPECT_EQ(ui.backend().auth().currentUser()->email, address);
    EXPECT_FALSE(isShown("busyRow"));
    EXPECT_TRUE(alerts().isEmpty());
}

TEST_F(AuthViewTest, AWrongPasswordIsSaidInAnAlertAndTheRightOneSignsIn)
{
    const QString address = newAddress();
    ASSERT_TRUE(runToEnd(ui.backend().auth().signUp(address, QStringLiteral("right-password"))).ok());
    ASSERT_TRUE(runToEnd(ui.backend().auth().signOut()).ok());

    Ui::show(*view);
    QSignalSpy signedIn(view.get(), &AuthView::signedIn);
    Ui::typeInto(*view, QStringLiteral("emailField"), address);
    Ui::typeInto(*view, QStringLiteral("passwordField"), QStringLiteral("wrong-password"));
    ui.prompter.answerChoice(0);
    Ui::click(*view, QStringLiteral("submitButton"));
    ASSERT_TRUE(waitForAlerts(1));
    EXPECT_EQ(alerts(), QStringList { u"Authentication Error: Invalid login credentials"_s });
    EXPECT_EQ(ui.prompter.askedQuestions().first().buttons.size(), 1) << "OK alone";
    Ui::settle();
    EXPECT_FALSE(view->state().showsMessage()) << "OK closed it";
    EXPECT_EQ(signedIn.count(), 0);
    EXPECT_EQ(Ui::find<QLineEdit>(*view, QStringLiteral("passwordField"))->text(), u"wrong-password")
        << "what was typed stays";
    EXPECT_TRUE(button("submitButton")->isEnabled());

    auto* password = Ui::find<QLineEdit>(*view, QStringLiteral("passwordField"));
    password->selectAll();
    Ui::typeInto(*view, QStringLiteral("passwordField"), QStringLiteral("right-password"));
    Ui::click(*view, QStringLiteral("submitButton"));
    ASSERT_TRUE(signedIn.wait(10000)) << alerts().join(u'\n').toStdString();
    EXPECT_EQ(alerts().size(), 1) << "no second alert";
}

TEST_F(AuthViewTest, TheButtonFollowsTheFormAndNothingExplainsAnInvalidOne)
{
    Ui::show(*view);
    auto* submit = button("submitButton");
    // The words the card shows besides its fields' own.
    const auto cardWords = [&] {
        QStringList words;
        for (const QLabel* shown :
            Ui::findWidget(*view, QStringLiteral("emailCard"))->findChildren<QLabel*>())
            if (shown->isVisible() && !shown->text().isEmpty())
                words << shown->text();
        return words;
    };
    Ui::typeInto(*view, QStringLiteral("emailField"), QStringLiteral("ann@example"));
    Ui::typeInto(*view, QStringLiteral("passwordField"), QStringLiteral("12345"));
    Ui::pressKey(*view, QStringLiteral("passwordField"), Qt::Key_Tab);
    EXPECT_FALSE(submit->isEnabled());
    EXPECT_EQ(cardWords(), QStringList()) << "left the fields with no dot and five characters";

    Ui::typeInto(*view, QStringLiteral("emailField"), QStringLiteral(".com"));
    EXPECT_FALSE(submit->isEnabled()) << "five characters";
    Ui::typeInto(*view, QStringLiteral("passwordField"), QStringLiteral("6"));
    EXPECT_TRUE(submit->isEnabled()) << "six characters";

    Ui::click(*view, QStringLiteral("switchModeButton"));
    EXPECT_TRUE(isShown("confirmField"));
    EXPECT_FALSE(submit->isEnabled()) << "nothing confirmed yet";
    Ui::typeInto(*view, QStringLiteral("confirmField"), QStringLiteral("123457"));
    Ui::pressKey(*view, QStringLiteral("confirmField"), Qt::Key_Tab);
    EXPECT_FALSE(submit->isEnabled());
    EXPECT_EQ(cardWords(), QStringList()) << "a confirmation that differs is not explained either";

    Ui::click(*view, QStringLiteral("switchModeButton"));
    EXPECT_FALSE(isShown("confirmField"));
    EXPECT_TRUE(submit->isEnabled());
    EXPECT_EQ(Ui::find<QLineEdit>(*view, QStringLiteral("confirmField"))->text(), u"123457")
        << "kept while hidden";
}

TEST_F(AuthViewTest, EachProviderButtonShowsItsMarkTwelveBeforeItsWords)
{
    Ui::show(*view);
    const struct
    {
        const char* button;
        const char* words;
        int markSide;
    } providers[] = {
        { "appleButton", "Sign in with Apple", 18 },
        { "googleButton", "Sign in with Google", 24 },
    };
    for (const auto& provider : providers) {
        SCOPED_TRACE(provider.button);
        QPushButton* shown = button(provider.button);
        EXPECT_EQ(shown->accessibleName(), QLatin1String(provider.words));
        QLabel* words = label((QByteArray(provider.button) + "Words").constData());
        EXPECT_EQ(words->text(), QLatin1String(provider.words));
        const QList<QLabel*> parts = shown->findChildren<QLabel*>();
        ASSERT_EQ(parts.size(), 2) << "a mark and the words";
        const QLabel* mark = parts.first() == words ? parts.last() : parts.first();
        EXPECT_EQ(
            mark->pixmap().deviceIndependentSize().toSize(), QSize(provider.markSide, provider.markSide));
        EXPECT_EQ(words->x() - mark->geometry().right() - 1, 12);
        EXPECT_NEAR(mark->x() + (words->geometry().right() + 1 - mark->x()) / 2, shown->width() / 2, 1)
            << "centred on the button";
    }
    EXPECT_FALSE(button("appleButton")->isFlat()) << "on its black patch";
    EXPECT_TRUE(button("googleButton")->isFlat()) << "on the page itself";
}

// The e-mail card: 12-point corners, 16 in from its edge, its fields 12 apart
// and a fainter hairline than the other translucent cards.
TEST_F(AuthViewTest, TheEmailCardKeepsItsFiguresAndAFaintEdge)
{
    Ui::show(*view);
    auto* card = Ui::find<BlurView>(*view, QStringLiteral("emailCard"));
    EXPECT_DOUBLE_EQ(card->edgeOpacity(), 0.08);
    EXPECT_DOUBLE_EQ(BlurView(BlurView::Material::Popover).edgeOpacity(), 0.12) << "every other card's";
    EXPECT_EQ(card->layout()->contentsMargins(), QMargins(16, 16, 16, 16));
    EXPECT_EQ(card->layout()->spacing(), 12);
}

// The local backend offers no browser provider: it answers as a hosted
// project with the provider switched off, and the screen says so.
TEST_F(AuthViewTest, ProvidersTheServerDoesNotOfferAreRefusedInPlainWords)
{
    Ui::show(*view);
    ui.prompter.answerChoice(0);
    ui.prompter.answerChoice(0);
    Ui::click(*view, QStringLiteral("appleButton"));
    ASSERT_TRUE(waitForAlerts(1));
    EXPECT_EQ(
        alerts().last(), u"Authentication Error: OAuth Error: Unsupported provider: provider is not enabled");
    EXPECT_TRUE(opened.isEmpty()) << "no browser for a provider that is off";
    EXPECT_TRUE(button("appleButton")->isEnabled());

    Ui::click(*view, QStringLiteral("googleButton"));
    ASSERT_TRUE(waitForAlerts(2));
    EXPECT_EQ(alerts().last(), u"Authentication Error: "_s + AuthState::GoogleUnavailable);
    EXPECT_FALSE(isShown("busyRow"));
}

TEST_F(AuthViewTest, ARestoredSessionLeavesTheScreenWhenItIsShown)
{
    ASSERT_TRUE(runToEnd(ui.backend().auth().signUp(newAddress(), QStringLiteral("secret123"))).ok());
    QSignalSpy signedIn(view.get(), &AuthView::signedIn);
    Ui::show(*view);
    Ui::settle();
    EXPECT_EQ(signedIn.count(), 1);
}

} // namespace
