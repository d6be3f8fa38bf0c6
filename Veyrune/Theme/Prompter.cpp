#include "Prompter.h"

QCoro::Task<bool> Prompter::confirm(
    QWidget* parent, QString title, QString text, QString confirmText, ButtonRole confirmRole)
{
    Question question { std::move(title), std::move(text), {},
        { { QStringLiteral("Cancel"), ButtonRole::Reject }, { std::move(confirmText), confirmRole } } };
    co_return co_await choose(parent, std::move(question)) == 1;
}

QCoro::Task<void> Prompter::inform(QWidget* parent, QString title, QString text)
{
    Question question { std::move(title), std::move(text), {},
        { { QStringLiteral("OK"), ButtonRole::Accept } } };
    co_await choose(parent, std::move(question));
}

int Prompter::dismissalIndex(const Question& question)
{
    for (qsizetype i = 0; i < question.buttons.size(); ++i) {
        if (question.buttons[i].role == ButtonRole::Reject)
            return int(i);
    }
    return int(question.buttons.size()) - 1;
}
