#include "WrappingLabel.h"

WrappingLabel::WrappingLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent)
{
    setWordWrap(true);
}

WrappingLabel::Look WrappingLabel::look() const
{
    return { text(), font(), contentsMargins(), margin(), indent(), textFormat(), wordWrap() };
}

void WrappingLabel::follow() const
{
    Look now = look();
    if (now == m_measuredLook)
        return;
    m_measuredLook = std::move(now);
    m_sizeHint = {};
    m_minimumSizeHint = {};
    m_heights.fill({});
}

QSize WrappingLabel::sizeHint() const
{
    follow();
    if (!m_sizeHint.isValid())
        m_sizeHint = QLabel::sizeHint();
    return m_sizeHint;
}

QSize WrappingLabel::minimumSizeHint() const
{
    follow();
    if (!m_minimumSizeHint.isValid())
        m_minimumSizeHint = QLabel::minimumSizeHint();
    return m_minimumSizeHint;
}

int WrappingLabel::heightForWidth(int width) const
{
    follow();
    for (const Height& known : m_heights)
        if (known.width == width)
            return known.height;
    const int height = QLabel::heightForWidth(width);
    m_heights[m_nextHeight] = { width, height };
    m_nextHeight = (m_nextHeight + 1) % m_heights.size();
    return height;
}
