#pragma once

#include <QList>
#include <QWidget>

class FocusAwareButton;
struct FocusAwareButtonStyle;
class QHBoxLayout;
class RotatingGlowView;
class ThemeManager;
class UnstyledTextField;

// The inline entry row of the cards (a new step, a tag, a category, an
// invitation, a shortcut's name): a borderless field on a capsule, the row's
// buttons at its end, a darker fill and the theme's rotating glow while the
// field has the keyboard focus and the in-focus effects are on. Its buttons
// (Add, Invite, Test) are capsules a shade deeper while the field has focus.
class FocusEntryRow : public QWidget
{
    Q_OBJECT

public:
    FocusEntryRow(
        ThemeManager& theme, const QString& placeholder, const QString& fieldName, QWidget* parent = nullptr);

    UnstyledTextField* field() const { return m_field; }
    void addTrailing(QWidget* widget);
    // A capsule button that shows whether the field has focus, for the
    // caller to place at the row's end with addTrailing().
    FocusAwareButton* makeButton(const QString& text, const QString& objectName);
    bool isFocused() const { return m_focused; }

Q_SIGNALS:
    void focusChanged(bool focused);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void updateGlow();
    FocusAwareButtonStyle buttonLook() const;
    void restyleButtons();

    ThemeManager& m_theme;
    UnstyledTextField* m_field;
    QHBoxLayout* m_row;
    RotatingGlowView* m_glow;
    bool m_focused = false;
    QList<FocusAwareButton*> m_buttons;
};
