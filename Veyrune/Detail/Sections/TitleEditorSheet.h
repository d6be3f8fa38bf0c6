#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// The sheet in which the user renames an item ("Edit Goal Title"). It hands
// the text over exactly as typed; Save is disabled while the text is blank,
// and Return in the field saves whatever it holds where the owner lets it.
class TitleEditorSheet : public QDialog
{
    Q_OBJECT

public:
    TitleEditorSheet(const QString& heading, const QString& placeholder, const QString& title,
        bool returnSavesBlank, QWidget* parent = nullptr);

    QString title() const;

Q_SIGNALS:
    void saveRequested(QString title);

private:
    void updateSave();

    QLineEdit* m_field;
    QPushButton* m_save;
};
