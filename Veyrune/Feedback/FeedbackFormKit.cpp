#include "FeedbackFormKit.h"

#include "Veyrune/Theme/BusyBar.h"
#include "Veyrune/Theme/FocusAwareButton.h"
#include "Veyrune/Theme/FocusGlow.h"
#include "Veyrune/Theme/FocusPill.h"
#include "Veyrune/Theme/ScrollPage.h"
#include "Veyrune/Theme/State/ColorNames.h"
#include "Veyrune/Theme/State/ThemeColors.h"
#include "Veyrune/Theme/State/ThemeManager.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextStyle.h"
#include "Veyrune/Theme/UnstyledTextField.h"
#include "Veyrune/Theme/UnstyledTextView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace FeedbackFormKit {

QVBoxLayout* scrollingPage(QWidget* owner, const QString& intro)
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(16);
    auto* opening = new QLabel(intro, content);
    opening->setWordWrap(true);
    TextStyle::setSize(*opening, TextStyle::Size::Subheadline);
    TextStyle::setColor(*opening, TextStyle::Color::Secondary);
    column->addWidget(opening);
    // The owner is named for its page in the preferences; its scrolling column speaks the same name.
    QScrollArea* scroll = ScrollPage::wrap(content, owner->accessibleName(), owner);
    auto* layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
    return column;
}

Outcome::Outcome(const QString& idleText, const QString& busyText, const QString& successText,
    const QColor& color, QVBoxLayout* column)
    : m_idleText(idleText)
    , m_busyText(busyText)
{
    QWidget* page = column->parentWidget();
    m_button = submitButton(idleText, color, page);
    m_button->setObjectName(QStringLiteral("submit"));
    m_error = errorLine(page);
    m_success = successLine(successText, page);
    column->addWidget(m_button);
    column->addWidget(m_error);
    column->addWidget(m_success);
}

void Outcome::show(bool canSubmit, bool isSubmitting, const std::optional<QString>& error, bool success)
{
    m_button->setText(isSubmitting ? m_busyText : m_idleText);
    // The button is a filled capsule with white words: its spinner turns in white beside them.
    BusyBar::besideWords(*m_button, isSubmitting, m_busyText, BusyBar::Indicator::WhiteRing);
    m_button->setEnabled(canSubmit && !isSubmitting);
    // Faded only for what is missing: a sending button is out of reach but not dimmed.
    m_button->setDisabledOpacity(canSubmit ? 1.0 : 0.5);
    m_error->setText(error.value_or(QString()));
    m_error->setVisible(error.has_value());
    m_success->setVisible(success);
}

QWidget* captioned(const QString& caption, QWidget* input, QWidget* parent)
{
    auto* block = new QWidget(parent);
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* label = new QLabel(caption, block);
    TextStyle::setSize(*label, TextStyle::Size::Caption);
    TextStyle::setColor(*label, TextStyle::Color::Secondary);
    label->setBuddy(input);
    column->addWidget(label);
    input->setParent(block);
    column->addWidget(input);
    return block;
}

FocusPill* lineInput(ThemeManager& theme, const QString& placeholder, const QString& name,
    UnstyledTextField*& field, QWidget* parent)
{
    auto* pill = new FocusPill(theme, 0.8, parent);
    field = new UnstyledTextField(placeholder, pill);
    field->setObjectName(name);
    field->setAccessibleName(placeholder);
    pill->setContent(field);
    pill->setPadding(16, 12);
    pill->setMinimumHeight(44);
    FocusGlow::attach(theme, pill, field, 22);
    return pill;
}

FocusPill* textInput(
    ThemeManager& theme, const QString& name, int minimumHeight, UnstyledTextView*& editor, QWidget* parent)
{
    auto* pill = new FocusPill(theme, 0.8, parent);
    pill->setCornerRadius(8);
    editor = new UnstyledTextView(QString(), pill);
    editor->setObjectName(name);
    editor->setTabChangesFocus(true);
    editor->setMinimumHeight(minimumHeight);
    pill->setContent(editor);
    pill->setPadding(8, 8);
    FocusGlow::attach(theme, pill, editor, 8);
    return pill;
}

FocusAwareButton* submitButton(const QString& text, const QColor& color, QWidget* parent)
{
    FocusAwareButtonStyle look;
    look.focusedBackground = look.unfocusedBackground = color.darker(115);
    look.focusedForeground = look.unfocusedForeground = ThemeColors::onFill();
    auto* button = new FocusAwareButton(text, look, parent);
    button->setAccessibleName(text);
    button->setMinimumHeight(40);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}

QLabel* errorLine(QWidget* parent)
{
    auto* line = new QLabel(parent);
    line->setObjectName(QStringLiteral("submitError"));
    line->setTextFormat(Qt::PlainText);
    line->setWordWrap(true);
    TextStyle::setSize(*line, TextStyle::Size::Caption);
    TextStyle::setColor(*line, TextStyle::Color::Error);
    line->hide();
    return line;
}

QWidget* successLine(const QString& text, QWidget* parent)
{
    auto* line = new QWidget(parent);
    line->setObjectName(QStringLiteral("submitSuccess"));
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    auto* check = new QLabel(line);
    const QColor green = TextStyle::color(TextStyle::Color::Notice, line->palette());
    check->setPixmap(Symbols::pixmap(
        QStringLiteral("checkmark.circle.fill"), QSize(16, 16), green, line->devicePixelRatioF()));
    auto* label = new QLabel(text, line);
    TextStyle::setSize(*label, TextStyle::Size::Subheadline);
    TextStyle::setColor(*label, TextStyle::Color::Notice);
    row->addStretch();
    row->addWidget(check);
    row->addWidget(label);
    row->addStretch();
    line->setAccessibleName(text);
    line->hide();
    return line;
}

} // namespace FeedbackFormKit
