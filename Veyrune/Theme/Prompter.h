#pragma once

#include <QColor>
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

// The one way a screen asks the user something: a question with buttons, a
// file, a colour. The program answers with window-modal dialogs
// (DialogPrompter); tests hand screens a prompter with the answers ready, so
// no test ever waits on a dialog. Every question is a coroutine: the screen
// continues when the user has answered, without a nested event loop, and
// must find its item again afterwards (it may be gone by then).
class Prompter
{
public:
    enum class ButtonRole {
        Accept, // the default button, taken by Return
        Reject, // taken by Escape and by closing the window
        Destructive, // an accepting button that deletes or discards
    };

    struct Button
    {
        QString text;
        ButtonRole role = ButtonRole::Accept;
    };

    struct Question
    {
        QString title; // also the window's accessible name
        QString text; // shown as plain text
        QString detail; // smaller text under it; may be empty
        QList<Button> buttons;
        // A theme icon shown beside the words; empty for none.
        QString iconName = {};
    };

    struct FileRequest
    {
        enum class Purpose { Open, Save };

        QString title;
        QStringList nameFilters; // "Images (*.png *.jpg)"; empty for any file
        QString directory; // where the dialog opens; empty for the last one used
        // Save asks for a new or existing file to write, offering `suggestedName`.
        Purpose purpose = Purpose::Open;
        QString suggestedName;
    };

    virtual ~Prompter() = default;

    // The index of the button the user pressed; Escape and closing pick the
    // Reject button (the last button when no button has that role).
    virtual QCoro::Task<int> choose(QWidget* parent, Question question) = 0;
    // The chosen file's path (to read, or to write for Purpose::Save), none when cancelled.
    // The file dialog itself cannot fail: a file that cannot be read is found,
    // and said, when it is read for its upload.
    virtual QCoro::Task<std::optional<QString>> pickFile(QWidget* parent, FileRequest request) = 0;
    // The chosen colour, none when cancelled.
    virtual QCoro::Task<std::optional<QColor>> pickColor(QWidget* parent, QColor initial, QString title) = 0;

    // "Cancel" and `confirmText`; true when the user confirms.
    QCoro::Task<bool> confirm(QWidget* parent, QString title, QString text, QString confirmText,
        ButtonRole confirmRole = ButtonRole::Accept);
    // A message with one "OK" button.
    QCoro::Task<void> inform(QWidget* parent, QString title, QString text);

    // The index `choose` answers when the question is dismissed.
    static int dismissalIndex(const Question& question);
};
