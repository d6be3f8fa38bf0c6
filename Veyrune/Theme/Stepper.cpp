#include "Stepper.h"

#include "Symbols.h"
#include "TextStyle.h"
#include "Veyrune/Theme/State/ReadableColor.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

Stepper::Stepper(const QString& name, const QString& what, QWidget* parent)
    : QWidget(parent)
    , m_minus(button(name + QStringLiteral("Minus"), QStringLiteral("Fewer ") + what, -1))
    , m_value(new QLabel(this))
    , m_plus(button(name + QStringLiteral("Plus"), QStringLiteral("More ") + what, +1))
{
    setObjectName(name + QStringLiteral("Stepper"));
    m_value->setObjectName(name + QStringLiteral("Value"));
    m_value->setTextFormat(Qt::PlainText);
    m_value->setMinimumWidth(30);
    m_value->setAlignment(Qt::AlignCenter);
    // Owners whose label says the count already leave it empty: no gap between the buttons then.
    m_value->hide();
    QFont medium = m_value->font();
    medium.setWeight(QFont::Medium);
    m_value->setFont(medium);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(m_minus);
    layout->addWidget(m_value);
    layout->addWidget(m_plus);
    updateIcons();
}

QToolButton* Stepper::button(const QString& name, const QString& action, int by)
{
    auto* b = new QToolButton(this);
    b->setObjectName(name);
    b->setAccessibleName(action);
    b->setToolTip(action);
    b->setAutoRaise(true);
    b->setIconSize(QSize(14, 14));
    b->setCursor(Qt::PointingHandCursor);
    connect(b, &QToolButton::clicked, this, [this, by] { Q_EMIT stepped(by); });
    return b;
}

void Stepper::setLook(Look look)
{
    m_look = look;
    const bool discs = look == Look::discs;
    QFont count = discs ? TextStyle::font(TextStyle::Size::Subheadline, font()) : font();
    count.setWeight(QFont::Medium);
    m_value->setFont(count);
    const int side = discs ? QFontMetrics(TextStyle::font(TextStyle::Size::Title3, font())).height() : 14;
    m_minus->setIconSize(QSize(side, side));
    m_plus->setIconSize(QSize(side, side));
    updateIcons();
}

void Stepper::setValue(const QString& text)
{
    m_value->setText(text);
    m_value->setVisible(!text.isEmpty());
}

QString Stepper::value() const
{
    return m_value->text();
}

void Stepper::setLimits(bool canGoDown, bool canGoUp)
{
    m_minus->setEnabled(canGoDown);
    m_plus->setEnabled(canGoUp);
}

void Stepper::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        updateIcons();
}

void Stepper::updateIcons()
{
    if (m_look == Look::discs) {
        const QColor ink = ReadableColor::blend(
            palette().color(QPalette::Window), palette().color(QPalette::WindowText), 0.6);
        m_minus->setIcon(Symbols::tinted(QStringLiteral("minus.circle.fill"), ink));
        m_plus->setIcon(Symbols::tinted(QStringLiteral("plus.circle.fill"), ink));
        return;
    }
    m_minus->setIcon(Symbols::icon(QStringLiteral("minus"), palette()));
    m_plus->setIcon(Symbols::icon(QStringLiteral("plus"), palette()));
}
