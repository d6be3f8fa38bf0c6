#pragma once

#include "Veyrune/Holidays/State/QuoteService.h"

#include <QWidget>

#include <memory>

struct AppEnvironment;
class QLabel;
class QProgressBar;
class QPushButton;

// The detail pane while nothing is selected: a motivational quote with "New
// Quote" (or, when none could be loaded, the error with "Retry"), a hint on
// how to begin, all over the pane's own background. A new panel fetches a
// quote when first shown; the service is the panel's own.
class MotivationalQuotesView : public QWidget
{
    Q_OBJECT

public:
    explicit MotivationalQuotesView(
        AppEnvironment& env, std::unique_ptr<QuoteService> service = {}, QWidget* parent = nullptr);
    ~MotivationalQuotesView() override;

    QuoteService& service() const { return *m_service; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* makeCard(QWidget* parent);
    QWidget* makeError(QWidget* parent);
    void refresh();
    void applyAccent();

    AppEnvironment& m_env;
    std::unique_ptr<QuoteService> m_service;
    QProgressBar* m_busy;
    QWidget* m_card;
    QWidget* m_error;
    QLabel* m_symbol;
    QLabel* m_quote;
    QLabel* m_author;
    QPushButton* m_newQuote;
};
