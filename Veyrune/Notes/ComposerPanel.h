#pragma once

#include "Veyrune/Theme/CardFrame.h"

class BusyRing;
class CappedTextView;
class CapsuleButton;
class ElidingLabel;
class QLabel;
class QToolButton;
class RotatingGlowView;
class ThemeManager;

// The panel under a thread or a files grid: a card holding an inner panel on
// which lie a text editor with its placeholder, the staged file's chip, an
// error line, and a bottom row with the attach button and the action (or a
// busy bar while it runs). It holds
// no rules: the view tells it what to show and listens to its signals.
// While its editor has the keyboard focus and the theme's focus effect is
// on, the panel is shaded a little deeper and the theme's glow runs round it.
class ComposerPanel : public CardFrame
{
    Q_OBJECT

public:
    struct Words
    {
        QString placeholder; // "Add a note..."
        QString actionSymbol; // "paperplane.fill"
        QString actionText; // "Send"
        QString attachName; // the attach button's accessible name
    };

    ComposerPanel(ThemeManager& theme, Words words, QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    // The chip with the file's name; an empty name hides it.
    void setStagedFileName(const QString& name);
    // An empty text hides the line.
    void setError(const QString& text);
    void setAttachShown(bool shown);
    void setBusy(bool busy);
    void setActionEnabled(bool enabled);
    // The focus look shows: the editor has the focus and the theme's effect is on.
    bool looksFocused() const;
    // The inner panel's edge, as a share of the words' colour over the panel.
    void setInnerEdge(double share);

Q_SIGNALS:
    void textEdited(const QString& text);
    void attachRequested();
    void stagedFileRemoved();
    void actionTriggered();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitEditor();
    // The staged file's name on one line, cut at its end where the chip is too narrow for it.
    void showFocusLook();
    // The symbols in the palette's colours, again whenever it changes (light or dark).
    void drawSymbols();

    CappedTextView* m_editor;
    QWidget* m_chip;
    QLabel* m_clip;
    ElidingLabel* m_chipName;
    QToolButton* m_remove;
    QLabel* m_error;
    QToolButton* m_attach;
    BusyRing* m_busy;
    CapsuleButton* m_action;
    ThemeManager& m_theme;
    RotatingGlowView* m_glow;
    bool m_staged = false;
    bool m_editorFocused = false;
    double m_innerEdge = 0.14;
    bool m_glowPlaced = false;
};
