#pragma once

#include <QList>
#include <QMargins>
#include <QWidget>

class EasedShare;
class FocusAwareButton;
struct FocusAwareButtonStyle;
class QHBoxLayout;
class QSpacerItem;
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
    // The figure of one use of the row: where its field sits and how its
    // capsule is filled at rest and while the field has focus. At its own
    // figures the row is a field on the page's own ground: clear at rest,
    // darkened and eased on focus, its words padded 12 at the sides and 8
    // above and below, the row's buttons straight after it.
    struct Look
    {
        // Round the field and its buttons, inside the capsule.
        QMargins margins;
        // Round the field's words, inside the field.
        QMargins fieldPadding { 12, 8, 12, 8 };
        // The text colour's wash at rest; 0 leaves the capsule clear.
        double restWash = 0;
        enum class Focus {
            darkened, // black at the theme's focus opacity (a deeper wash in a light scheme)
            unchanged, // the rest fill
        };
        Focus focus = Focus::darkened;
        // The fill moves between rest and focus over a fifth of a second.
        bool eases = true;
        // Corners of this radius; round ends where none is given.
        qreal cornerRadius = -1;
        // The row's buttons bordered in the theme's accent, whatever the field's focus, in place of
        // capsules a shade deeper while it has focus.
        bool accentButtons = false;

        // The row's own figures with its words padded `sides` at the sides.
        static Look clearField(int sides = 12);
        // A shortcut's name row: a clear field padded 16 by 8, its button 3 from the capsule's end, top
        // and bottom.
        static Look shortcutName();
        // A shortcut name row on the cards' 6 % wash, which focus leaves (a habit's).
        static Look washedShortcutName();
        // A shared goal's own shortcut name: padded 12 by 8 on the cards' 6 % wash, corners of 8, its
        // Test bordered in the accent.
        static Look participantShortcutName();
    };

    FocusEntryRow(
        ThemeManager& theme, const QString& placeholder, const QString& fieldName, QWidget* parent = nullptr);

    void setLook(const Look& look);
    // The capsule's fill as now painted (in the middle of its easing, the blend).
    QColor fill() const;

    UnstyledTextField* field() const { return m_field; }
    void addTrailing(QWidget* widget);
    // Room of `width` after the trailing widgets so far, over the row's spacing;
    // the row owns it until the caller takes it out again.
    QSpacerItem* addTrailingGap(int width);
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
    QColor restFill() const;
    QColor focusedFill() const;
    void easeTo(bool dimmed);
    void updateGlow();
    FocusAwareButtonStyle buttonLook() const;
    FocusAwareButtonStyle accentButtonLook() const;
    void restyleButtons();
    void applyReadableHint();

    ThemeManager& m_theme;
    UnstyledTextField* m_field;
    QHBoxLayout* m_row;
    RotatingGlowView* m_glow;
    EasedShare* m_fill;
    Look m_look;
    bool m_focused = false;
    QList<FocusAwareButton*> m_buttons;
};
