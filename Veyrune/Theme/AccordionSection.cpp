#include "AccordionSection.h"

#include "Symbols.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPropertyAnimation>
#include <QStyleOptionFocusRect>
#include <QVBoxLayout>

namespace {

constexpr int Spacing = 8;
constexpr int ChevronSize = 10;
constexpr int FadeMs = 200;

QFont headlineFont(QFont font)
{
    font.setBold(true);
    return font;
}

} // namespace

AccordionHeader::AccordionHeader(const QString& title, QWidget* parent)
    : QAbstractButton(parent)
{
    setText(title);
    setAccessibleName(title);
    setFont(headlineFont(font()));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCheckable(true);
}

QSize AccordionHeader::sizeHint() const
{
    const QFontMetrics metrics(font());
    return { metrics.horizontalAdvance(text()) + Spacing + ChevronSize + 4,
        qMax(metrics.height(), ChevronSize) + 4 };
}

void AccordionHeader::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect area = rect().adjusted(AccordionSection::TitleInset, 2, -AccordionSection::TitleInset, -2);
    const QRect titleArea = area.adjusted(0, 0, -(ChevronSize + Spacing), 0);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(titleArea, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
        fontMetrics().elidedText(text(), Qt::ElideRight, titleArea.width()));

    // In the secondary colour.
    Symbols::paintFold(painter,
        QRectF(area.right() - ChevronSize, area.center().y() + 0.5 - ChevronSize / 2.0, ChevronSize,
            ChevronSize),
        isChecked(), palette().color(QPalette::PlaceholderText));

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

AccordionSection::AccordionSection(const QString& title, QWidget* content, QWidget* parent)
    : QWidget(parent)
    , m_header(new AccordionHeader(title, this))
    , m_content(content)
{
    m_header->setObjectName(QStringLiteral("accordionHeader"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(Spacing);
    layout->addWidget(m_header);
    layout->addWidget(m_content);
    m_content->hide();
    connect(m_header, &QAbstractButton::clicked, this, [this](bool checked) {
        setExpanded(checked);
        Q_EMIT expandedChanged(checked);
    });
}

void AccordionSection::setExpanded(bool expanded)
{
    m_header->setChecked(expanded);
    if (std::exchange(m_expanded, expanded) == expanded)
        return;
    // A state restored before the section is shown takes effect at once.
    if (!isVisible() || !m_fading) {
        m_content->setVisible(expanded);
        return;
    }
    if (expanded)
        m_content->show();
    fade(expanded);
}

void AccordionSection::fade(bool in)
{
    // The opacity effect lives only while the fade runs: a widget drawn
    // through an effect all the time renders slower and less exactly.
    double from = in ? 0.0 : 1.0;
    if (m_fade) {
        from = m_fade->currentValue().toDouble();
        m_fade->stop();
    }
    auto* opacity = new QGraphicsOpacityEffect(m_content);
    opacity->setOpacity(from);
    m_content->setGraphicsEffect(opacity);
    m_fade = new QPropertyAnimation(opacity, "opacity", opacity);
    m_fade->setDuration(FadeMs);
    m_fade->setEasingCurve(QEasingCurve::InOutQuad);
    m_fade->setStartValue(from);
    m_fade->setEndValue(in ? 1.0 : 0.0);
    connect(m_fade, &QPropertyAnimation::finished, this, [this] {
        m_content->setGraphicsEffect(nullptr);
        m_content->setVisible(m_expanded);
    });
    m_fade->start();
}

void AccordionSection::setContentGap(int pixels)
{
    layout()->setSpacing(pixels);
}

void AccordionSection::setTitle(const QString& title)
{
    m_header->setText(title);
    m_header->setAccessibleName(title);
    m_header->updateGeometry();
}
