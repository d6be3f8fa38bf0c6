#pragma once

#include <QCoro/QCoroTask>
#include <QWidget>

#include <memory>

struct AppEnvironment;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QPushButton;
class QSpinBox;
class TimersPreferencesState;
class ToastPreview;

// The "Timers" tab of the preferences: whether timers run the pomodoro cycle,
// its work and break lengths, and the look of its toast with a preview. Every
// change is stored at once and mirrored to the user's account.
class TimersPreferencesView : public QWidget
{
    Q_OBJECT

public:
    explicit TimersPreferencesView(AppEnvironment& env, QWidget* parent = nullptr);
    ~TimersPreferencesView() override;

    TimersPreferencesState& state() { return *m_state; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    enum class ToastColor { Background, Text };

    void showValues();
    QCoro::Task<void> pickColor(ToastColor which);

    AppEnvironment& m_env;
    std::unique_ptr<TimersPreferencesState> m_state;
    QCheckBox* m_use;
    QWidget* m_pomodoroControls;
    QSpinBox* m_work;
    QSpinBox* m_break;
    QCheckBox* m_toastEnabled;
    QFormLayout* m_form;
    QPushButton* m_background;
    QPushButton* m_text;
    QComboBox* m_position;
    QComboBox* m_size;
    QComboBox* m_textSize;
    ToastPreview* m_preview;
    QLabel* m_uploadStatus;
};
