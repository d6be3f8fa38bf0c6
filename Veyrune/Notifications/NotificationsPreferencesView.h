#pragma once

#include <QCoro/QCoroTask>
#include <QWidget>

#include <memory>

struct AppEnvironment;
class NotificationsPreferencesState;
class QComboBox;
class QLabel;
class QPushButton;
class Speaker;
class Stepper;
class ToastPreview;
class ToggleSwitch;

// The "Notifications" tab of the preferences: whether reminders sound or are
// spoken (with the guide to setting up the voice), and how the in-app toast
// behaves and looks, with a preview of it. Every change is stored at once in
// this computer's settings.
class NotificationsPreferencesView : public QWidget
{
    Q_OBJECT

public:
    // Speaks through speech-dispatcher where it is installed.
    explicit NotificationsPreferencesView(AppEnvironment& env, QWidget* parent = nullptr);
    NotificationsPreferencesView(
        AppEnvironment& env, std::shared_ptr<Speaker> speaker, QWidget* parent = nullptr);

    NotificationsPreferencesState& state() { return *m_state; }

private:
    enum class ToastColor { Background, Text };

    QWidget* switchRow(ToggleSwitch* toggle, const QString& label);
    void showValues();
    QCoro::Task<void> pickColor(ToastColor which);
    void openGuide();

    AppEnvironment& m_env;
    std::shared_ptr<Speaker> m_speaker;
    NotificationsPreferencesState* m_state;
    ToggleSwitch* m_audio;
    ToggleSwitch* m_vocal;
    QPushButton* m_installGuide;
    ToggleSwitch* m_toastEnabled;
    ToggleSwitch* m_persistent;
    QWidget* m_persistentRow;
    Stepper* m_duration;
    QLabel* m_durationLabel;
    QWidget* m_durationRow;
    QPushButton* m_background;
    QPushButton* m_text;
    QComboBox* m_position;
    QComboBox* m_size;
    QComboBox* m_textSize;
    ToastPreview* m_preview;
};
