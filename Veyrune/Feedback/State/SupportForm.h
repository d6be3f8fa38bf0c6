#pragma once

#include <QCoro/QCoroTask>
#include <QObject>

#include <optional>

struct AppEnvironment;

// The support form's rules: subject, category, reply address and
// description go to the backend's "send-support-email" function under the
// signed-in user's session (the server checks the address and the header
// texts and picks the recipients). After a success the line shows for 2 s;
// then the fields that still hold what was sent are cleared, and text typed
// meanwhile stays. Main thread only.
class SupportForm : public QObject
{
    Q_OBJECT

public:
    enum class Category { BugReport, HelpQuestion, Problem, Other };
    static QString label(Category category);
    static QList<Category> categories();

    static inline const QString SendFailedText = QStringLiteral("Failed to send feedback. Please try again.");
    static inline const QString SuccessText = QStringLiteral("Feedback sent successfully!");

    explicit SupportForm(AppEnvironment& env, QObject* parent = nullptr);

    const QString& subject() const { return m_subject; }
    Category category() const { return m_category; }
    const QString& description() const { return m_description; }
    const QString& userEmail() const { return m_userEmail; }
    void setSubject(const QString& subject);
    void setCategory(Category category);
    void setDescription(const QString& description);
    void setUserEmail(const QString& email);

    // Each time the form shows: the signed-in user's address (empty for a
    // user without one); signed out, the field keeps what it holds.
    void loadUserEmail();

    bool canSubmit() const;
    bool isSubmitting() const { return m_isSubmitting; }
    const std::optional<QString>& submitError() const { return m_submitError; }
    bool showSuccess() const { return m_showSuccess; }
    QCoro::Task<void> submit();

Q_SIGNALS:
    void changed();

private:
    struct Sent
    {
        QString subject;
        Category category;
        QString description;
    };
    void resetAfterSuccess(const Sent& sent);

    AppEnvironment& m_env;
    QString m_subject;
    Category m_category = Category::BugReport;
    QString m_description;
    QString m_userEmail;
    bool m_isSubmitting = false;
    std::optional<QString> m_submitError;
    bool m_showSuccess = false;
};
