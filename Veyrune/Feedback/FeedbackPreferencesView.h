#pragma once

#include "FeedbackFormKit.h"

#include <QWidget>

#include <memory>

struct AppEnvironment;
class SegmentedChoice;
class SupportForm;
class UnstyledTextField;
class UnstyledTextView;

// The "Support" page: a subject, a category, the reply address and a
// description, sent to the support team through the backend. Its rules are
// SupportForm's; this binds them to the form's widgets both ways.
class FeedbackPreferencesView : public QWidget
{
    Q_OBJECT

public:
    explicit FeedbackPreferencesView(AppEnvironment& env, QWidget* parent = nullptr);
    ~FeedbackPreferencesView() override;

    SupportForm& form() const { return *m_form; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refresh();

    std::unique_ptr<SupportForm> m_form;
    UnstyledTextField* m_subject;
    UnstyledTextField* m_email;
    UnstyledTextView* m_description;
    SegmentedChoice* m_categories;
    std::unique_ptr<FeedbackFormKit::Outcome> m_outcome;
};
