#include "TeamSheetParts.h"

#include "Veyrune/Theme/SectionLook.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace TeamSheetParts {

void dress(QDialog& sheet, const QString& objectName, const QString& title, const QSize& minimum)
{
    sheet.setObjectName(objectName);
    sheet.setWindowTitle(title);
    sheet.setAccessibleName(title);
    sheet.setWindowModality(Qt::WindowModal);
    sheet.setMinimumSize(minimum);
}

QLabel* heading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("sheetHeading"));
    label->setTextFormat(Qt::PlainText);
    TextStyle::setSize(*label, TextStyle::Size::Headline);
    label->setAlignment(Qt::AlignHCenter);
    return label;
}

QLabel* sectionTitle(const QString& text, QWidget* parent)
{
    auto* label = SectionLook::secondaryLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    TextStyle::setSize(*label, TextStyle::Size::Subheadline, QFont::DemiBold);
    return label;
}

QComboBox* rolePicker(QWidget* parent)
{
    auto* picker = new QComboBox(parent);
    for (TeamMemberRole role : { TeamMemberRole::viewer, TeamMemberRole::participant })
        picker->addItem(TeamMember::roleName(role));
    return picker;
}

TeamMemberRole roleAt(int index)
{
    return index == 1 ? TeamMemberRole::participant : TeamMemberRole::viewer;
}

int indexOf(TeamMemberRole role)
{
    return role == TeamMemberRole::participant ? 1 : 0;
}

QLabel* errorLine(const QString& objectName, QWidget* parent)
{
    auto* line = new QLabel(parent);
    line->setObjectName(objectName);
    line->setWordWrap(true);
    line->setTextFormat(Qt::PlainText);
    TextStyle::setSize(*line, TextStyle::Size::Caption);
    TextStyle::setColor(*line, TextStyle::Color::Error);
    line->hide();
    return line;
}

void showError(QLabel& line, const std::optional<QString>& text)
{
    line.setText(text.value_or(QString()));
    line.setVisible(text.has_value());
}

QHBoxLayout* buttonRow(QPushButton* cancel, QPushButton* action)
{
    auto* row = new QHBoxLayout;
    action->setDefault(true);
    row->addWidget(cancel);
    row->addStretch(1);
    row->addWidget(action);
    return row;
}

} // namespace TeamSheetParts
