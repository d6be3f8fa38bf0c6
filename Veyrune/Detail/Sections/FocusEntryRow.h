#pragma once

#include <QWidget>

class QHBoxLayout;
class RotatingGlowView;
class ThemeManager;
class UnstyledTextField;

// The inline entry row of the cards (a new step, a tag, a category, an
// invitation, a shortcut's name): a borderless field on a capsule, the row's
// buttons at its end, a darker fill and the theme's rotating glow while the
// field has the keyboard focus and the in-focus effects are on.
class FocusEntryRow : public QWidget
{
    Q_OBJECT

public:
    FocusEntryRow(
        ThemeManager& theme, const QString& placeholder, const QString& fieldName, QWidget* parent = nullptr);

    UnstyledTextField* field() const { return m_field; }
    void addTrailing(QWidget* widget);
    bool isFocused() const { return m_focused; }

Q_SIGNALS:
    void focusChanged(bool focused);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void updateGlow();

    ThemeManager& m_theme;
    UnstyledTextField* m_field;
    QHBoxLayout* m_row;
    RotatingGlowView* m_glow;
    bool m_focused = false;
};
