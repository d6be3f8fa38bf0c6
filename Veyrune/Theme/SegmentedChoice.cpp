#include "SegmentedChoice.h"

#include "Symbols.h"

#include "Veyrune/Theme/State/ColorNames.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/VeyruneStyle.h"

#include <QAbstractButton>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int PadX = 12;
constexpr int PadY = 5;
constexpr double Radius = 7.0;
constexpr double ChosenOpacity = 0.22;
constexpr int SymbolGap = 5;
// The capsule look: words padded 10 at the sides and 8 above and below, each
// capsule 4 in from its neighbours'.
constexpr int CapsulePadX = 10;
constexpr int CapsulePadY = 8;
constexpr int CapsuleMargin = 4;

} // namespace

// One segment: painted by the row so the ends round and the edges join.
class Segment : public QAbstractButton
{
public:
    Segment(const QString& label, SegmentedChoice& row)
        : QAbstractButton(&row)
        , m_row(row)
    {
        setText(label);
        setAccessibleName(label);
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }

    void setSymbol(const QString& symbol)
    {
        m_symbol = symbol;
        updateGeometry();
        update();
    }

    QSize sizeHint() const override
    {
        if (capsule()) {
            // Measured in the chosen words' weight, so choosing moves no neighbour.
            const QSize text = QFontMetrics(chosenFont()).size(Qt::TextSingleLine, this->text());
            return { text.width() + 2 * CapsulePadX, text.height() + 2 * CapsulePadY };
        }
        const QSize text = fontMetrics().size(Qt::TextSingleLine, this->text());
        const int symbol = m_symbol.isEmpty() ? 0 : symbolSide() + SymbolGap;
        return { text.width() + symbol + 2 * PadX, text.height() + 2 * PadY };
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        const Qt::FocusReason reason = event->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
            || reason == Qt::ShortcutFocusReason)
            m_row.m_keyboardFocus = true;
        QAbstractButton::focusInEvent(event);
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        if (!m_row.m_movingFocus)
            m_row.m_keyboardFocus = false;
        QAbstractButton::focusOutEvent(event);
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        m_row.m_keyboardFocus = false;
        QAbstractButton::mousePressEvent(event);
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        // A key pressed here is keyboard use even when a click or the screen gave the focus.
        if (!m_row.m_keyboardFocus) {
            m_row.m_keyboardFocus = true;
            update();
        }
        switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Up:
            m_row.step(layoutDirection() == Qt::RightToLeft && event->key() == Qt::Key_Left ? 1 : -1);
            return;
        case Qt::Key_Right:
        case Qt::Key_Down:
            m_row.step(layoutDirection() == Qt::RightToLeft && event->key() == Qt::Key_Right ? -1 : 1);
            return;
        case Qt::Key_Home:
            m_row.chooseEnd(false);
            return;
        case Qt::Key_End:
            m_row.chooseEnd(true);
            return;
        default:
            QAbstractButton::keyPressEvent(event);
        }
    }

    void paintEvent(QPaintEvent*) override
    {
        if (capsule()) {
            paintCapsule();
            return;
        }
        const int index = int(m_row.m_segments.indexOf(this));
        const bool first = index == 0;
        const bool last = index == m_row.count() - 1;
        const QColor ground = palette().color(QPalette::Window);
        const ReadableColor::Tinted chosen = ReadableColor::tinted(m_row.hue(), ground, ChosenOpacity);

        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        // Inner edges run square under the neighbour; only the row's ends round.
        const QRectF shape = area.adjusted(first ? 0 : -Radius, 0, last ? 0 : Radius, 0);
        QPainterPath path;
        path.addRoundedRect(shape, Radius, Radius);
        painter.setClipRect(rect());
        if (isChecked())
            painter.fillPath(path, chosen.fill);
        else if (underMouse())
            painter.fillPath(path, ReadableColor::blend(ground, palette().color(QPalette::WindowText), 0.06));
        // Edges stand out at 3:1 so the row reads as a control.
        const QColor edge = ReadableColor::against(palette().color(QPalette::Mid), ground, 3.0);
        painter.setPen(QPen(isChecked() ? ReadableColor::against(m_row.hue(), ground, 3.0) : edge, 1));
        painter.drawPath(path);
        if (!first)
            painter.drawLine(area.topLeft(), area.bottomLeft());
        if (hasFocus() && m_row.m_keyboardFocus) {
            QPen ring(VeyruneStyle::focusRing(palette()), 2);
            painter.setPen(ring);
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(area.adjusted(2, 2, -2, -2), Radius - 2, Radius - 2);
        }
        const QColor ink = isChecked() ? chosen.text : palette().color(QPalette::WindowText);
        painter.setPen(ink);
        if (m_symbol.isEmpty()) {
            painter.drawText(rect(), Qt::AlignCenter, text());
            return;
        }
        // The symbol and the words stand together in the middle.
        const int side = symbolSide();
        const int words = fontMetrics().horizontalAdvance(text());
        const int left = (width() - side - SymbolGap - words) / 2;
        Symbols::paint(painter, QRectF(left, (height() - side) / 2.0, side, side), m_symbol, ink);
        painter.drawText(
            QRect(left + side + SymbolGap, 0, words + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    }

    void enterEvent(QEnterEvent* event) override
    {
        QAbstractButton::enterEvent(event);
        update();
    }
    void leaveEvent(QEvent* event) override
    {
        QAbstractButton::leaveEvent(event);
        update();
    }

private:
    int symbolSide() const { return fontMetrics().capHeight() + 5; }
    bool capsule() const { return m_row.look() == SegmentedChoice::Look::capsules; }
    QFont chosenFont() const
    {
        QFont chosen = font();
        chosen.setWeight(QFont::DemiBold);
        return chosen;
    }

    void paintCapsule()
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const double radius = area.height() / 2;
        const QColor ground = palette().color(QPalette::Window);
        // The blue is deepened until the white words on it read.
        const QColor fill
            = ReadableColor::against(ColorNames::colorFromName(QStringLiteral("blue")), Qt::white);
        if (isChecked())
            painter.fillPath(rounded(area, radius), fill);
        else if (underMouse())
            painter.fillPath(rounded(area, radius),
                ReadableColor::blend(ground, palette().color(QPalette::WindowText), 0.06));
        if (hasFocus() && m_row.m_keyboardFocus) {
            painter.setPen(QPen(VeyruneStyle::focusRing(palette()), 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(area.adjusted(1, 1, -1, -1), radius - 1, radius - 1);
        }
        painter.setFont(isChecked() ? chosenFont() : font());
        painter.setPen(isChecked() ? QColor(Qt::white) : palette().color(QPalette::WindowText));
        painter.drawText(rect(), Qt::AlignCenter, text());
    }

    static QPainterPath rounded(const QRectF& area, double radius)
    {
        QPainterPath path;
        path.addRoundedRect(area, radius, radius);
        return path;
    }

    SegmentedChoice& m_row;
    QString m_symbol;
};

SegmentedChoice::SegmentedChoice(const QString& accessibleName, QWidget* parent)
    : QWidget(parent)
{
    setAccessibleName(accessibleName);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
}

int SegmentedChoice::addChoice(const QString& label, const QString& objectName)
{
    auto* segment = new Segment(label, *this);
    segment->setObjectName(objectName);
    const int index = int(m_segments.size());
    m_segments.append(segment);
    layout()->addWidget(segment);
    // A click is a choice even of the chosen segment: a host may reset what hangs on it.
    connect(segment, &QAbstractButton::clicked, this, [this, index] { choose(index, true); });
    if (m_current < 0)
        m_current = index;
    setCurrent(m_current);
    return index;
}

void SegmentedChoice::setChoiceSymbol(int index, const QString& symbol)
{
    if (auto* segment = static_cast<Segment*>(m_segments.value(index)))
        segment->setSymbol(symbol);
}

void SegmentedChoice::setStretched(bool stretched)
{
    setSizePolicy(stretched ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
    for (QAbstractButton* segment : std::as_const(m_segments))
        segment->setSizePolicy(
            stretched ? QSizePolicy::Expanding : QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void SegmentedChoice::setLook(Look look)
{
    m_look = look;
    const bool capsules = look == Look::capsules;
    layout()->setSpacing(capsules ? 2 * CapsuleMargin : 0);
    layout()->setContentsMargins(capsules ? CapsuleMargin : 0, 0, capsules ? CapsuleMargin : 0, 0);
    for (QAbstractButton* segment : std::as_const(m_segments))
        segment->updateGeometry();
    update();
}

void SegmentedChoice::setHue(const QColor& hue)
{
    m_hue = hue;
    update();
}

QColor SegmentedChoice::hue() const
{
    return m_hue.isValid() ? m_hue : palette().color(QPalette::Highlight);
}

void SegmentedChoice::setCurrent(int index)
{
    if (index < 0 || index >= count())
        return;
    m_current = index;
    for (int i = 0; i < count(); ++i)
        m_segments[i]->setChecked(i == index);
    updateFocusStops();
}

void SegmentedChoice::choose(int index, bool clicked)
{
    const bool changed = clicked || index != m_current;
    const bool focused = m_segments.value(m_current) && m_segments[m_current]->hasFocus();
    setCurrent(index);
    if (focused) {
        // The focus moves with the choice inside the row: keyboard use stays keyboard use.
        m_movingFocus = true;
        m_segments[index]->setFocus(Qt::OtherFocusReason);
        m_movingFocus = false;
    }
    if (changed)
        Q_EMIT chosen(index);
}

bool SegmentedChoice::showsFocusRing() const
{
    const QAbstractButton* chosen = m_segments.value(m_current);
    return m_keyboardFocus && chosen && chosen->hasFocus();
}

void SegmentedChoice::step(int by)
{
    choose(std::clamp(m_current + by, 0, count() - 1));
}

void SegmentedChoice::chooseEnd(bool last)
{
    choose(last ? count() - 1 : 0);
}

void SegmentedChoice::updateFocusStops()
{
    // One Tab stop for the row: the chosen segment; the arrows reach the rest.
    for (int i = 0; i < count(); ++i)
        m_segments[i]->setFocusPolicy(i == m_current ? Qt::StrongFocus : Qt::NoFocus);
    // A caption's mnemonic and setFocus() on the row land on that segment too.
    setFocusProxy(m_segments.value(m_current));
}
