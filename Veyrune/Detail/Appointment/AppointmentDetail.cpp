#include "AppointmentDetail.h"

#include "AppointmentRescheduleSheet.h"

#include "Veyrune/Detail/Appointment/State/AppointmentCountdown.h"
#include "Veyrune/Detail/Appointment/State/AppointmentDetailState.h"
#include "Veyrune/Detail/Appointment/State/AppointmentStatus.h"
#include "Veyrune/Detail/State/PartnerService.h"
#include "Veyrune/Models/LocalAppointment.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Theme/SectionLook.h"

#include <QToolButton>

namespace {

// A badge beside the actions, not an action: it takes neither focus nor clicks.
QToolButton* badge(const QString& name, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAttribute(Qt::WA_TransparentForMouseEvents);
    button->setAutoRaise(true);
    return button;
}

} // namespace

AppointmentDetail::AppointmentDetail(AppEnvironment& env, QUuid appointmentId, QWidget* parent)
    : AppointmentDetail(env, appointmentId, nullptr, nullptr, parent)
{ }

AppointmentDetail::AppointmentDetail(AppEnvironment& env, QUuid appointmentId,
    std::unique_ptr<PartnerService> partners, std::unique_ptr<UrlOpener> browser, QWidget* parent)
    : DatedDetail(env, std::make_unique<AppointmentDetailState>(env, appointmentId, std::move(partners)),
        std::move(browser), parent)
    , m_status(badge(QStringLiteral("appointmentStatus"), this))
    , m_countdown(badge(QStringLiteral("appointmentCountdown"), this))
{
    addToolbarButton(m_countdown);
    addToolbarButton(m_status);
    refreshToolbar();
    connect(
        &state().datedStart(), &DatedStart::sheetRequested, this, &AppointmentDetail::openRescheduleSheet);
}

void AppointmentDetail::openRescheduleSheet()
{
    if (findChild<AppointmentRescheduleSheet*>())
        return;
    auto* sheet = new AppointmentRescheduleSheet(state().datedStart(), this);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->open();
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
    LocalAppointment* appointment = state().appointment();
    m_countdown->setVisible(appointment != nullptr);
    if (appointment) {
        m_countdown->setText(
            AppointmentCountdown::text(appointment->startDate(), appointment->targetDate(), Clock::now()));
        m_countdown->setAccessibleName(m_countdown->text());
    }
    const std::optional<QString> status = state().status();
    m_status->setVisible(status.has_value());
    if (!status)
        return;
    const QString name = AppointmentStatus::displayName(*status);
    m_status->setText(name);
    m_status->setAccessibleName(QStringLiteral("Status: ") + name);
    SectionLook::setTextColor(*m_status, SectionLook::named(AppointmentStatus::colorName(*status)));
}
