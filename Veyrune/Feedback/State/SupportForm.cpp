#include "SupportForm.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/Platform/Backend/AuthClient.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Backend/FunctionsClient.h"
#include "Veyrune/Platform/Foundation/Log.h"

#include <QJsonObject>
#include <QPointer>
#include <QTimer>

namespace {

constexpr int ResetAfterMs = 2000;

QString text(const char* buildSetting)
{
    const QString value = QString::fromUtf8(buildSetting);
    return value.isEmpty() ? QStringLiteral("Unknown") : value;
}

} // namespace

QString SupportForm::label(Category category)
{
    switch (category) {
    case Category::BugReport:
        return QStringLiteral("Bug Report");
    case Category::HelpQuestion:
        return QStringLiteral("Help Question");
    case Category::Problem:
        return QStringLiteral("Problem");
    case Category::Other:
        break;
    }
    return QStringLiteral("Other");
}

QList<SupportForm::Category> SupportForm::categories()
{
    return { Category::BugReport, Category::HelpQuestion, Category::Problem, Category::Other };
}

SupportForm::SupportForm(AppEnvironment& env, QObject* parent)
    : QObject(parent)
    , m_env(env)
{ }

void SupportForm::setSubject(const QString& subject)
{
    if (std::exchange(m_subject, subject) != subject)
        Q_EMIT changed();
}

void SupportForm::setCategory(Category category)
{
    if (std::exchange(m_category, category) != category)
        Q_EMIT changed();
}

void SupportForm::setDescription(const QString& description)
{
    if (std::exchange(m_description, description) != description)
        Q_EMIT changed();
}

void SupportForm::setUserEmail(const QString& email)
{
    if (std::exchange(m_userEmail, email) != email)
        Q_EMIT changed();
}

void SupportForm::loadUserEmail()
{
    if (const std::optional<User> user = m_env.backend.auth().currentUser())
        setUserEmail(user->email);
}

bool SupportForm::canSubmit() const
{
    return !m_subject.trimmed().isEmpty() && !m_description.trimmed().isEmpty()
        && !m_userEmail.trimmed().isEmpty();
}

QCoro::Task<void> SupportForm::submit()
{
    if (!canSubmit() || m_isSubmitting)
        co_return;
    QPointer<SupportForm> self(this);
    m_isSubmitting = true;
    m_submitError.reset();
    m_showSuccess = false;
    Q_EMIT changed();
    const Sent sent { m_subject, m_category, m_description };
    const QJsonObject body { { QStringLiteral("subject"), m_subject },
        { QStringLiteral("category"), label(m_category) }, { QStringLiteral("description"), m_description },
        { QStringLiteral("userEmail"), m_userEmail }, { QStringLiteral("appVersion"), text(VEYRUNE_VERSION) },
        { QStringLiteral("buildNumber"), text(VEYRUNE_BUILD_NUMBER) },
        { QStringLiteral("platform"), QStringLiteral("Linux") } };
    const BackendResult<QJsonValue> reply
        = co_await m_env.backend.functions().invoke(QStringLiteral("send-support-email"), body);
    if (!self)
        co_return;
    m_isSubmitting = false;
    if (!reply) {
        Log::line(u"[Support]", Log::Marker::Failed,
            QStringLiteral("Support email failed: ") + reply.error().description());
        // A transfer that never got an answer says what went wrong with it; any answer
        // that is no success says the form's own words.
        const BackendError& failure = reply.error();
        m_submitError
            = failure.isUrlError() && !failure.isCancelled() ? failure.description() : SendFailedText;
        Q_EMIT changed();
        co_return;
    }
    Log::line(u"[Support]", Log::Marker::Done, QStringLiteral("Support email sent successfully"));
    m_showSuccess = true;
    Q_EMIT changed();
    QTimer::singleShot(ResetAfterMs, this, [this, sent] { resetAfterSuccess(sent); });
}

void SupportForm::resetAfterSuccess(const Sent& sent)
{
    if (m_subject == sent.subject)
        m_subject.clear();
    if (m_description == sent.description)
        m_description.clear();
    if (m_category == sent.category)
        m_category = Category::BugReport;
    m_showSuccess = false;
    Q_EMIT changed();
}
