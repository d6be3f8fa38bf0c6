#include "UnitAmountSheet.h"

#include "Veyrune/Platform/Foundation/WholeNumber.h"
#include "Veyrune/Theme/ButtonLook.h"
#include "Veyrune/Theme/State/ThemeManager.h"
#include "Veyrune/Theme/State/VeyruneTheme.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The classic theme's accent is the desktop's, read when the button paints
// (an invalid hue), so it follows a change of the desktop's scheme.
QColor accentOf(const ThemeManager& theme)
{
    return theme.theme() == VeyruneTheme::Classic ? QColor()
                                                  : VeyruneThemes::accentColor(theme.theme(), QPalette());
}

} // namespace

UnitAmountSheet::UnitAmountSheet(const QString& unit, const ThemeManager& theme, QWidget* parent)
    : UnitAmountSheet(unit, accentOf(theme), parent)
{ }

UnitAmountSheet::UnitAmountSheet(const QString& unit, const QColor& accent, QWidget* parent)
    : QDialog(parent)
    , m_unit(unit)
    , m_amount(new QLineEdit(this))
    , m_log(new QPushButton(this))
{
    const QString title = QStringLiteral("Log ") + (unit.isEmpty() ? QStringLiteral("Progress") : unit);
    setObjectName(QStringLiteral("unitAmount"));
    setWindowTitle(title);
    setAccessibleName(title);
    setWindowModality(Qt::WindowModal);
    setMaximumWidth(400);
    setFixedHeight(240);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(20);
    auto* heading = new QLabel(title, this);
    heading->setTextFormat(Qt::PlainText);
    TextStyle::setSize(*heading, TextStyle::Size::Headline);
    layout->addWidget(heading, 0, Qt::AlignHCenter);
    auto* ask = new QVBoxLayout;
    ask->setSpacing(8);
    auto* question = new QLabel(QStringLiteral("How many ") + unit + u'?', this);
    question->setTextFormat(Qt::PlainText);
    question->setForegroundRole(QPalette::PlaceholderText);
    TextStyle::setSize(*question, TextStyle::Size::Subheadline);
    ask->addWidget(question);
    m_amount->setObjectName(QStringLiteral("amountField"));
    m_amount->setPlaceholderText(QStringLiteral("Enter amount"));
    m_amount->setAccessibleName(QStringLiteral("Amount"));
    ask->addWidget(m_amount);
    layout->addLayout(ask);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("amountCancel"));
    cancel->setAutoDefault(false);
    m_log->setObjectName(QStringLiteral("amountLog"));
    m_log->setAutoDefault(false);
    ButtonLook::setFilled(*m_log, accent);
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(m_log);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    // Typing can start at once.
    m_amount->setFocus();

    connect(m_amount, &QLineEdit::textChanged, this, &UnitAmountSheet::update);
    connect(m_amount, &QLineEdit::returnPressed, this, &UnitAmountSheet::submit);
    connect(m_log, &QPushButton::clicked, this, &UnitAmountSheet::submit);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    update();
}

void UnitAmountSheet::update()
{
    m_log->setText(QStringLiteral("Log ") + m_amount->text() + u' ' + m_unit);
    const auto amount = parseWholeNumber(m_amount->text());
    m_log->setEnabled(amount && *amount >= 1);
}

void UnitAmountSheet::submit()
{
    // Text that is no number keeps the sheet open with what was typed: closing
    // it would throw the typing away with nothing said. A number below 1 is
    // handed on, and the screen says why it logged nothing.
    if (!parseWholeNumber(m_amount->text()))
        return;
    Q_EMIT amountSubmitted(m_amount->text());
    accept();
}
