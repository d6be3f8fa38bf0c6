#include "AddTeamMemberSheet.h"

#include "TeamSheetParts.h"

#include "Veyrune/Teams/State/AddTeamMemberState.h"
#include "Veyrune/Theme/TextCap.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

AddTeamMemberSheet::AddTeamMemberSheet(AddTeamMemberState& state, QWidget* parent)
    : QDialog(parent)
    , m_state(state)
    , m_email(new QLineEdit(this))
    , m_role(TeamSheetParts::rolePicker(this))
    , m_error(TeamSheetParts::errorLine(QStringLiteral("addMemberError"), this))
    , m_add(new QPushButton(QStringLiteral("Add"), this))
{
    TeamSheetParts::dress(
        *this, QStringLiteral("addTeamMember"), QStringLiteral("Add Member"), QSize(400, 250));
    auto* column = new QVBoxLayout(this);
    column->addWidget(TeamSheetParts::heading(QStringLiteral("Add Member"), this));
    column->addWidget(TeamSheetParts::sectionTitle(QStringLiteral("Member Details"), this));
    auto* form = new QFormLayout;
    m_email->setObjectName(QStringLiteral("memberEmail"));
    m_email->setAccessibleName(QStringLiteral("Email"));
    form->addRow(QStringLiteral("Email"), m_email);
    form->addRow(nullptr, &TextCap::hold(*m_email, QLatin1StringView("email")).note());
    m_role->setObjectName(QStringLiteral("memberRole"));
    m_role->setAccessibleName(QStringLiteral("Default Role"));
    form->addRow(QStringLiteral("Default Role"), m_role);
    column->addLayout(form);
    column->addWidget(m_error);
    column->addStretch(1);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("addMemberCancel"));
    m_add->setObjectName(QStringLiteral("addMemberAdd"));
    column->addLayout(TeamSheetParts::buttonRow(cancel, m_add));

    connect(m_email, &QLineEdit::textEdited, this, [this](const QString& text) { m_state.setEmail(text); });
    connect(m_role, &QComboBox::currentIndexChanged, this,
        [this](int index) { m_state.setRole(TeamSheetParts::roleAt(index)); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_add, &QPushButton::clicked, this, [this] { m_state.addMember(); });
    connect(m_email, &QLineEdit::returnPressed, this, [this] {
        if (m_state.canAdd())
            m_state.addMember();
    });
    connect(&m_state, &AddTeamMemberState::changed, this, &AddTeamMemberSheet::refresh);
    connect(&m_state, &AddTeamMemberState::added, this, &QDialog::accept);
    refresh();
}

void AddTeamMemberSheet::refresh()
{
    m_add->setEnabled(m_state.canAdd());
    TeamSheetParts::showError(*m_error, m_state.errorMessage());
}
