#include "AppointmentDetail.h"

#include "Veyrune/Detail/Appointment/State/AppointmentDetailState.h"
#include "Veyrune/Detail/Appointment/State/AppointmentStatus.h"
#include "Veyrune/Detail/State/PartnerService.h"
#include "Veyrune/Theme/SectionLook.h"

#include <QToolButton>

AppointmentDetail::AppointmentDetail(AppEnvironment& env, QUuid appointmentId, QWidget* parent)
    : AppointmentDetail(env, appointmentId, nullptr, nullptr, parent)
{ }

AppointmentDetail::AppointmentDetail(AppEnvironment& env, QUuid appointmentId,
    std::unique_ptr<PartnerService> partners, std::unique_ptr<UrlOpener> browser, QWidget* parent)
    : DatedDetail(env, std::make_unique<AppointmentDetailState>(env, appointmentId, std::move(partners)),
        std::move(browser), parent)
    , m_status(new QToolButton(this))
{
    // A badge, not an action: it takes neither focus nor clicks.
    m_status->setObjectName(QStringLiteral("appointmentStatus"));
    m_status->setFocusPolicy(Qt::NoFocus);
    m_status->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_status->setAutoRaise(true);
    addToolbarButton(m_status);
    refreshToolbar();
}

AppointmentDetail::~AppointmentDetail() = default;

AppointmentDetailState& AppointmentDetail::state()
{
    return static_cast<AppointmentDetailState&>(itemState());
}

void AppointmentDetail::refreshToolbar()
{
    DatedDetail::refreshToolbar();
    if (!m_status)
        return;
    const std::optional<QString> status = state().status();
    m_status->setVisible(status.has_value());
    if (!status)
        return;
    const QString name = AppointmentStatus::displayName(*status);
    m_status->setText(name);
    m_status->setAccessibleName(QStringLiteral("Status: ") + name);
    SectionLook::setTextColor(*m_status, SectionLook::named(AppointmentStatus::colorName(*status)));
}
