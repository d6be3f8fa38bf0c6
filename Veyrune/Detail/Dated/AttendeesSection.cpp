#include "AttendeesSection.h"

#include "Veyrune/Detail/Dated/AttendeeListView.h"
#include "Veyrune/Detail/Dated/State/AttendeeListModel.h"
#include "Veyrune/Detail/Dated/State/DatedDetailState.h"
#include "Veyrune/Detail/Sections/FocusEntryRow.h"
#include "Veyrune/Theme/ButtonLook.h"
#include "Veyrune/Theme/Divider.h"
#include "Veyrune/Theme/FocusTextBox.h"
#include "Veyrune/Theme/Prompter.h"
#include "Veyrune/Theme/SectionLook.h"
#include "Veyrune/Theme/State/ThemeColors.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextCap.h"
#include "Veyrune/Theme/TextStyle.h"
#include "Veyrune/Theme/ToggleSwitch.h"
#include "Veyrune/Theme/UnstyledTextField.h"
#include "Veyrune/Theme/UnstyledTextView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The add form's buttons are full-width capsules of their colour, their symbol before their words.
void setChip(QPushButton& button, const QString& words, const QString& symbol, const QString& colour)
{
    button.setText(words);
    button.setIcon(Symbols::tinted(symbol, ThemeColors::onFill()));
    ButtonLook::setFilled(button, SectionLook::named(colour), ButtonLook::Shape::capsule);
    button.setMinimumHeight(36);
}

} // namespace

AttendeesSection::AttendeesSection(const SectionInfo& info, DatedDetailState& state, Prompter& prompter,
    ThemeManager& theme, QWidget* parent)
    : DetailSection(info, parent)
    , m_state(state)
    , m_attendees(state.attendees())
    , m_prompter(prompter)
    , m_switch(new ToggleSwitch(this))
    , m_body(new QWidget(this))
    , m_form(nullptr)
    , m_physical(new QCheckBox(QStringLiteral("Requires physical invitations"), this))
    , m_invite(new QPushButton(this))
    , m_listDivider(Divider::line(this))
    , m_count(new QLabel(this))
    , m_sort(new QComboBox(this))
    , m_model(new AttendeeListModel(this))
    , m_list(new AttendeeListView(this))
{
    m_switch->setObjectName(QStringLiteral("attendeesSwitch"));
    m_switch->setAccessibleName(QStringLiteral("Show attendees"));
    headerLayout()->addWidget(m_switch);
    auto* body = new QVBoxLayout(m_body);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(16);
    m_form = buildForm(theme);
    body->addWidget(m_form);
    body->addWidget(m_listDivider);
    auto* listHeader = new QHBoxLayout;
    m_count->setObjectName(QStringLiteral("attendeesCount"));
    TextStyle::setSize(*m_count, TextStyle::Size::Headline);
    listHeader->addWidget(m_count, 1);
    m_sort->setObjectName(QStringLiteral("attendeesSort"));
    m_sort->setAccessibleName(QStringLiteral("Sort by"));
    m_sort->addItems({ QStringLiteral("Name"), QStringLiteral("Email") });
    listHeader->addWidget(m_sort);
    body->addLayout(listHeader);
    m_list->setObjectName(QStringLiteral("attendeeList"));
    m_list->setAccessibleName(QStringLiteral("Attendees"));
    m_list->setModel(m_model);
    body->addWidget(m_list);
    bodyLayout()->addWidget(m_body);

    connect(m_switch, &QAbstractButton::toggled, &m_attendees, &DatedAttendees::setEnabled);
    connect(m_sort, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_attendees.setSort(index == 1 ? DatedAttendees::Sort::email : DatedAttendees::Sort::name);
    });
    connect(m_list, &AttendeeListView::partActivated, this,
        [this](const QModelIndex& index, int part, const QRect&) { activate(index, part); });
    connect(&m_attendees, &DatedAttendees::changed, this, &AttendeesSection::load);
    connect(&m_attendees, &DatedAttendees::message, this, [this](const QString& text) { showMessage(text); });
    connect(&m_state, &DetailState::itemWritten, this, &AttendeesSection::load);
    // The page loads every card it shows once it has placed it: loading here
    // too built every attendee's card twice on opening.
}

QWidget* AttendeesSection::buildForm(ThemeManager& theme)
{
    auto* form = new QWidget(this);
    auto* layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    auto* title = new QLabel(QStringLiteral("Add Attendee"), form);
    TextStyle::setSize(*title, TextStyle::Size::Headline);
    layout->addWidget(title);
    const auto field = [&theme, form](const QString& placeholder, const QString& name) {
        auto* row = new FocusEntryRow(theme, placeholder, name, form);
        row->setLook(FocusEntryRow::Look::clearField());
        row->field()->setAccessibleName(placeholder);
        return row;
    };
    const std::pair<FocusEntryRow*, QLatin1StringView> columns[]
        = { { field(QStringLiteral("Name"), QStringLiteral("attendeeName")), QLatin1StringView("name") },
              { field(QStringLiteral("Email (optional)"), QStringLiteral("attendeeEmail")),
                  QLatin1StringView("email") },
              { field(QStringLiteral("Phone (optional)"), QStringLiteral("attendeePhone")),
                  QLatin1StringView("phone") },
              { field(QStringLiteral("Mailing Address (optional)"), QStringLiteral("attendeeAddress")),
                  QLatin1StringView("mailing_address") } };
    m_name = columns[0].first->field();
    m_email = columns[1].first->field();
    m_phone = columns[2].first->field();
    m_address = columns[3].first->field();
    for (const auto& [row, column] : columns) {
        layout->addWidget(row);
        layout->addWidget(&TextCap::hold(*row->field(), column).note());
    }
    // The note 12 inside a rounded box of its own that eases to the focus fill and glows, as the fields do.
    // Its hint stands where the typed words begin, not 8 further in: the editor has no inset of its own.
    auto* noteBox = new FocusTextBox(theme, QStringLiteral("Note (optional)"), form);
    noteBox->setObjectName(QStringLiteral("attendeeNoteBox"));
    noteBox->setEasedFill();
    m_note = noteBox->editor();
    m_note->setObjectName(QStringLiteral("attendeeNote"));
    m_note->setAccessibleName(QStringLiteral("Note (optional)"));
    m_note->setFixedHeight(60);
    layout->addWidget(noteBox);
    layout->addWidget(&TextCap::hold(*m_note, QLatin1StringView("note")).note());
    m_add = new QPushButton(form);
    m_add->setObjectName(QStringLiteral("attendeeAdd"));
    setChip(
        *m_add, QStringLiteral("Add Attendee"), QStringLiteral("plus.circle.fill"), QStringLiteral("blue"));
    layout->addWidget(m_add);
    layout->addWidget(Divider::line(form));
    m_physical->setObjectName(QStringLiteral("attendeesPhysical"));
    layout->addWidget(m_physical);
    m_invite->setObjectName(QStringLiteral("attendeesInvite"));
    layout->addWidget(m_invite);

    const auto draft = [this] {
        m_attendees.changeDraft([this](AttendeeCard& card) {
            card.name = m_name->text();
            card.email = m_email->text();
            card.phone = m_phone->text();
            card.mailingAddress = m_address->text();
            card.note = m_note->toPlainText();
        });
    };
    for (QLineEdit* field : { m_name, m_email, m_phone, m_address })
        connect(field, &QLineEdit::textEdited, this, draft);
    connect(m_note, &QPlainTextEdit::textChanged, this, [this, draft] {
        if (m_note->toPlainText() != m_attendees.draft().note.value_or(QString()))
            draft();
    });
    connect(m_name, &QLineEdit::returnPressed, this, [this] { m_attendees.add(); });
    connect(m_add, &QPushButton::clicked, this, [this] { m_attendees.add(); });
    connect(m_physical, &QCheckBox::toggled, &m_attendees, &DatedAttendees::setRequiresPhysicalInvitations);
    connect(m_invite, &QPushButton::clicked, this, [this] {
        if (m_attendees.requiresPhysicalInvitations())
            exportContacts();
        else
            m_attendees.sendInvitations();
    });
    return form;
}

void AttendeesSection::exportContacts()
{
    Prompter::FileRequest request;
    request.title = QStringLiteral("Export Contacts");
    request.nameFilters = { QStringLiteral("vCard (*.vcf)") };
    request.purpose = Prompter::FileRequest::Purpose::Save;
    request.suggestedName = QStringLiteral("attendees.vcf");
    [](QPointer<AttendeesSection> self, Prompter& prompter, Prompter::FileRequest request,
        QString card) -> QCoro::Task<void> {
        const std::optional<QString> path = co_await prompter.pickFile(self, request);
        if (!self || !path)
            co_return;
        QFile file(*path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(card.toUtf8()) < 0)
            self->showMessage(QStringLiteral("The contacts could not be saved: ") + file.errorString());
    }(this, m_prompter, request, m_attendees.contactsCard());
}

void AttendeesSection::activate(const QModelIndex& index, int part)
{
    const QUuid id = index.data(AttendeeListModel::IdRole).toUuid();
    const auto button = AttendeeRowDelegate::Part(part);
    if (button == AttendeeRowDelegate::Part::remove)
        m_attendees.remove(id);
    else if (const QString reply = AttendeeRowDelegate::replyOf(button); !reply.isEmpty())
        m_attendees.reply(id, reply);
}

void AttendeesSection::load()
{
    const bool mayEdit = m_state.access().canEdit();
    {
        const QSignalBlocker blocked(m_switch);
        m_switch->setChecked(m_attendees.isEnabled());
    }
    m_body->setVisible(m_attendees.isEnabled());
    m_form->setVisible(mayEdit);
    const AttendeeCard& draft = m_attendees.draft();
    for (const auto& [field, text] :
        { std::pair { m_name, draft.name }, std::pair { m_email, draft.email.value_or(QString()) },
            std::pair { m_phone, draft.phone.value_or(QString()) },
            std::pair { m_address, draft.mailingAddress.value_or(QString()) } })
        if (field->text() != text)
            field->setText(text);
    if (m_note->toPlainText() != draft.note.value_or(QString()))
        m_note->setPlainText(draft.note.value_or(QString()));
    m_add->setEnabled(m_attendees.canAdd());

    const QList<AttendeeCard> attendees = m_attendees.attendees();
    const bool physical = m_attendees.requiresPhysicalInvitations();
    if (physical)
        setChip(*m_invite, QStringLiteral("Export Contacts"), QStringLiteral("square.and.arrow.up"),
            QStringLiteral("purple"));
    else
        setChip(*m_invite, QStringLiteral("Send Invitations"), QStringLiteral("envelope.fill"),
            QStringLiteral("green"));
    m_invite->setEnabled(!attendees.isEmpty());
    m_count->setText(QStringLiteral("Attendees (%1)").arg(attendees.size()));
    m_listDivider->setVisible(mayEdit && !attendees.isEmpty());
    m_count->setVisible(!attendees.isEmpty());
    m_sort->setVisible(!attendees.isEmpty());
    m_list->setVisible(!attendees.isEmpty());
    m_model->setAttendees(
        attendees, [this](const AttendeeCard& attendee) { return m_attendees.mayReply(attendee); }, mayEdit);
}
