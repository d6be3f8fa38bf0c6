#include "ScriptedPrompter.h"

#include <gtest/gtest.h>

ScriptedPrompter::~ScriptedPrompter()
{
    EXPECT_TRUE(allAnswersUsed()) << m_answers.size() << " prepared answer(s) were never asked for";
}

template <typename T>
std::optional<T> ScriptedPrompter::next(const QString& title)
{
    m_askedTitles.append(title);
    if (m_answers.isEmpty()) {
        ADD_FAILURE() << "the screen asked \"" << title.toStdString() << "\" and no answer was prepared";
        return std::nullopt;
    }
    const Answer answer = m_answers.dequeue();
    if (!std::holds_alternative<T>(answer)) {
        ADD_FAILURE() << "the screen asked \"" << title.toStdString()
                      << "\" but another kind of answer came next";
        return std::nullopt;
    }
    return std::get<T>(answer);
}

QCoro::Task<int> ScriptedPrompter::choose(QWidget*, Question question)
{
    m_askedQuestions.append(question);
    const std::optional<int> index = next<int>(question.title);
    co_return index.value_or(dismissalIndex(question));
}

QCoro::Task<std::optional<QString>> ScriptedPrompter::pickFile(QWidget*, FileRequest request)
{
    m_askedFiles.append(request);
    co_return next<std::optional<QString>>(request.title).value_or(std::nullopt);
}

QCoro::Task<std::optional<QColor>> ScriptedPrompter::pickColor(QWidget*, QColor, QString title)
{
    co_return next<std::optional<QColor>>(title).value_or(std::nullopt);
}
