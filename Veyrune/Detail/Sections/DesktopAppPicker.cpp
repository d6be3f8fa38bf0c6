#include "DesktopAppPicker.h"

#include <QDialogButtonBox>
#include <QIcon>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

DesktopAppPicker::DesktopAppPicker(QList<DesktopEntry> applications, QWidget* parent)
    : QDialog(parent)
    , m_applications(std::move(applications))
    , m_search(new QLineEdit(this))
    , m_list(new QListWidget(this))
{
    setObjectName(QStringLiteral("appPicker"));
    setWindowTitle(QStringLiteral("Add App"));
    setAccessibleName(QStringLiteral("Add App"));
    resize(380, 440);
    auto* layout = new QVBoxLayout(this);
    m_search->setObjectName(QStringLiteral("appSearch"));
    m_search->setPlaceholderText(QStringLiteral("Search applications"));
    m_search->setClearButtonEnabled(true);
    layout->addWidget(m_search);
    m_list->setObjectName(QStringLiteral("appList"));
    m_list->setIconSize(QSize(24, 24));
    for (const DesktopEntry& entry : m_applications) {
        auto* item = new QListWidgetItem(QIcon::fromTheme(entry.iconName()), entry.name(), m_list);
        item->setData(Qt::UserRole, entry.id());
    }
    layout->addWidget(m_list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel | QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Add"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("appAdd"));
    layout->addWidget(buttons);
    connect(m_search, &QLineEdit::textChanged, this, &DesktopAppPicker::filter);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
}

std::optional<DesktopEntry> DesktopAppPicker::chosen() const
{
    const QListWidgetItem* item = m_list->currentItem();
    if (!item || item->isHidden())
        return std::nullopt;
    const QString id = item->data(Qt::UserRole).toString();
    for (const DesktopEntry& entry : m_applications) {
        if (entry.id() == id)
            return entry;
    }
    return std::nullopt;
}

void DesktopAppPicker::filter(const QString& text)
{
    QListWidgetItem* firstShown = nullptr;
    for (int row = 0; row < m_list->count(); ++row) {
        QListWidgetItem* item = m_list->item(row);
        item->setHidden(!item->text().contains(text.trimmed(), Qt::CaseInsensitive));
        if (!firstShown && !item->isHidden())
            firstShown = item;
    }
    // "Add" takes the highlighted row: one the filter hid gives way to the first one shown.
    const QListWidgetItem* current = m_list->currentItem();
    if (!current || current->isHidden())
        m_list->setCurrentItem(firstShown);
}
