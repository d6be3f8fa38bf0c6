#pragma once

#include <QDialog>

class QLabel;
class Speaker;

// The sheet the Notifications tab opens from "Install Vocal Reminder
// Shortcut": how reminders come to be spoken on this computer (through
// speech-dispatcher, which the program cannot install itself), the steps to
// set it up, and a button that speaks a sample reminder, or says that the
// voice is missing. It stores nothing; "Done" closes it.
class VocalReminderGuide : public QDialog
{
    Q_OBJECT

public:
    VocalReminderGuide(Speaker& speaker, QWidget* parent = nullptr);

    // What the sample button says.
    static QString sampleText();

private:
    void speakSample();

    Speaker& m_speaker;
    QLabel* m_status;
};
