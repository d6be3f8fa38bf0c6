#include "CustomTimingSheet.h"

#include "Veyrune/Detail/State/NotificationPickerState.h"
#include "Veyrune/Theme/SectionLook.h"
#include "Veyrune/Theme/Stepper.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

struct PartRow
{
    CustomLead::Part part;
    const char* name;
    const char* label;
};

constexpr std::array<PartRow, 4> partRows { { { CustomLead::Part::weeks, "weeks", "Weeks" },
    { CustomLead::Part::days, "days", "Days" }, { CustomLead::Part::hours, "hours", "Hours" },
    { CustomLead::Part::minutes, "minutes", "Minutes" } } };

} // namespace

CustomTimingSheet::CustomTimingSheet(NotificationPickerState& picker, QWidget* parent)
    : QDialog(parent)
    , m_picker(picker)
    , m_explanation(SectionLook::captionLabel(QString(), this))
{
    setObjectName(QStringLiteral("customTiming"));
    setWindowTitle(QStringLiteral("Custom Timing"));
    setAccessibleName(QStringLiteral("Custom Timing"));
    setWindowModality(Qt::WindowModal);
    setMinimumWidth(340);
    setMaximumWidth(440);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(12);
    auto* heading = new QLabel(QStringLiteral("Custom Timing"), this);
    TextStyle::setSize(*heading, TextStyle::Size::Headline);
    layout->addWidget(heading, 0, Qt::AlignHCenter);
    layout->addWidget(SectionLook::secondaryLabel(QStringLiteral("Custom Notification Timing"), this));

    for (std::size_t i = 0; i < partRows.size(); ++i) {
        const PartRow& row = partRows[i];
        auto* line = new QHBoxLayout;
        // "Weeks: 2": the count stands in the stepper's label, its buttons beside it.
        m_labels[i] = new QLabel(this);
        m_labels[i]->setObjectName(QString::fromLatin1(row.name) + QStringLiteral("Label"));
        line->addWidget(m_labels[i]);
        line->addStretch(1);
        m_steppers[i] = new Stepper(QString::fromLatin1(row.name), QString::fromLatin1(row.name), this);
        m_steppers[i]->setAccessibleName(QString::fromLatin1(row.label));
        line->addWidget(m_steppers[i]);
        layout->addLayout(line);
        connect(m_steppers[i], &Stepper::stepped, this,
            [this, part = row.part](int by) { m_picker.step(part, by); });
    }

    m_explanation->setObjectName(QStringLiteral("customTimingExplanation"));
    m_explanation->setWordWrap(true);
    layout->addWidget(m_explanation);

    auto* buttons = new QHBoxLayout;
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("customTimingCancel"));
    auto* done = new QPushButton(QStringLiteral("Done"), this);
    done->setObjectName(QStringLiteral("customTimingDone"));
    done->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    buttons->addWidget(done);
    layout->addLayout(buttons);

    connect(cancel, &QPushButton::clicked, this, &CustomTimingSheet::reject);
    connect(done, &QPushButton::clicked, this, [this] {
        m_picker.finishSheet();
        accept();
    });
    connect(&m_picker, &NotificationPickerState::sheetChanged, this, &CustomTimingSheet::update);
    update();
}

void CustomTimingSheet::reject()
{
    m_picker.cancelSheet();
    QDialog::reject();
}

void CustomTimingSheet::update()
{
    const CustomLead& draft = m_picker.draft();
    for (std::size_t i = 0; i < partRows.size(); ++i) {
        const qint64 count = draft.count(partRows[i].part);
        m_labels[i]->setText(
            QString::fromLatin1(partRows[i].label) + QStringLiteral(": ") + QString::number(count));
        m_steppers[i]->setAccessibleDescription(m_labels[i]->text());
        m_steppers[i]->setLimits(count > 0, count < CustomLead::maxOf(partRows[i].part));
    }
    m_explanation->setText(m_picker.sheetExplanation());
}
