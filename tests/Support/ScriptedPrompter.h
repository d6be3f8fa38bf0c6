#pragma once

#include "Veyrune/Theme/Prompter.h"

#include <QQueue>
#include <QStringList>

#include <variant>

// A prompter with its answers given in advance, in the order the screen will
// ask. Every question is recorded; a question without a prepared answer
// fails the test and is answered as dismissed, so a test never hangs on a
// dialog.
class ScriptedPrompter : public Prompter
{
public:
    ~ScriptedPrompter() override;

    // The index of the button to press for the next choose() (confirm() is
    // choose() with "Cancel" at 0 and the confirming button at 1).
    void answerChoice(int buttonIndex) { m_answers.enqueue(buttonIndex); }
    void answerConfirm(bool confirmed) { answerChoice(confirmed ? 1 : 0); }
    void answerFile(std::optional<QString> path) { m_answers.enqueue(std::move(path)); }
    void answerColor(std::optional<QColor> color) { m_answers.enqueue(std::move(color)); }

    QCoro::Task<int> choose(QWidget* parent, Question question) override;
    QCoro::Task<std::optional<QString>> pickFile(QWidget* parent, FileRequest request) override;
    QCoro::Task<std::optional<QColor>> pickColor(QWidget* parent, QColor initial, QString title) override;

    // The titles of the questions asked so far, in order.
    const QStringList& askedTitles() const { return m_askedTitles; }
    const QList<Question>& askedQuestions() const { return m_askedQuestions; }
    // The file dialogs asked for so far, in order.
    const QList<FileRequest>& askedFiles() const { return m_askedFiles; }
    bool allAnswersUsed() const { return m_answers.isEmpty(); }

private:
    using Answer = std::variant<int, std::optional<QString>, std::optional<QColor>>;

    template <typename T>
    std::optional<T> next(const QString& title);

    QQueue<Answer> m_answers;
    QStringList m_askedTitles;
    QList<Question> m_askedQuestions;
    QList<FileRequest> m_askedFiles;
};
