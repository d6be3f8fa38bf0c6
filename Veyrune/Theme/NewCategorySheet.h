#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// Asks for a new category's name and colour (hexadecimal text). "Create"
// stays disabled while the name is blank; nothing else is checked, and the
// texts are handed over exactly as typed: building the category is the
// screen's. Create accepts the dialog, Cancel and Escape reject it.
class NewCategorySheet : public QDialog
{
    Q_OBJECT

public:
    explicit NewCategorySheet(QWidget* parent = nullptr);

    QString newCategoryName() const;
    void setNewCategoryName(const QString& name);
    QString newCategoryColorHex() const;
    void setNewCategoryColorHex(const QString& hex);

private:
    void updateCreate();

    QLineEdit* m_name;
    QLineEdit* m_colorHex;
    QPushButton* m_create;
};
