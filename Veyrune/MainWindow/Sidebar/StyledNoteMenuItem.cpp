#include "StyledNoteMenuItem.h"

#include "Veyrune/Platform/Foundation/DateStyle.h"
#include "Veyrune/Theme/State/ColorNames.h"
#include "Veyrune/Theme/Symbols.h"

#include <QPainter>
#include <QTextLayout>

namespace {

QFont scaled(const QFont& font, qreal factor, QFont::Weight weight = QFont::Normal)
{
    QFont made = font;
    made.setPointSizeF(font.pointSizeF() > 0 ? font.pointSizeF() * factor : 10 * factor);
    made.setWeight(weight);
    return made;
}

} // namespace

StyledNoteMenuItem::StyledNoteMenuItem(const UnreadNoteItem& note, const QDateTime& now, QWidget* parent)
    : QAbstractButton(parent)
    , m_kind(ItemKinds::title(note.kind()))
    , m_itemTitle(note.itemTitle())
    , m_preview(UnreadNotes::preview(note.text()))
    , m_author(UnreadNotes::authorText(note.authorName(), note.authorEmail()))
    , m_when(DateText::relative(note.createdAt(), now))
{
    setObjectName(QStringLiteral("unreadNote"));
    setAccessibleName(m_kind + QStringLiteral(" • ") + m_itemTitle);
    setAccessibleDescription(m_preview);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

QSize StyledNoteMenuItem::sizeHint() const
{
    const int lines = QFontMetrics(scaled(font(), 1.0, QFont::DemiBold)).height()
        + 2 * QFontMetrics(scaled(font(), 0.85)).height() + QFontMetrics(scaled(font(), 0.75)).height()
        + 3 * 4;
    return { 320, std::max(40, lines) + 24 };
}

void StyledNoteMenuItem::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void StyledNoteMenuItem::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void StyledNoteMenuItem::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor text = palette().color(QPalette::Text);
    QColor secondary = text;
    secondary.setAlphaF(0.62);
    QColor tertiary = text;
    tertiary.setAlphaF(0.35);
    const QColor blue = ColorNames::colorFromName(QStringLiteral("blue"));
    if (m_hovered || hasFocus()) {
        QColor hover = palette().color(QPalette::Highlight);
        hover.setAlphaF(0.12);
        painter.fillRect(rect(), hover);
    }
    const QRect inner = rect().adjusted(16, 12, -16, -12);

    QColor disc = blue;
    disc.setAlphaF(0.15);
    painter.setPen(Qt::NoPen);
    painter.setBrush(disc);
    const QRectF icon(inner.left(), inner.top(), 40, 40);
    painter.drawEllipse(icon);
    Symbols::paint(painter, icon.adjusted(10, 10, -10, -10), QStringLiteral("note.text.badge.plus"), blue);

    const int chevron = QFontMetrics(scaled(font(), 0.85)).height();
    Symbols::paint(painter,
        QRectF(inner.right() - chevron, inner.top() + (40 - chevron) / 2.0, chevron, chevron),
        QStringLiteral("chevron.right"), tertiary);

    const int left = inner.left() + 40 + 12;
    const int width = inner.right() - chevron - 8 - left;
    int y = inner.top();

    // The kind • the item's title, one line.
    const QFont captionMedium = scaled(font(), 0.85, QFont::Medium);
    const QFont subheadline = scaled(font(), 0.93, QFont::DemiBold);
    const QString kind = m_kind + QStringLiteral(" • ");
    const int kindWidth = QFontMetrics(captionMedium).horizontalAdvance(kind);
    const int firstHeight = QFontMetrics(subheadline).height();
    painter.setFont(captionMedium);
    painter.setPen(secondary);
    painter.drawText(QRect(left, y, kindWidth, firstHeight), Qt::AlignLeft | Qt::AlignVCenter, kind);
    painter.setFont(subheadline);
    painter.setPen(text);
    painter.drawText(QRect(left + kindWidth, y, width - kindWidth, firstHeight),
        Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetrics(subheadline).elidedText(m_itemTitle, Qt::ElideRight, width - kindWidth));
    y += firstHeight + 4;

    // The preview, at most two lines.
    const QFont caption = scaled(font(), 0.85);
    const QFontMetrics captionMetrics(caption);
    painter.setFont(caption);
    painter.setPen(secondary);
    QTextLayout layout(m_preview, caption);
    QTextOption wrapping;
    wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(wrapping);
    layout.beginLayout();
    for (int n = 0; n < 2; ++n) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        QString piece = m_preview.mid(line.textStart(), n == 1 ? -1 : line.textLength());
        if (n == 1)
            piece = captionMetrics.elidedText(piece, Qt::ElideRight, width);
        painter.drawText(
            QRect(left, y, width, captionMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter, piece);
        y += captionMetrics.height();
    }
    layout.endLayout();
    y += 4;

    // The author • when.
    const QFont caption2 = scaled(font(), 0.75);
    const int small = QFontMetrics(caption2).height();
    Symbols::paint(painter, QRectF(left, y, small, small), QStringLiteral("person.circle.fill"), secondary);
    painter.setFont(caption2);
    painter.drawText(QRect(left + small + 4, y, width - small - 4, small), Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetrics(caption2).elidedText(
            m_author + QStringLiteral(" • ") + m_when, Qt::ElideRight, width - small - 4));
}
