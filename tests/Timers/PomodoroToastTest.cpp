#include "Support/UiTest.h"

#include "Veyrune/App/AppNotices.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Timers/PomodoroToast.h"
#include "Veyrune/Timers/State/PomodoroToastLook.h"
#include "Veyrune/Timers/State/TimerManager.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QLayout>
#include <QSignalSpy>

namespace {

class PomodoroToastTest : public UiTest
{
protected:
    std::unique_ptr<PomodoroToast> showCard()
    {
        auto card = std::make_unique<PomodoroToast>(ui.defaults(), ui.notifications());
        card->setTitle(QStringLiteral("Time for a Break!"));
        card->setMessage(QStringLiteral("You've worked for 25 minutes."));
        card->resize(360, card->sizeHint().height());
        Ui::show(*card);
        return card;
    }

    // The answers given so far, in order.
    QStringList posted;
    QObject listener;
    QMetaObject::Connection breaks = QObject::connect(
        &ui.notifications(), &AppNotices::breakRequested, &listener, [this] { posted.append("break"); });
    QMetaObject::Connection snoozes = QObject::connect(
        &ui.notifications(), &AppNotices::breakSnoozed, &listener, [this] { posted.append("snooze"); });
};

TEST_F(PomodoroToastTest, WithNothingStoredTheCardIsDarkBlueWithWhiteText)
{
    auto card = showCard();
    EXPECT_EQ(card->backgroundColor(), QColor(0x1E, 0x3A, 0x8A));
    QWidget* face = Ui::findWidget(*card, "pomodoroToastCard");
    const QPoint insideTheCard = face->geometry().topRight() + QPoint(-4, face->height() / 2);
    EXPECT_EQ(Ui::pixel(*card, insideTheCard), QColor(0x1E, 0x3A, 0x8A));
    EXPECT_EQ(Ui::find<QLabel>(*card, "pomodoroToastTitle")->palette().color(QPalette::WindowText),
        QColor(Qt::white));
    EXPECT_EQ(Ui::find<QLabel>(*card, "pomodoroToastMessage")->text(),
        QStringLiteral("You've worked for 25 minutes."));
    EXPECT_EQ(card->alignment(), Qt::AlignTop | Qt::AlignHCenter);
    EXPECT_TRUE(card->slidesFromTop());
    EXPECT_EQ(face->layout()->contentsMargins().left(), 16);
    const QRect start = Ui::findWidget(*face, "startBreakButton")->geometry();
    const QRect wait = Ui::findWidget(*face, "snoozeButton")->geometry();
    EXPECT_NEAR(start.left(), face->width() - 1 - wait.right(), 1)
        << "the two choices stand centred under the message";
    // "Start Break" on a patch of the text colour, "Wait 5 minutes" inside an outline of it.
    const auto at = [&](const QRect& button, int x) {
        return Ui::pixel(*card, face->mapTo(card.get(), QPoint(button.left() + x, button.center().y())));
    };
    EXPECT_EQ(at(start, 3), QColor(Qt::white));
    EXPECT_EQ(at(wait, 0), QColor(Qt::white));
    EXPECT_EQ(at(wait, 3), QColor(0x1E, 0x3A, 0x8A));
}

// The card's shadow (black at 0.3, radius 10, 5 down) falls inside the
// toast's window: a wider blur is cut off at the window's edge.
TEST_F(PomodoroToastTest, TheCardsShadowFitsTheToastsWindow)
{
    auto card = showCard();
    QWidget* face = Ui::findWidget(*card, "pomodoroToastCard");
    const auto* shadow = qobject_cast<QGraphicsDropShadowEffect*>(face->graphicsEffect());
    ASSERT_TRUE(shadow);
    EXPECT_EQ(shadow->blurRadius(), 10);
    EXPECT_EQ(shadow->offset(), QPointF(0, 5));
    EXPECT_NEAR(shadow->color().alphaF(), 0.3, 0.01);
    const QRect cast = shadow->boundingRectFor(face->rect()).toAlignedRect().translated(face->pos());
    EXPECT_TRUE(card->rect().contains(cast))
        << testing::PrintToString(cast) << " in " << testing::PrintToString(card->rect());
}

TEST_F(PomodoroToastTest, ColoursThatDoNotParseFallBack)
{
    ui.defaults().set(PomodoroToastLook::BackgroundColorKey, QStringLiteral("#12345"));
    ui.defaults().set(PomodoroToastLook::TextColorKey, qint64(42));
    ui.defaults().set(PomodoroToastLook::PositionKey, QStringLiteral("bottomRight"));
    ui.defaults().set(PomodoroToastLook::SizeKey, QStringLiteral("large"));
    auto card = showCard();
    EXPECT_EQ(card->backgroundColor(), QColor(0x1e, 0x3a, 0x8a)) << "the default colour, as stored";
    EXPECT_EQ(card->textColor(), QColor(Qt::white));
    EXPECT_EQ(card->alignment(), Qt::AlignBottom | Qt::AlignRight);
    EXPECT_FALSE(card->slidesFromTop());
    EXPECT_EQ(Ui::findWidget(*card, "pomodoroToastCard")->layout()->contentsMargins().left(), 24);

    ui.defaults().set(PomodoroToastLook::BackgroundColorKey, QStringLiteral("#336699"));
    EXPECT_EQ(card->backgroundColor(), QColor(0x33, 0x66, 0x99))
        << "a change in the timers tab shows at once";
}

TEST_F(PomodoroToastTest, TheButtonsAnswerOnceAndHideTheCard)
{
    auto card = showCard();
    QSignalSpy dismissed(card.get(), &PomodoroToast::dismissed);
    Ui::click(*card, "startBreakButton");
    EXPECT_EQ(posted, QStringList { "break" });
    Ui::click(*card, "snoozeButton");
    EXPECT_EQ(posted, (QStringList { "break", "snooze" }));
    Ui::click(*card, "closeToastButton");
    EXPECT_EQ(posted.size(), 2) << "closing answers nothing";
    EXPECT_EQ(dismissed.size(), 3);
}

} // namespace
