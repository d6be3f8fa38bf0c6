#include "ToastPanel.h"

#include "NotificationToastLook.h"

#include "Veyrune/App/AppNotices.h"
#include "Veyrune/App/ToastPlacement.h"
#include "Veyrune/Models/ItemKindWords.h"
#include "Veyrune/Platform/Desktop/DockReservation.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Notifications/NotificationPreferences.h"
#include "Veyrune/Theme/ButtonLook.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/State/ThemeColors.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextStyle.h"
#include "Veyrune/Theme/WindowShape.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

namespace {

const QString& prefix = NotificationPreferences::ToastKeyPrefix;

// A toast's lines wrap only past this width.
constexpr int LineWidthMax = 360;

// The room round the card for its shadow, which falls downwards.
constexpr QMargins CardShadow(8, 4, 8, 12);

// The rounded, shadowed card the toast's content sits on.
class ToastCard : public QWidget
{
public:
    using QWidget::QWidget;
    QColor fill;

protected:
    // Cut to the card where the desktop cannot show the shadow's clear room round it.
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        QPainterPath card;
        card.addRoundedRect(QRectF(rect()).marginsRemoved(CardShadow), 14, 14);
        WindowShape::cutTo(*this, card);
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF card = QRectF(rect()).marginsRemoved(CardShadow);
        for (int i = 1; i <= 6; ++i) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(ThemeColors::shade(0.055));
            painter.drawRoundedRect(card.translated(0, 2 + i), 14 + i, 14 + i);
        }
        painter.setBrush(fill);
        painter.drawRoundedRect(card, 14, 14);
    }
};

// A note's toast names its item's kind by the kind's title ("Goal", "Odyssey").
std::optional<ItemKind> noteKindOf(const QString& type)
{
    const std::optional<ItemKind> kind = ItemKindWords::kindInAnyCase(type);
    return kind && ItemKinds::title(*kind) == type ? kind : std::nullopt;
}

} // namespace

ToastPanel::ToastPanel(UserDefaults& defaults, AppNotices& center, QObject* parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_center(center)
{
    m_hide.setSingleShot(true);
    connect(&m_hide, &QTimer::timeout, this, &ToastPanel::hide);
    connect(&m_defaults, &UserDefaults::changed, this, [this](const QString& key) {
        if (key.startsWith(prefix) && m_panel)
            restyle();
    });
}

ToastPanel::~ToastPanel() = default;

bool ToastPanel::isShown() const
{
    return m_panel && m_panel->isVisible();
}

void ToastPanel::build()
{
    auto* card = new ToastCard(nullptr);
    m_panel.reset(card);
    card->setWindowFlags(
        Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
    WindowShape::allowSeeThrough(*card);
    card->setAttribute(Qt::WA_ShowWithoutActivating);
    card->setObjectName(QStringLiteral("toastPanel"));
    card->setAccessibleName(QStringLiteral("Notification"));

    m_title = new QLabel(card);
    m_title->setObjectName(QStringLiteral("toastTitle"));
    m_message = new QLabel(card);
    m_message->setObjectName(QStringLiteral("toastMessage"));
    for (QLabel* label : { m_title, m_message }) {
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setMaximumWidth(LineWidthMax);
    }
    const auto button = [this, card](const QString& text, const QString& name, bool prominent) {
        auto* made = new QPushButton(text, card);
        made->setObjectName(name);
        (prominent ? m_prominent : m_quiet).append(made);
        made->setCursor(Qt::PointingHandCursor);
        return made;
    };
    m_open = button(QStringLiteral("Open Goal"), QStringLiteral("toastOpenGoal"), true);
    m_snooze = button(QStringLiteral("Snooze 5 min"), QStringLiteral("toastSnooze"), false);
    m_viewNote = button(QStringLiteral("View Note"), QStringLiteral("toastViewNote"), true);
    m_close = new QToolButton(card);
    m_close->setObjectName(QStringLiteral("toastClose"));
    m_close->setAccessibleName(QStringLiteral("Close"));
    m_close->setAutoRaise(true);
    m_close->setCursor(Qt::PointingHandCursor);
    setFocusable(false);
    card->installEventFilter(this);
    auto* escape = new QShortcut(QKeySequence::Cancel, card);
    connect(escape, &QShortcut::activated, this, [this] { releaseFocus(Return::toWhereItWas); });

    // The buttons' row, room above it included, goes when it holds none.
    m_actions = new QWidget(card);
    auto* actions = new QHBoxLayout(m_actions);
    actions->setSpacing(8);
    actions->setContentsMargins(0, 6, 0, 0);
    for (QPushButton* b : { m_open, m_snooze, m_viewNote })
        actions->addWidget(b);
    actions->addStretch(1);
    auto* text = new QVBoxLayout;
    text->setSpacing(6);
    // The words stand centred against the close button where it is the taller.
    text->addStretch(1);
    text->addWidget(m_title);
    text->addWidget(m_message);
    text->addWidget(m_actions);
    text->addStretch(1);
    // Room before the close button; it goes with the button, which an empty layout leaves out.
    auto* close = new QHBoxLayout;
    close->setContentsMargins(8, 0, 0, 0);
    close->addWidget(m_close);
    auto* row = new QHBoxLayout(card);
    row->addLayout(text, 1);
    row->addLayout(close);

    // The panel goes first, so it is gone when the window opens the item.
    connect(m_open, &QPushButton::clicked, this, [this] {
        const QUuid goal = *m_toast.goalId;
        hide();
        Q_EMIT m_center.toastGoalOpened(goal);
    });
    connect(m_snooze, &QPushButton::clicked, this, [this] {
        const QUuid goal = *m_toast.goalId;
        hide();
        Q_EMIT m_center.toastGoalSnoozed(goal);
    });
    connect(m_viewNote, &QPushButton::clicked, this, [this] {
        const std::optional<ItemKind> kind = noteKindOf(*m_toast.itemType);
        const QUuid item = *m_toast.itemId;
        hide();
        if (kind)
            Q_EMIT m_center.toastNoteOpened(ItemRef { *kind, item });
    });
    connect(m_close, &QToolButton::clicked, this, &ToastPanel::hide);
}

void ToastPanel::show(const Toast& toast)
{
    m_hide.stop();
    m_toast = toast;
    if (!m_panel)
        build();
    m_title->setText(toast.title);
    m_message->setText(toast.message);
    m_message->setVisible(!toast.message.isEmpty());
    const bool goal = toast.goalId.has_value();
    const bool note = !goal && toast.kind == Toast::Kind::note && toast.itemType && toast.itemId;
    m_open->setVisible(goal);
    m_snooze->setVisible(goal);
    m_viewNote->setVisible(note);
    m_actions->setVisible(goal || note);
    // A toast without a working button can always be closed, also a persistent one.
    m_close->setVisible(!goal && !note);
    restyle();
    place();
    // None while another program is in front: the toast then hands nothing back.
    if (QApplication::activeWindow() != m_panel.get())
        m_lastFront = QApplication::activeWindow();
    if (m_desktop && !m_panel->isVisible())
        m_desktop->floatEverywhere(quint64(m_panel->winId()));
    m_panel->show();
    m_panel->raise();
    const int duration = toast.persistent ? 0 : int(qMax(0.1, toast.durationSeconds) * 1000);
    if (m_holdsFocus) {
        m_pausedMs = duration;
        focusFirstButton();
    } else if (duration > 0) {
        m_hide.start(duration);
    }
    Q_EMIT shownChanged(true);
}

void ToastPanel::hide()
{
    if (!m_panel)
        return;
    releaseFocus(Return::toWhereItWas);
    m_hide.stop();
    m_panel->hide();
    Q_EMIT shownChanged(false);
}

bool ToastPanel::takeFocus()
{
    if (!isShown())
        return false;
    if (!m_holdsFocus) {
        m_returnTo = QApplication::focusWidget();
        m_returnWindow = m_returnTo ? m_returnTo->window() : QApplication::activeWindow();
        m_pausedMs = m_hide.isActive() ? m_hide.remainingTime() : 0;
        m_hide.stop();
        m_holdsFocus = true;
        setFocusable(true);
    }
    m_panel->raise();
    m_panel->activateWindow();
    // The keyboard brought the focus here, so the focused button wears the ring.
    m_panel->setAttribute(Qt::WA_KeyboardFocusChange);
    focusFirstButton();
    return true;
}

void ToastPanel::focusFirstButton()
{
    for (QAbstractButton* button : m_panel->findChildren<QAbstractButton*>()) {
        if (button->isVisibleTo(m_panel.get())) {
            button->setFocus(Qt::ShortcutFocusReason);
            return;
        }
    }
}

// The panel's window takes the focus only while the user has asked for it:
// otherwise a notice appearing would take the keys of the window in front.
// The flag is changed on the shown window, which a new set of flags would hide.
void ToastPanel::setFocusable(bool focusable)
{
    Qt::WindowFlags flags = m_panel->windowFlags();
    flags.setFlag(Qt::WindowDoesNotAcceptFocus, !focusable);
    m_panel->overrideWindowFlags(flags);
    if (QWindow* window = m_panel->windowHandle())
        window->setFlags(flags);
    for (QAbstractButton* button : m_panel->findChildren<QAbstractButton*>())
        button->setFocusPolicy(focusable ? Qt::StrongFocus : Qt::NoFocus);
}

void ToastPanel::releaseFocus(Return back)
{
    if (!m_holdsFocus)
        return;
    m_holdsFocus = false;
    if (back == Return::toWhereItWas && m_returnWindow) {
        m_returnWindow->activateWindow();
        if (m_returnTo)
            m_returnTo->setFocus(Qt::ActiveWindowFocusReason);
    }
    if (QWidget* focused = m_panel->focusWidget())
        focused->clearFocus();
    setFocusable(false);
    if (m_pausedMs > 0 && isShown())
        m_hide.start(m_pausedMs);
    m_returnTo.clear();
    m_returnWindow.clear();
}

bool ToastPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_panel.get())
        return QObject::eventFilter(watched, event);
    // A click elsewhere took the keyboard: it stays where the user put it.
    if (event->type() == QEvent::WindowDeactivate)
        releaseFocus(Return::nowhere);
    // A window system that activates a shown window whatever its flags say
    // (or a click on the toast) hands the keys back to the window in front.
    if (event->type() == QEvent::WindowActivate && !m_holdsFocus && m_lastFront)
        m_lastFront->activateWindow();
    return QObject::eventFilter(watched, event);
}

void ToastPanel::restyle()
{
    const NotificationToastLook look = NotificationToastLook::read(m_defaults);
    const QColor& background = look.background;
    const QColor& text = look.text;
    static_cast<ToastCard*>(m_panel.get())->fill = background;
    QPalette palette = m_panel->palette();
    // The toast's ground, which the focus ring and the buttons' edges are shaded against.
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::ButtonText, text);
    m_panel->setPalette(palette);
    m_title->setFont(TextStyle::font(look.title));
    m_message->setFont(TextStyle::font(look.message));
    // Each line as wide as its words, up to the widest a toast has, so a short one does not wrap.
    for (QLabel* label : { m_title, m_message }) {
        const int words = label->fontMetrics()
                              .boundingRect(QRect(0, 0, LineWidthMax, QWIDGETSIZE_MAX), 0, label->text())
                              .width();
        label->setMinimumWidth(qMin(words + 1, LineWidthMax));
    }
    QColor soft = text;
    soft.setAlphaF(0.9);
    QPalette messagePalette = palette;
    messagePalette.setColor(QPalette::WindowText, soft);
    m_message->setPalette(messagePalette);
    QColor faint = text;
    faint.setAlphaF(0.6);
    m_close->setIcon(Symbols::tinted(QStringLiteral("xmark.circle.fill"), faint));
    const int closeSize = QFontMetrics(TextStyle::font(TextStyle::Size::Title3)).height();
    m_close->setIconSize(QSize(closeSize, closeSize));
    // The buttons stand on the toast's own colours, not the window's: the
    // main ones in its words' colour under its ground, the others a shade of
    // the ground under its words (each shaded until the words read).
    for (QPushButton* button : std::as_const(m_prominent))
        ButtonLook::setFilled(*button, text, ButtonLook::Shape::rounded, background);
    const QColor quiet = ReadableColor::blend(background, text, 0.2);
    for (QPushButton* button : std::as_const(m_quiet))
        ButtonLook::setFilled(*button, quiet, ButtonLook::Shape::rounded, text);
    // The card's own shadow margins, then the padding the size asks for.
    m_panel->layout()->setContentsMargins(
        CardShadow + QMargins(look.padding, look.padding, look.padding, look.padding));
    m_panel->update();
}

void ToastPanel::place()
{
    m_panel->adjustSize();
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QString position = NotificationPreferences::read(m_defaults).toastPosition;
    m_panel->setGeometry(
        ToastPlacement::frame(position, m_panel->size(), screen->availableGeometry(), CardShadow));
}
