#pragma once

#include "Veyrune/QuickEntry/State/QuickEntryState.h"
#include "Veyrune/Theme/CappedTextView.h"

#include <QFrame>

class ExamplesPanel;
class QGraphicsOpacityEffect;
class QLabel;
class QPushButton;
class QToolButton;
class QVariantAnimation;
class QVBoxLayout;
class ThemeManager;

// "Describe your schedule": one sentence becomes one item. Create (or
// Return) parses it; a clean parse is handed to the creation callback and the
// panel asks to close; a goal with a per-period target or a time without a
// date asks its question first. The lightbulb shows example sentences.
class NaturalLanguageInputPanel : public QFrame
{
    Q_OBJECT

public:
    NaturalLanguageInputPanel(QuickEntryState::Create create, ThemeManager& theme, QWidget* parent = nullptr);

    QuickEntryState& state() { return m_state; }
    CappedTextView* field() const { return m_field; }

Q_SIGNALS:
    // The close button, or an item was made.
    void closeRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* makeHeader();
    QWidget* makeButtons();
    void showState();
    void showPrompts();
    void showExamples(bool shown);
    QColor accent() const;

    class RisingHolder;

    QuickEntryState m_state;
    ThemeManager& m_theme;
    QToolButton* m_examplesButton = nullptr;
    CappedTextView* m_field = nullptr;
    QLabel* m_error = nullptr;
    QVBoxLayout* m_prompts = nullptr;
    QWidget* m_trackingCard = nullptr;
    QWidget* m_dateCard = nullptr;
    QPushButton* m_clear = nullptr;
    QPushButton* m_create = nullptr;
    ExamplesPanel* m_examples = nullptr;
    RisingHolder* m_examplesHolder = nullptr;
    QGraphicsOpacityEffect* m_examplesFade = nullptr;
    QVariantAnimation* m_examplesMotion = nullptr;
    bool m_examplesShown = false;
};
