#include "FeedbackPreferencesView.h"

#include "FeedbackFormKit.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/Feedback/State/SupportForm.h"
#include "Veyrune/Theme/FocusAwareButton.h"
#include "Veyrune/Theme/FocusPill.h"
#include "Veyrune/Theme/SegmentedChoice.h"
#include "Veyrune/Theme/State/ColorNames.h"
#include "Veyrune/Theme/TextStyle.h"
#include "Veyrune/Theme/UnstyledTextField.h"
#include "Veyrune/Theme/UnstyledTextView.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

FeedbackPreferencesView::FeedbackPreferencesView(AppEnvironment& env, QWidget* parent)
    : QWidget(parent)
    , m_form(std::make_unique<SupportForm>(env))
{
    setObjectName(QStringLiteral("supportForm"));
    setAccessibleName(QStringLiteral("Support"));
    QVBoxLayout* column = FeedbackFormKit::scrollingPage(this,
        QStringLiteral(
            "Have a bug to report or need help? Send us your feedback and we'll get back to you as soon as "
            "possible."));
    QWidget* content = column->parentWidget();

    auto* heading = new QLabel(QStringLiteral("Feedback Details"), content);
    TextStyle::setSize(*heading, TextStyle::Size::Headline, QFont::DemiBold);
    column->addWidget(heading);
    column->addWidget(FeedbackFormKit::captioned(QStringLiteral("Subject"),
        FeedbackFormKit::lineInput(env.theme, QStringLiteral("Brief description of your issue"),
            QStringLiteral("subject"), m_subject, content),
        content));

    m_categories = new SegmentedChoice(QStringLiteral("Category"), content);
    for (const SupportForm::Category category : SupportForm::categories())
        m_categories->addChoice(
            SupportForm::label(category), QStringLiteral("category:") + SupportForm::label(category));
    column->addWidget(FeedbackFormKit::captioned(QStringLiteral("Category"), m_categories, content));
    column->addWidget(FeedbackFormKit::captioned(QStringLiteral("Your Email"),
        FeedbackFormKit::lineInput(
            env.theme, QStringLiteral("you@example.com"), QStringLiteral("userEmail"), m_email, content),
        content));
    column->addWidget(FeedbackFormKit::captioned(QStringLiteral("Description"),
        FeedbackFormKit::textInput(env.theme, QStringLiteral("description"), 120, m_description, content),
        content));
    m_description->setAccessibleName(QStringLiteral("Description"));
    // The address shown as the field's hint is an example, not its name.
    m_email->setAccessibleName(QStringLiteral("Your Email"));

    m_outcome = std::make_unique<FeedbackFormKit::Outcome>(QStringLiteral("Submit Feedback"),
        QStringLiteral("Sending..."), SupportForm::SuccessText,
        ColorNames::colorFromName(QStringLiteral("blue")), column);
    column->addStretch();

    SupportForm& form = *m_form;
    connect(m_subject, &UnstyledTextField::boundTextChanged, &form, &SupportForm::setSubject);
    connect(m_email, &UnstyledTextField::boundTextChanged, &form, &SupportForm::setUserEmail);
    connect(m_description, &UnstyledTextView::boundTextChanged, &form, &SupportForm::setDescription);
    connect(m_categories, &SegmentedChoice::chosen, &form,
        [&form](int index) { form.setCategory(SupportForm::categories().value(index)); });
    connect(m_outcome->button(), &QAbstractButton::clicked, &form, [&form] { form.submit(); });
    connect(&form, &SupportForm::changed, this, &FeedbackPreferencesView::refresh);
    refresh();
}

FeedbackPreferencesView::~FeedbackPreferencesView() = default;

void FeedbackPreferencesView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_form->loadUserEmail();
}

void FeedbackPreferencesView::refresh()
{
    const SupportForm& form = *m_form;
    m_subject->setBoundText(form.subject());
    m_email->setBoundText(form.userEmail());
    m_description->setBoundText(form.description());
    m_categories->setCurrent(int(SupportForm::categories().indexOf(form.category())));
    m_outcome->show(form.canSubmit(), form.isSubmitting(), form.submitError(), form.showSuccess());
}
