#include "ComposerPanel.h"

#include "CapsuleButton.h"

#include "Veyrune/Theme/BusyRing.h"
#include "Veyrune/Theme/CappedTextView.h"
#include "Veyrune/Theme/Chromeless.h"
#include "Veyrune/Theme/ElidingLabel.h"
#include "Veyrune/Theme/RotatingGlowView.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/State/ThemeManager.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextCap.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The editor grows with its text from three lines' room to twice that, then scrolls.
constexpr int ShortestEditor = 60;
constexpr int TallestEditor = 120;
// The parts lie on an inner panel this far inside the card, each keeping
// this much room of its own to the inner panel's edges.
constexpr int FrameInset = 12;
constexpr int PartRoom = 12;
// The attach symbol with its room all round, on its circle.
constexpr int AttachSymbol = 16;
constexpr int AttachCircle = AttachSymbol + 2 * 8;
constexpr qreal Radius = 12;
// The small spinner that stands in for the action while a file goes up.
constexpr int SpinnerSide = 16;

// A part of the panel set in from the inner panel's sides.
QHBoxLayout* sideRoom(QWidget* part, int above = 0)
{
    auto* line = new QHBoxLayout;
    line->setContentsMargins(PartRoom, above, PartRoom, 0);
    line->addWidget(part);
    return line;
}

// Its symbol is drawn by the panel, in the colours of the panel's palette.
QToolButton* symbolButton(const QString& name, int side, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setIconSize(QSize(side, side));
    button->setAutoRaise(true);
    button->setAccessibleName(name);
    button->setToolTip(name);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

ComposerPanel::ComposerPanel(ThemeManager& theme, Words words, QWidget* parent)
    : CardFrame(Surface::raised, parent)
    , m_editor(new CappedTextView(this))
    , m_chip(new QWidget(this))
    , m_clip(new QLabel(m_chip))
    , m_chipName(new ElidingLabel(QString(), QWIDGETSIZE_MAX, m_chip))
    , m_remove(symbolButton(QStringLiteral("Remove file"), 16, m_chip))
    , m_error(new QLabel(this))
    , m_attach(symbolButton(words.attachName, AttachSymbol, this))
    , m_busy(new BusyRing(QStringLiteral("Uploading"), QColor(), SpinnerSide, this))
    , m_action(new CapsuleButton(theme, words.actionSymbol, words.actionText, this))
    , m_theme(theme)
    , m_glow(new RotatingGlowView(this))
{
    setObjectName(QStringLiteral("composerPanel"));
    setRadius(Radius);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(FrameInset, FrameInset, FrameInset, FrameInset);
    layout->setSpacing(0);

    m_editor->setObjectName(QStringLiteral("composerEditor"));
    m_editor->setPlaceholderText(words.placeholder);
    m_editor->setAccessibleName(words.placeholder);
    m_editor->setTabChangesFocus(true);
    m_editor->installEventFilter(this);
    Chromeless::apply(*m_editor);
    m_editor->document()->setDocumentMargin(PartRoom);
    connect(m_editor, &QPlainTextEdit::textChanged, this, [this] { Q_EMIT textEdited(text()); });
    connect(m_editor, &CappedTextView::textHeightChanged, this, &ComposerPanel::fitEditor);
    fitEditor();
    layout->addWidget(m_editor);
    layout->addLayout(sideRoom(&TextCap::hold(*m_editor, QLatin1StringView("text")).note()));

    auto* chipRow = new QHBoxLayout(m_chip);
    chipRow->setContentsMargins(12, 8, 12, 8);
    chipRow->setSpacing(8);
    // The chip's symbols and name are captions in the secondary colour.
    const int captionSide = QFontMetrics(TextStyle::font(TextStyle::Size::Caption, font())).height();
    m_clip->setFixedSize(captionSide, captionSide);
    m_chipName->setObjectName(QStringLiteral("stagedFileName"));
    TextStyle::setSize(*m_chipName, TextStyle::Size::Caption);
    TextStyle::setColor(*m_chipName, TextStyle::Color::Secondary);
    // A long name is cut to the chip, never widening the panel past its window.
    m_chipName->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_remove->setObjectName(QStringLiteral("removeStagedFile"));
    m_remove->setIconSize(QSize(captionSide, captionSide));
    connect(m_remove, &QToolButton::clicked, this, &ComposerPanel::stagedFileRemoved);
    chipRow->addWidget(m_clip);
    chipRow->addWidget(m_chipName, 1);
    chipRow->addWidget(m_remove);
    m_chip->hide();
    layout->addLayout(sideRoom(m_chip));

    m_error->setObjectName(QStringLiteral("panelError"));
    m_error->setTextFormat(Qt::PlainText);
    m_error->setWordWrap(true);
    TextStyle::setSize(*m_error, TextStyle::Size::Caption);
    TextStyle::setColor(*m_error, TextStyle::Color::Error);
    m_error->hide();
    layout->addLayout(sideRoom(m_error, 4));

    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(PartRoom, 0, PartRoom, PartRoom);
    m_attach->setObjectName(QStringLiteral("attachButton"));
    m_attach->setFixedSize(AttachCircle, AttachCircle);
    connect(m_attach, &QToolButton::clicked, this, &ComposerPanel::attachRequested);
    m_busy->setObjectName(QStringLiteral("panelBusy"));
    m_busy->hide();
    m_action->setObjectName(QStringLiteral("panelAction"));
    connect(m_action, &QPushButton::clicked, this, &ComposerPanel::actionTriggered);
    bottom->addWidget(m_attach);
    bottom->addStretch(1);
    // The spinner keeps 16 at each side, in the room the action leaves.
    auto* busyRoom = new QHBoxLayout;
    busyRoom->setContentsMargins(16, 0, 16, 0);
    busyRoom->addWidget(m_busy);
    bottom->addLayout(busyRoom);
    bottom->addWidget(m_action);
    layout->addLayout(bottom);
    setFocusProxy(m_editor);
    drawSymbols();
    m_glow->setObjectName(QStringLiteral("composerGlow"));
    m_glow->setCornerRadius(12);
    connect(&m_theme, &ThemeManager::focusEffectChanged, this, &ComposerPanel::showFocusLook);
    showFocusLook();
}

bool ComposerPanel::looksFocused() const
{
    return m_editorFocused && m_theme.inFocusEnabled();
}

void ComposerPanel::setInnerEdge(double share)
{
    m_innerEdge = share;
    update();
}

void ComposerPanel::showFocusLook()
{
    m_glow->setColors(m_theme.textEditorGlowColors());
    m_glow->setGlowOpacity(m_theme.glowOpacity());
    m_glow->setActive(looksFocused());
    update();
}

// The glow lives on the page the panel ends up on, known once it shows.
void ComposerPanel::showEvent(QShowEvent* event)
{
    CardFrame::showEvent(event);
    if (!m_glowPlaced) {
        m_glowPlaced = true;
        m_glow->follow(this);
    }
}

QString ComposerPanel::text() const
{
    return m_editor->toPlainText();
}

void ComposerPanel::setText(const QString& text)
{
    if (text != m_editor->toPlainText())
        m_editor->setPlainText(text);
}

void ComposerPanel::setStagedFileName(const QString& name)
{
    m_staged = !name.isEmpty();
    m_chipName->setName(name);
    m_chip->setVisible(m_staged);
    update();
}

void ComposerPanel::fitEditor()
{
    m_editor->setFixedHeight(std::clamp(m_editor->textHeight(), ShortestEditor, TallestEditor));
}

void ComposerPanel::setError(const QString& text)
{
    m_error->setText(text);
    m_error->setVisible(!text.isEmpty());
}

void ComposerPanel::setAttachShown(bool shown)
{
    m_attach->setVisible(shown);
}

void ComposerPanel::setBusy(bool busy)
{
    m_busy->setVisible(busy);
    m_action->setVisible(!busy);
    m_attach->setEnabled(!busy);
}

void ComposerPanel::setActionEnabled(bool enabled)
{
    m_action->setEnabled(enabled);
}

bool ComposerPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Ctrl+Return sends, as in the desktop's chat programs; Return alone is a new line.
    if (watched == m_editor && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && key->modifiers().testFlag(Qt::ControlModifier) && m_action->isEnabled()
            && m_action->isVisible()) {
            Q_EMIT actionTriggered();
            return true;
        }
    }
    if (watched == m_editor && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        m_editorFocused = event->type() == QEvent::FocusIn;
        showFocusLook();
    }
    return CardFrame::eventFilter(watched, event);
}

void ComposerPanel::changeEvent(QEvent* event)
{
    CardFrame::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)
        drawSymbols();
}

void ComposerPanel::drawSymbols()
{
    const QColor secondary = TextStyle::color(TextStyle::Color::Secondary, palette());
    m_clip->setPixmap(
        Symbols::pixmap(QStringLiteral("paperclip"), m_clip->size(), secondary, devicePixelRatioF()));
    m_remove->setIcon(Symbols::tinted(QStringLiteral("xmark.circle.fill"), secondary));
    // The attach clip is a shade quieter than the text.
    m_attach->setIcon(Symbols::tinted(QStringLiteral("paperclip"),
        ReadableColor::blend(palette().color(QPalette::Base), palette().color(QPalette::WindowText), 0.7)));
}

void ComposerPanel::paintEvent(QPaintEvent* event)
{
    CardFrame::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor base = palette().color(QPalette::Base);
    const QColor ink = palette().color(QPalette::WindowText);
    QPainterPath inner;
    inner.addRoundedRect(
        QRectF(rect()).adjusted(FrameInset + 0.5, FrameInset + 0.5, -FrameInset - 0.5, -FrameInset - 0.5),
        Radius, Radius);
    painter.fillPath(inner, ReadableColor::blend(base, ink, 0.06));
    if (looksFocused()) {
        // A shade deeper while it is written in, by the theme's focus opacity;
        // faint enough that the attach circle and a dimmed capsule still stand out on it.
        // No light halo round the panel: on the dark page it lifts the ground beside the
        // editor's focus edge below the 3:1 that edge keeps, and the glow marks the focus already.
        QColor shade = ink;
        shade.setAlphaF(float(0.03 * std::clamp(m_theme.focusBackgroundOpacity(), 0.0, 1.0)));
        painter.fillPath(inner, shade);
    }
    painter.strokePath(inner, QPen(ReadableColor::blend(base, ink, m_innerEdge), 1));
    if (m_attach->isVisible()) {
        // The attach button's circle is faint, and brighter while a file waits.
        painter.setPen(Qt::NoPen);
        painter.setBrush(ReadableColor::blend(base, ink, m_staged ? 0.2 : 0.1));
        painter.drawEllipse(QRectF(m_attach->geometry()));
    }
    const QRectF chip = QRectF(m_chip->geometry());
    if (m_chip->isVisible()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(ReadableColor::blend(base, ink, 0.05));
        painter.drawRoundedRect(chip, 8, 8);
    }
}
