#include "TitleEditorSheet.h"

#include "Veyrune/Theme/ButtonLook.h"
#include "Veyrune/Theme/SectionLook.h"
#include "Veyrune/Theme/TextCap.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Blank for the Save button: nothing but spaces and tabs (line breaks count as
// text). A name of spaces alone reads as no name in every list, so Save
// refuses it as it refuses an empty one.
bool isBlank(const QString& text)
{
    for (QChar ch : text) {
        if (ch != u' ' && ch != u'\t')
            return false;
    }
    return true;
}

} // namespace

TitleEditorSheet::TitleEditorSheet(const Look& look, const QString& title, Save saveTitle, QWidget* parent)
    : QDialog(parent)
    , m_saveTitle(std::move(saveTitle))
    , m_field(new QLineEdit(title, this))
    , m_save(new QPushButton(QStringLiteral("Save"), this))
{
    setObjectName(QStringLiteral("titleEditor"));
    const QString& heading = look.heading;
    setWindowTitle(heading);
    setAccessibleName(heading);
    setWindowModality(Qt::WindowModal);
    setMinimumWidth(300);
    setMaximumWidth(400);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(look.spacing);
    auto* label = new QLabel(heading, this);
    TextStyle::setSize(*label, TextStyle::Size::Headline);
    layout->addWidget(label, 0, Qt::AlignHCenter);
    m_field->setObjectName(QStringLiteral("titleField"));
    // The style's own field frame, not a faint white outline: on the light
    // scheme that outline would leave no edge to see where to type.
    m_field->setPlaceholderText(look.placeholder);
    m_field->setAccessibleName(look.placeholder);
    layout->addWidget(m_field);
    layout->addWidget(&TextCap::hold(*m_field, QLatin1StringView("title")).note());
    auto* buttons = new QHBoxLayout;
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("titleCancel"));
    m_save->setObjectName(QStringLiteral("titleSave"));
    m_save->setDefault(true);
    // Cancel a quiet capsule, Save a blue one under white words.
    ButtonLook::setCard(*cancel, ButtonLook::Shape::capsule);
    ButtonLook::setCardWash(*cancel, 0.20);
    ButtonLook::setFilled(*m_save, SectionLook::named(QStringLiteral("blue")), ButtonLook::Shape::capsule);
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    buttons->addWidget(m_save);
    layout->addLayout(buttons);

    connect(m_field, &QLineEdit::textChanged, this, &TitleEditorSheet::updateSave);
    // Return saves as the default button of any desktop dialog does, which a
    // keyboard user counts on; a habit's sheet still never saves a blank name.
    connect(m_field, &QLineEdit::returnPressed, this, [this, blank = look.returnSavesBlank] {
        if (blank || m_save->isEnabled())
            save();
    });
    connect(m_save, &QPushButton::clicked, this, &TitleEditorSheet::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    updateSave();
}

QString TitleEditorSheet::title() const
{
    return m_field->text();
}

void TitleEditorSheet::save()
{
    if (m_saveTitle(m_field->text()))
        accept();
}

void TitleEditorSheet::updateSave()
{
    m_save->setEnabled(!isBlank(m_field->text()));
}
