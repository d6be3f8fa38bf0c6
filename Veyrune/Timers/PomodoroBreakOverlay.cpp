#include "PomodoroBreakOverlay.h"

#include "Veyrune/Theme/ButtonLook.h"
#include "Veyrune/Theme/TextStyle.h"
#include "Veyrune/Theme/TimerSymbols.h"

#include "Veyrune/Theme/State/ThemeColors.h"
#include "Veyrune/Theme/State/ThemeManager.h"
#include "Veyrune/Timers/State/BreakCountdown.h"
#include "Veyrune/Timers/State/PomodoroSettings.h"
#include "Veyrune/Timers/State/TimerManager.h"

#include <QFontDatabase>
#include <QGraphicsDropShadowEffect>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRandomGenerator>
#include <QVBoxLayout>

#include <array>
#include <cmath>
#include <numbers>

namespace {

// One cycle of the overlay's motion: the leaf pulses every 4 s, the texts
// breathe every 8 s, the circles drift up every 10 s.
constexpr int MotionCycleMs = 40'000;

double wave(double phaseMs, double periodMs)
{
    return 0.5 - 0.5 * std::cos(2 * std::numbers::pi * phaseMs / periodMs);
}

QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

// The leaf in its circle, growing a little and back.
class LeafBadge : public QWidget
{
public:
    LeafBadge(const QColor& accent, QWidget* parent)
        : QWidget(parent)
        , m_accent(accent)
    {
        setFixedSize(132, 132);
    }
    void setAccent(const QColor& accent)
    {
        m_accent = accent;
        update();
    }
    void setPulse(double pulse)
    {
        m_scale = 1.0 + 0.1 * pulse;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(rect().center());
        p.scale(m_scale, m_scale);
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(m_accent, 0.2));
        p.drawEllipse(QPointF(0, 0), 60, 60);
        p.drawPixmap(QPointF(-24, -24),
            TimerSymbols::pixmap(TimerSymbols::Symbol::Leaf, m_accent, 48, devicePixelRatioF()));
    }

private:
    QColor m_accent;
    double m_scale = 1.0;
};

// The countdown ring: a faint track, the part of the break gone, and the time left.
class BreakRing : public QWidget
{
public:
    explicit BreakRing(QWidget* parent)
        : QWidget(parent)
    {
        setFixedSize(160, 160);
        setObjectName(QStringLiteral("breakRing"));
    }
    void setProgress(double progress, const QColor& accent)
    {
        m_progress = progress;
        m_accent = accent;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF ring = QRectF(rect()).adjusted(4, 4, -4, -4);
        p.setPen(QPen(withAlpha(m_accent, 0.2), 8));
        p.drawEllipse(ring);
        p.setPen(QPen(m_accent, 8, Qt::SolidLine, Qt::RoundCap));
        // From the top, clockwise.
        p.drawArc(ring, 90 * 16, -int(std::lround(m_progress * 360 * 16)));
    }

private:
    double m_progress = 0;
    QColor m_accent;
};

} // namespace

PomodoroBreakOverlay::PomodoroBreakOverlay(
    TimerManager& timer, ThemeManager& theme, UserDefaults& defaults, QWidget* parent)
    : QWidget(parent)
    , m_timer(&timer)
    , m_theme(theme)
    , m_defaults(defaults)
    , m_ring(new BreakRing(this))
    , m_remaining(new QLabel(m_ring))
    , m_rest(new QLabel(QStringLiteral("Take a moment to breathe"), this))
    , m_restHint(new QLabel(QStringLiteral("Stretch, hydrate, or just relax"), this))
    , m_back(new QPushButton(QStringLiteral("I'm Back"), this))
{
    setObjectName(QStringLiteral("pomodoroBreakOverlay"));
    setAccessibleName(QStringLiteral("Break Time"));
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(false);

    auto* badge = new LeafBadge(m_accent, this);
    auto* title = new QLabel(QStringLiteral("Break Time"), this);
    title->setFont(TextStyle::font(TextStyle::Size::Title, QFont::DemiBold));

    m_remaining->setObjectName(QStringLiteral("remainingTime"));
    m_remaining->setFont(TextStyle::display(QFontDatabase::systemFont(QFontDatabase::FixedFont)));
    m_remaining->setAlignment(Qt::AlignCenter);
    auto* ringLayout = new QVBoxLayout(m_ring);
    ringLayout->addWidget(m_remaining);
    auto* remainingCaption = new QLabel(QStringLiteral("Time remaining"), this);
    remainingCaption->setFont(TextStyle::font(TextStyle::Size::Headline));
    remainingCaption->setForegroundRole(QPalette::PlaceholderText);

    m_rest->setFont(TextStyle::font(TextStyle::Size::Title3, QFont::Medium));
    m_restHint->setFont(TextStyle::font(TextStyle::Size::Body));
    m_restHint->setForegroundRole(QPalette::PlaceholderText);

    m_back->setObjectName(QStringLiteral("imBackButton"));
    const QFont backFont = TextStyle::font(TextStyle::Size::Title3, QFont::DemiBold);
    m_back->setFont(backFont);
    m_back->setCursor(Qt::PointingHandCursor);
    const int line = QFontMetrics(backFont).height();
    m_back->setIconSize(QSize(line, line));
    // A large target in the middle of the break: room round its words as wide as a line is high.
    // It holds its size while the badge pulses: a button scaled a fiftieth
    // would be drawn as a blurred picture of itself, and its focus frame with it.
    m_back->setMinimumSize(m_back->sizeHint() + QSize(3 * line, line));
    auto* glow = new QGraphicsDropShadowEffect(m_back);
    glow->setBlurRadius(16);
    glow->setOffset(0, 4);
    m_back->setGraphicsEffect(glow);
    auto* waitHint = new QLabel(QStringLiteral("Or wait for the break to end automatically"), this);
    waitHint->setFont(TextStyle::font(TextStyle::Size::Caption));
    waitHint->setForegroundRole(QPalette::PlaceholderText);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(32, 32, 32, 50);
    column->setSpacing(0);
    column->addStretch(1);
    for (QWidget* centred : { static_cast<QWidget*>(badge), static_cast<QWidget*>(title) })
        column->addWidget(centred, 0, Qt::AlignHCenter);
    column->addSpacing(40);
    column->addWidget(m_ring, 0, Qt::AlignHCenter);
    column->addSpacing(12);
    column->addWidget(remainingCaption, 0, Qt::AlignHCenter);
    column->addSpacing(40);
    column->addWidget(m_rest, 0, Qt::AlignHCenter);
    column->addSpacing(6);
    column->addWidget(m_restHint, 0, Qt::AlignHCenter);
    column->addStretch(1);
    column->addWidget(m_back, 0, Qt::AlignHCenter);
    column->addSpacing(16);
    column->addWidget(waitHint, 0, Qt::AlignHCenter);

    m_breathe.setStartValue(0.0);
    m_breathe.setEndValue(double(MotionCycleMs));
    m_breathe.setDuration(MotionCycleMs);
    m_breathe.setLoopCount(-1);
    connect(&m_breathe, &QVariantAnimation::valueChanged, this, [this, badge](const QVariant& value) {
        const double phase = value.toDouble();
        badge->setPulse(wave(phase, 4000));
        QPalette palette = m_rest->palette();
        palette.setColor(QPalette::WindowText,
            withAlpha(this->palette().color(QPalette::WindowText), 0.8 + 0.2 * wave(phase, 8000)));
        m_rest->setPalette(palette);
        // The hint under it keeps its secondary colour whole: at 80 % it
        // would fall below the contrast small words need.
        update();
    });
    connect(m_back, &QPushButton::clicked, this, &PomodoroBreakOverlay::endBreak);
    connect(&timer, &TimerControl::changed, this, &PomodoroBreakOverlay::refresh);
    connect(&m_theme, &ThemeManager::themeChanged, this, [this, badge] {
        applyTheme();
        badge->setAccent(m_accent);
    });
    applyTheme();
    badge->setAccent(m_accent);
    refresh();
}

QString PomodoroBreakOverlay::remainingTimeText() const
{
    return BreakCountdown::remainingTimeText(PomodoroSettings::pomodoroBreakDurationSeconds(m_defaults),
        m_timer ? m_timer->breakElapsedSeconds() : 0);
}

double PomodoroBreakOverlay::progress() const
{
    return BreakCountdown::progress(PomodoroSettings::pomodoroBreakDurationSeconds(m_defaults),
        m_timer ? m_timer->breakElapsedSeconds() : 0);
}

void PomodoroBreakOverlay::refresh()
{
    m_remaining->setText(remainingTimeText());
    static_cast<BreakRing*>(m_ring)->setProgress(progress(), m_accent);
}

void PomodoroBreakOverlay::applyTheme()
{
    m_accent = VeyruneThemes::accentColor(m_theme.theme(), palette());
    m_base = VeyruneThemes::backgroundColor(m_theme.theme(), palette());
    ButtonLook::setFilled(*m_back, m_accent);
    m_back->setIcon(TimerSymbols::icon(TimerSymbols::Symbol::ReturnArrow, ThemeColors::onFill()));
    static_cast<QGraphicsDropShadowEffect*>(m_back->graphicsEffect())->setColor(withAlpha(m_accent, 0.3));
    refresh();
    update();
}

void PomodoroBreakOverlay::endBreak()
{
    if (m_timer)
        m_timer->endBreak();
}

void PomodoroBreakOverlay::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient background(rect().topLeft(), rect().bottomLeft());
    background.setColorAt(0, withAlpha(m_accent, 0.1));
    background.setColorAt(0.3, withAlpha(m_base, 0.95));
    background.setColorAt(1, m_base);
    p.fillRect(rect(), m_base);
    p.fillRect(rect(), background);

    // Six faint circles drifting upwards; their sizes and places are chosen once per overlay.
    static const std::array<std::pair<double, double>, 6> circles = [] {
        std::array<std::pair<double, double>, 6> chosen {};
        QRandomGenerator random(20'260'302);
        for (auto& [diameter, offset] : chosen) {
            diameter = 4 + random.bounded(8.0);
            offset = -100 + random.bounded(200.0);
        }
        return chosen;
    }();
    const double phase = m_breathe.currentValue().toDouble();
    const double drift = -500.0 * std::fmod(phase, 10'000.0) / 10'000.0;
    p.setPen(Qt::NoPen);
    for (std::size_t i = 0; i < circles.size(); ++i) {
        const auto [diameter, offset] = circles[i];
        p.setOpacity(0.6 - 0.3 * wave(phase, 8000));
        p.setBrush(withAlpha(m_accent, 0.1));
        const QPointF centre(width() / 2.0 + offset, height() / 2.0 + drift + 50.0 * double(i));
        p.drawEllipse(centre, diameter / 2, diameter / 2);
    }
}

void PomodoroBreakOverlay::mousePressEvent(QMouseEvent* event)
{
    // Nothing under the break may be clicked while it shows.
    event->accept();
}

void PomodoroBreakOverlay::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        endBreak();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PomodoroBreakOverlay::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_breathe.start();
    setFocus();
}

void PomodoroBreakOverlay::hideEvent(QHideEvent* event)
{
    m_breathe.stop();
    QWidget::hideEvent(event);
}
