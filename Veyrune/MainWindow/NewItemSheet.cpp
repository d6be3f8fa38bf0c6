#include "NewItemSheet.h"

#include "Veyrune/Detail/Sections/RecurrencePatternPicker.h"
#include "Veyrune/MainWindow/State/EntryText.h"
#include "Veyrune/Platform/Foundation/DateStyle.h"
#include "Veyrune/Theme/MonthCalendar.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QDateTimeEdit* dateTimeEdit(
    const QDateTime& value, QWidget* parent, const QString& name, const QString& accessibleName)
{
    auto* edit
        = new QDateTimeEdit(value.isValid() ? value.toLocalTime() : QDateTime::currentDateTime(), parent);
    edit->setObjectName(name);
    edit->setAccessibleName(accessibleName);
    MonthCalendar::popUpFrom(*edit);
    edit->setDisplayFormat(DateText::shortDateTimeFormat(QLocale()));
    return edit;
}

// A field's name above it, in the headline style.
QLabel* fieldLabel(const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    TextStyle::setSize(*label, TextStyle::Size::Headline);
    label->setBuddy(buddy);
    return label;
}

// Only these two sheets keep Return in the title from creating: their title
// is often a first thought, and the description may follow.
bool returnCreates(ItemKind kind)
{
    return kind != ItemKind::goal && kind != ItemKind::task;
}

} // namespace

NewItemSheet::NewItemSheet(MainWindowState& state, ItemKind kind, QWidget* parent)
    : QDialog(parent)
    , m_state(state)
    , m_kind(kind)
    , m_title(new QLineEdit(this))
    , m_desc(new QPlainTextEdit(this))
{
    const QString kindTitle = ItemKinds::title(kind);
    setObjectName(QStringLiteral("newItemSheet"));
    setWindowTitle(QStringLiteral("New ") + kindTitle);
    setAccessibleName(windowTitle());
    setWindowModality(Qt::WindowModal);
    setMinimumWidth(420);

    const Creation::Entry& entry = m_state.creation().entry();
    m_title->setObjectName(QStringLiteral("newTitle"));
    m_title->setPlaceholderText(kindTitle + QStringLiteral(" title"));
    m_title->setText(entry.title);
    m_desc->setObjectName(QStringLiteral("newDesc"));
    m_desc->setPlaceholderText(QStringLiteral("Optional description"));
    m_desc->setPlainText(entry.desc);
    m_desc->setTabChangesFocus(true);
    m_desc->setFixedHeight(m_desc->fontMetrics().lineSpacing() * 4 + 12);

    auto* heading = new QLabel(windowTitle(), this);
    heading->setObjectName(QStringLiteral("sheetHeading"));
    QFont headingFont = TextStyle::font(TextStyle::Size::Title2, heading->font());
    headingFont.setBold(true);
    heading->setFont(headingFont);

    auto* form = new QFormLayout;
    form->addRow(fieldLabel(QStringLiteral("&Title"), m_title, this));
    form->addRow(m_title);
    form->addRow(fieldLabel(QStringLiteral("&Description (Optional)"), m_desc, this));
    form->addRow(m_desc);
    if (kind == ItemKind::habit) {
        auto* build = new QRadioButton(QStringLiteral("&Build"), this);
        m_reduce = new QRadioButton(QStringLiteral("&Reduce"), this);
        m_reduce->setObjectName(QStringLiteral("habitReduce"));
        (entry.habitType == HabitType::negative ? m_reduce : build)->setChecked(true);
        auto* type = new QHBoxLayout;
        type->addWidget(build);
        type->addWidget(m_reduce);
        type->addStretch(1);
        form->addRow(QStringLiteral("Habit:"), type);
    }
    if (kind == ItemKind::appointment) {
        const auto optionalDate
            = [&](const QString& text, const std::optional<QDateTime>& value, QCheckBox*& box,
                  QDateTimeEdit*& edit, const QString& name, const QString& spoken) {
                  box = new QCheckBox(text, this);
                  box->setChecked(value.has_value());
                  edit = dateTimeEdit(value.value_or(QDateTime()), this, name, spoken);
                  edit->setEnabled(value.has_value());
                  connect(box, &QCheckBox::toggled, edit, &QWidget::setEnabled);
                  auto* row = new QHBoxLayout;
                  row->addWidget(box);
                  row->addWidget(edit, 1);
                  form->addRow(row);
              };
        optionalDate(QStringLiteral("&Starts"), entry.startDate, m_hasStart, m_start,
            QStringLiteral("newStartDate"), QStringLiteral("Start Date"));
        optionalDate(QStringLiteral("&Ends"), entry.endDate, m_hasEnd, m_end, QStringLiteral("newEndDate"),
            QStringLiteral("End Date"));
    }
    if (kind == ItemKind::reminder) {
        const Creation::ReminderEntry& reminder = entry.reminder;
        m_remindAt
            = dateTimeEdit(reminder.date, this, QStringLiteral("newReminderDate"), QStringLiteral("When"));
        m_location = new QLineEdit(reminder.location, this);
        m_location->setObjectName(QStringLiteral("newReminderLocation"));
        m_location->setAccessibleName(QStringLiteral("Location"));
        m_priority = new QSpinBox(this);
        m_priority->setAccessibleName(QStringLiteral("Priority"));
        m_priority->setRange(1, 10);
        m_priority->setValue(reminder.priority);
        m_early = new QCheckBox(QStringLiteral("Remind me &early by"), this);
        m_early->setChecked(reminder.earlyNotificationEnabled);
        m_earlyMinutes = new QSpinBox(this);
        m_earlyMinutes->setAccessibleName(QStringLiteral("Minutes early"));
        m_earlyMinutes->setRange(1, 24 * 60);
        m_earlyMinutes->setSuffix(QStringLiteral(" min"));
        m_earlyMinutes->setValue(reminder.earlyNotificationMinutes);
        auto* early = new QHBoxLayout;
        early->addWidget(m_early);
        early->addWidget(m_earlyMinutes);
        early->addStretch(1);
        form->addRow(QStringLiteral("&When:"), m_remindAt);
        form->addRow(QStringLiteral("&Location:"), m_location);
        form->addRow(QStringLiteral("&Priority:"), m_priority);
        form->addRow(early);
        // The rule is edited by the same editor as on the detail screens.
        m_repeats = new QCheckBox(QStringLiteral("Re&peats"), this);
        m_repeats->setObjectName(QStringLiteral("newReminderRepeats"));
        m_repeats->setChecked(reminder.repeat.enabled);
        m_rule = new RecurrencePatternPicker(this);
        m_rule->setObjectName(QStringLiteral("newReminderRule"));
        m_rule->setAccessibleName(QStringLiteral("Repeat rule"));
        m_rule->setChoice(reminder.repeat.choice());
        m_rule->setVisible(reminder.repeat.enabled);
        connect(m_repeats, &QCheckBox::toggled, this, [this](bool on) {
            m_rule->setVisible(on);
            adjustSize();
        });
        form->addRow(m_repeats);
        form->addRow(m_rule);
    }

    // Made after the fields: Tab follows the order widgets are made in, and
    // the buttons come last in reading order.
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    QPushButton* create
        = m_buttons->addButton(QStringLiteral("&Create ") + kindTitle, QDialogButtonBox::AcceptRole);
    create->setObjectName(QStringLiteral("createButton"));
    create->setDefault(true);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_title, &QLineEdit::textChanged, this, &NewItemSheet::updateCreateButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(form);
    layout->addWidget(m_buttons);
    updateCreateButton();
    m_title->setFocus();
}

void NewItemSheet::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !returnCreates(m_kind)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void NewItemSheet::updateCreateButton()
{
    for (QAbstractButton* button : m_buttons->buttons()) {
        if (m_buttons->buttonRole(button) == QDialogButtonBox::AcceptRole)
            button->setEnabled(!EntryText::trimmed(m_title->text()).isEmpty());
    }
}

void NewItemSheet::writeBack()
{
    Creation::Entry& entry = m_state.creation().entry();
    entry.title = m_title->text();
    entry.desc = m_desc->toPlainText();
    if (m_reduce)
        entry.habitType = m_reduce->isChecked() ? HabitType::negative : HabitType::positive;
    if (m_start) {
        entry.startDate = m_hasStart->isChecked() ? std::optional(m_start->dateTime().toUTC()) : std::nullopt;
        entry.endDate = m_hasEnd->isChecked() ? std::optional(m_end->dateTime().toUTC()) : std::nullopt;
    }
    if (m_remindAt) {
        entry.reminder.date = m_remindAt->dateTime().toUTC();
        entry.reminder.location = m_location->text();
        entry.reminder.priority = m_priority->value();
        entry.reminder.earlyNotificationEnabled = m_early->isChecked();
        entry.reminder.earlyNotificationMinutes = m_earlyMinutes->value();
        entry.reminder.repeat.enabled = m_repeats->isChecked();
        entry.reminder.repeat.takeChoice(m_rule->choice());
    }
}

void NewItemSheet::accept()
{
    if (m_answered)
        return;
    m_answered = true;
    writeBack();
    QDialog::accept();
    m_state.creation().saveSheet();
}

void NewItemSheet::reject()
{
    if (m_answered)
        return;
    m_answered = true;
    // What was typed stays for the next sheet (the state decides what a cancel clears).
    writeBack();
    QDialog::reject();
    m_state.creation().cancelSheet();
}
