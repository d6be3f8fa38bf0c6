#pragma once

#include <QAbstractButton>
#include <QColor>

#include <optional>

// The look of a capsule button that shows whether the caller marked it as
// focused: its fill and its label colour for either case.
struct FocusAwareButtonStyle
{
    bool isFocused = false;
    QColor focusedBackground;
    QColor unfocusedBackground;
    QColor focusedForeground;
    QColor unfocusedForeground;
    // A hairline round the fill; none while invalid.
    QColor edge;
};

// A push button drawn as a capsule (or a rounded rectangle) in a FocusAwareButtonStyle: its label
// padded 12 pixels left and right and 8 top and bottom (unless told otherwise), the whole drawn at
// 0.85 opacity while pressed and 0.4 while disabled (unless told otherwise).
class FocusAwareButton : public QAbstractButton
{
    Q_OBJECT

public:
    FocusAwareButton(const QString& text, FocusAwareButtonStyle style, QWidget* parent = nullptr);

    const FocusAwareButtonStyle& buttonStyle() const { return m_style; }
    void setButtonStyle(const FocusAwareButtonStyle& style);
    // Rounded by this radius instead of the capsule's round ends.
    void setCornerRadius(qreal radius);
    // How faint it is drawn while disabled; 1 draws it as when enabled.
    void setDisabledOpacity(qreal opacity);
    qreal disabledOpacity() const { return m_disabledOpacity; }
    // Room round the label: left and right, top and bottom.
    void setPadding(int horizontal, int vertical);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    FocusAwareButtonStyle m_style;
    std::optional<qreal> m_cornerRadius;
    qreal m_disabledOpacity;
    QSize m_padding;
};
