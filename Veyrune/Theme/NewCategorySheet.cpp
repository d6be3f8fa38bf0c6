#include "NewCategorySheet.h"

#include "TextCap.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

NewCategorySheet::NewCategorySheet(QWidget* parent)
    : QDialog(parent)
    , m_name(new QLineEdit(this))
    , m_colorHex(new QLineEdit(this))
{
    setWindowTitle(QStringLiteral("New Category"));
    setAccessibleName(windowTitle());
    m_name->setObjectName(QStringLiteral("categoryNameField"));
    m_colorHex->setObjectName(QStringLiteral("categoryColorField"));
    m_name->setPlaceholderText(QStringLiteral("Category name"));
    m_colorHex->setPlaceholderText(QStringLiteral("AABBCC"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Category name"), m_name);
    form->addRow(nullptr, &TextCap::hold(*m_name, QLatin1StringView("name")).note());
    form->addRow(QStringLiteral("Color hex (AABBCC)"), m_colorHex);
    form->addRow(nullptr, &TextCap::hold(*m_colorHex, QLatin1StringView("color_hex")).note());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    m_create = buttons->addButton(QStringLiteral("Create"), QDialogButtonBox::AcceptRole);
    m_create->setObjectName(QStringLiteral("createButton"));
    m_create->setDefault(true);
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancelButton"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_name, &QLineEdit::textChanged, this, &NewCategorySheet::updateCreate);
    updateCreate();
}

QString NewCategorySheet::newCategoryName() const
{
    return m_name->text();
}

void NewCategorySheet::setNewCategoryName(const QString& name)
{
    m_name->setText(name);
}

QString NewCategorySheet::newCategoryColorHex() const
{
    return m_colorHex->text();
}

void NewCategorySheet::setNewCategoryColorHex(const QString& hex)
{
    m_colorHex->setText(hex);
}

void NewCategorySheet::updateCreate()
{
    m_create->setEnabled(!m_name->text().trimmed().isEmpty());
}
