#include "UnitAmountSheet.h"

#include "Veyrune/Platform/Foundation/WholeNumber.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

UnitAmountSheet::UnitAmountSheet(const QString& unit, QWidget* parent)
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
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(14);
    auto* heading = new QLabel(title, this);
    heading->setTextFormat(Qt::PlainText);
    TextStyle::setSize(*heading, TextStyle::Size::Headline);
    layout->addWidget(heading, 0, Qt::AlignHCenter);
    auto* question = new QLabel(QStringLiteral("How many ") + unit + u'?', this);
    question->setTextFormat(Qt::PlainText);
    question->setForegroundRole(QPalette::PlaceholderText);
    layout->addWidget(question);
    m_amount->setObjectName(QStringLiteral("amountField"));
    m_amount->setPlaceholderText(QStringLiteral("Enter amount"));
    layout->addWidget(m_amount);
    auto* buttons = new QHBoxLayout;
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("amountCancel"));
    m_log->setObjectName(QStringLiteral("amountLog"));
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(m_log);
    layout->addLayout(buttons);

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
    if (!parseWholeNumber(m_amount->text()))
        return;
    Q_EMIT amountSubmitted(m_amount->text());
    accept();
}
