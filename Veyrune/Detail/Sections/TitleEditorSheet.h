#pragma once

#include <QDialog>

#include <functional>

class QLineEdit;
class QPushButton;

// The sheet in which the user renames an item ("Edit Goal Title"). It hands
// the text over exactly as typed; Save is disabled while the text is blank,
// and Return in the field saves whatever it holds where the owner lets it.
// It closes once the save stood: a failed one leaves it open with the text.
class TitleEditorSheet : public QDialog
{
    Q_OBJECT

public:
    struct Look
    {
        QString heading;
        QString placeholder;
        bool returnSavesBlank = false;
        int spacing = 16;
    };
    // `save` writes the title and says whether the write stood.
    using Save = std::function<bool(const QString& title)>;

    TitleEditorSheet(const Look& look, const QString& title, Save saveTitle, QWidget* parent = nullptr);

    QString title() const;

private:
    void updateSave();
    void save();

    Save m_saveTitle;
    QLineEdit* m_field;
    QPushButton* m_save;
};
