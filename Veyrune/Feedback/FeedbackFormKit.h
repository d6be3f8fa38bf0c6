#pragma once

#include <QWidget>

#include <optional>

class FocusAwareButton;
class FocusPill;
class QLabel;
class QVBoxLayout;
class ThemeManager;
class UnstyledTextField;
class UnstyledTextView;

// What the two feedback forms (a feature request, a support message) are
// built of, so both look and report alike: captioned inputs on the focus
// pill with the rotating glow while focused, a capsule submit button, and
// the red failure line and green success line under it.
namespace FeedbackFormKit {

// The page's scrolling column inside `owner`, opened by `intro` in the
// secondary colour; the caller adds the form below it.
QVBoxLayout* scrollingPage(QWidget* owner, const QString& intro);

// The submit button and the two outcome lines under it, added to `column`,
// shown from a form's state.
class Outcome
{
public:
    Outcome(const QString& idleText, const QString& busyText, const QString& successText, const QColor& color,
        QVBoxLayout* column);

    FocusAwareButton* button() const { return m_button; }
    void show(bool canSubmit, bool isSubmitting, const std::optional<QString>& error, bool success);

private:
    QString m_idleText;
    QString m_busyText;
    FocusAwareButton* m_button;
    QLabel* m_error;
    QWidget* m_success;
};

// A caption over `input`.
QWidget* captioned(const QString& caption, QWidget* input, QWidget* parent);

// A one-line input on a capsule pill; `field` receives the text field.
FocusPill* lineInput(ThemeManager& theme, const QString& placeholder, const QString& name,
    UnstyledTextField*& field, QWidget* parent);

// A several-line input on a rounded pill at least `minimumHeight` high.
FocusPill* textInput(
    ThemeManager& theme, const QString& name, int minimumHeight, UnstyledTextView*& editor, QWidget* parent);

// The capsule submit button in `color`, white text.
FocusAwareButton* submitButton(const QString& text, const QColor& color, QWidget* parent);

// The outcome lines under the button: the failure in red, the success with a green check.
QLabel* errorLine(QWidget* parent);
QWidget* successLine(const QString& text, QWidget* parent);

} // namespace FeedbackFormKit
