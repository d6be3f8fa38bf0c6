#pragma once

#include "Veyrune/MainWindow/State/MainWindowState.h"
#include "Veyrune/Models/ItemKind.h"

#include <QDialog>

class QCheckBox;
class QDateTimeEdit;
class QDialogButtonBox;
class QLineEdit;
class QPlainTextEdit;
class RecurrencePatternPicker;
class QRadioButton;
class QSpinBox;

// The sheet that enters a new item of one kind. It edits the window's entry
// values (they outlive a cancelled sheet) and hands save and cancel to the
// window's state, which creates the item.
class NewItemSheet : public QDialog
{
    Q_OBJECT

public:
    NewItemSheet(MainWindowState& state, ItemKind kind, QWidget* parent = nullptr);

    void accept() override;
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void writeBack();
    void updateCreateButton();

    MainWindowState& m_state;
    ItemKind m_kind;
    QLineEdit* m_title;
    QPlainTextEdit* m_desc;
    QRadioButton* m_reduce = nullptr;
    QCheckBox* m_hasStart = nullptr;
    QDateTimeEdit* m_start = nullptr;
    QCheckBox* m_repeats = nullptr;
    RecurrencePatternPicker* m_rule = nullptr;
    QCheckBox* m_hasEnd = nullptr;
    QDateTimeEdit* m_end = nullptr;
    QDateTimeEdit* m_remindAt = nullptr;
    QLineEdit* m_location = nullptr;
    QSpinBox* m_priority = nullptr;
    QCheckBox* m_early = nullptr;
    QSpinBox* m_earlyMinutes = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
    bool m_answered = false;
};
