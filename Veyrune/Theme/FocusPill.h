#pragma once

#include <QWidget>

#include <optional>

class EasedShare;
class ThemeManager;

// The capsule that text entry sits on when it stands on a themed surface
// (the sign-in fields, the connections tab's add row): a faint fill inside
// every field's edge, the focus ring while the focus is inside it, and, while the keyboard focus is anywhere
// inside it and the theme's focus effect is on, a dark fill with light text. The content is laid out inside
// with 12 pixels before it and 8 above and below.
class FocusPill : public QWidget
{
    Q_OBJECT

public:
    // focusOpacity: the dark fill's opacity; none follows the theme's
    // "focus background opacity".
    explicit FocusPill(
        ThemeManager& theme, std::optional<double> focusOpacity = std::nullopt, QWidget* parent = nullptr);

    void setContent(QWidget* content);
    // A rounded rectangle of that corner radius instead of a capsule (for
    // several lines of text).
    void setCornerRadius(qreal radius);
    // The room between the pill's edge and its content (12 at the sides, 8
    // above and below unless set).
    void setPadding(int horizontal, int vertical);
    // The field's own tint in place of the theme's dark fill: the page's ink
    // at `rest`, brighter at `focused` while the focus is inside, whether
    // the theme's focus effect is on or off.
    void setFocusTint(qreal rest, qreal focused);
    // No fill while the focus is elsewhere: the field is its edge alone.
    void setClearAtRest();
    // The dark fill while the focus is inside even with the theme's focus
    // effect off: a block of writing that darkens as it is written in.
    void setFocusFillAlways();
    // A change of the fill eases in and out over a fifth of a second instead
    // of switching; the words and the edge still change at once.
    void setEasedFill();
    // How far the fill stands from its resting look (0) to its focused one (1).
    qreal fillShare() const;
    // The dark fill shows.
    bool isFocusFilled() const { return m_filled; }

Q_SIGNALS:
    // The dark fill came or went: what stands on the pill beside its text
    // follows this, not the focus alone, since the theme may keep the fill off.
    void focusFilledChanged(bool filled);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refresh();
    void applyTextColors();
    QColor readableHint() const;
    QPalette around() const;
    QColor restFill() const;
    QColor focusedFill() const;

    ThemeManager& m_theme;
    const std::optional<double> m_focusOpacity;
    bool m_filled = false;
    bool m_hasFocusInside = false;
    std::optional<qreal> m_cornerRadius;
    struct Tint
    {
        qreal rest;
        qreal focused;
    };
    std::optional<Tint> m_tint;
    bool m_clearAtRest = false;
    bool m_focusFillAlways = false;
    EasedShare* m_fill;
};
