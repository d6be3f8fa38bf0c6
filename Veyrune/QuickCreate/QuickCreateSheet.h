#pragma once

#include "Veyrune/QuickCreate/State/QuickCreateEntityType.h"

#include <QDateTime>
#include <QDialog>

class ChipFlowLayout;
class DateTimeMenuField;
class FocusAwareButton;
class MenuChip;
class ModelContext;
class QComboBox;
class QLabel;
class QLineEdit;
class QuickCreateState;
class QVBoxLayout;
class ThemeManager;
class UnstyledTextField;
class UnstyledTextView;

// The sheet that makes one item of six kinds from a sentence, opened for an
// empty slot of the calendar. The title is read as it is typed; what the
// reading finds fills the form and shows as chips, and a per-period target
// asks how to track it. Create (Ctrl+Return) stores the item and its split;
// Escape and Cancel store nothing. A failed save keeps the sheet open.
class QuickCreateSheet : public QDialog
{
    Q_OBJECT

public:
    // `liquidGlass`: "Cancel" and "Create" stand on glass instead of their plain capsule.
    QuickCreateSheet(ModelContext& context, ThemeManager& theme, const QDateTime& start, bool liquidGlass,
        QWidget* parent = nullptr);
    ~QuickCreateSheet() override;

    QuickCreateState& state() { return *m_state; }
    void accept() override;

Q_SIGNALS:
    void created();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* buildHeader();
    QWidget* buildForm();
    QWidget* buildTypeRow(QWidget* parent);
    QWidget* buildExamples(QWidget* parent);
    QWidget* buildDetected(QWidget* parent);
    QWidget* buildTracking(QWidget* parent);
    QWidget* buildDurationRows(QWidget* parent);
    QWidget* buildPlaceRows(QWidget* parent);
    QWidget* buildTargetRow(QWidget* parent);
    QWidget* buildDescription(QWidget* parent);
    void display();
    void showChips();
    void showExamples(QuickCreateEntityType type);

    ThemeManager& m_theme;
    bool m_liquidGlass;
    QuickCreateState* m_state;
    MenuChip* m_type = nullptr;
    UnstyledTextField* m_title = nullptr;
    QWidget* m_examples = nullptr;
    QVBoxLayout* m_exampleList = nullptr;
    QWidget* m_detected = nullptr;
    QLabel* m_badgeDot = nullptr;
    QLabel* m_badge = nullptr;
    QWidget* m_chipArea = nullptr;
    ChipFlowLayout* m_chips = nullptr;
    QWidget* m_tracking = nullptr;
    DateTimeMenuField* m_start = nullptr;
    QWidget* m_durationRows = nullptr;
    QComboBox* m_durationValue = nullptr;
    QComboBox* m_durationUnit = nullptr;
    QComboBox* m_split = nullptr;
    QWidget* m_locationRow = nullptr;
    QLineEdit* m_location = nullptr;
    QWidget* m_attendeesRow = nullptr;
    QLineEdit* m_attendees = nullptr;
    QWidget* m_targetRow = nullptr;
    QComboBox* m_target = nullptr;
    QLabel* m_targetUnit = nullptr;
    UnstyledTextView* m_notes = nullptr;
    QLabel* m_failure = nullptr;
    FocusAwareButton* m_create = nullptr;
    std::optional<QuickCreateEntityType> m_examplesType;
    bool m_showing = false;
};
