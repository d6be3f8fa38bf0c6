#include "AmountStepper.h"

#include "Veyrune/Theme/SectionLook.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextStyle.h"
#include "Veyrune/Theme/VeyruneStyle.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

AmountStepper::AmountStepper(const QString& name, const QString& spokenName, Look look, QWidget* parent)
    : QWidget(parent)
    , m_look(look)
    , m_value(new QLabel(this))
{
    const bool box = look == Look::box;
    setObjectName(name + QStringLiteral("Stepper"));
    setAccessibleName(spokenName);
    setFocusPolicy(Qt::StrongFocus);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(box ? QMargins(5, 8, 16, 8) : QMargins(10, 4, 12, 4));
    row->setSpacing(4);
    m_value->setObjectName(name + QStringLiteral("Value"));
    // At least its column: an amount of more digits widens it rather than being cut.
    const int trailing = box ? 8 : 0;
    m_value->setContentsMargins(0, 0, trailing, 0);
    m_value->setMinimumWidth(32 + trailing);
    m_value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    TextStyle::setSize(*m_value, TextStyle::Size::Title3);
    row->addWidget(m_value);
    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(2);
    for (const auto& [symbol, suffix, direction] :
        { std::tuple { "plus", "Plus", 1 }, std::tuple { "minus", "Minus", -1 } }) {
        auto* button = SectionLook::flatButton(QString(), name + QString::fromLatin1(suffix), this);
        button->setAccessibleName(
            spokenName + (direction > 0 ? QStringLiteral(": more") : QStringLiteral(": less")));
        button->setIcon(Symbols::icon(QString::fromLatin1(symbol), palette()));
        // A box's button is its symbol's frame alone, with no face at rest: the round of its corners
        // shows only in the style's hover and press faces.
        button->setIconSize(box ? QSize(14, 14) : QSize(12, 12));
        button->setFixedSize(box ? QSize(14, 14) : QSize(20, 16));
        connect(button, &QToolButton::clicked, this,
            [this, direction = direction] { Q_EMIT stepped(direction); });
        buttons->addWidget(button);
    }
    row->addLayout(buttons);
}

void AmountStepper::setValue(qint64 value)
{
    m_value->setText(QString::number(value));
    setAccessibleDescription(m_value->text());
}

void AmountStepper::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Plus)
        Q_EMIT stepped(1);
    else if (event->key() == Qt::Key_Down || event->key() == Qt::Key_Minus)
        Q_EMIT stepped(-1);
    else
        QWidget::keyPressEvent(event);
}

void AmountStepper::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF capsule = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(hasFocus() ? QPen(VeyruneStyle::focusRing(palette()), 1.5) : Qt::NoPen);
    // White at 6 % in the dark scheme; in the light one black at 6 %, where white would not show.
    painter.setBrush(SectionLook::textTinted(*this, wash()));
    painter.drawRoundedRect(capsule, capsule.height() / 2, capsule.height() / 2);
}
