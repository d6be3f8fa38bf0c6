#include "StatusPickerSheet.h"

#include "Veyrune/Feedback/State/FeatureRequestStatus.h"
#include "Veyrune/Theme/State/ColorNames.h"
#include "Veyrune/Theme/Symbols.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

StatusPickerSheet::StatusPickerSheet(const QString& currentStatus, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("statusPicker"));
    setWindowTitle(QStringLiteral("Change Status"));
    setAccessibleName(windowTitle());
    resize(400, 400);
    auto* column = new QVBoxLayout(this);
    column->setSpacing(4);
    for (const FeatureRequestStatus::Entry& entry : FeatureRequestStatus::all()) {
        auto* choice = new QPushButton(entry.label, this);
        choice->setObjectName(QStringLiteral("status:") + entry.word);
        choice->setIcon(Symbols::tinted(entry.symbol, ColorNames::colorFromName(entry.colorName)));
        choice->setFlat(true);
        choice->setAutoDefault(false);
        choice->setCheckable(true);
        choice->setChecked(entry.word == currentStatus);
        connect(
            choice, &QPushButton::clicked, this, [this, word = entry.word] { Q_EMIT statusSelected(word); });
        column->addWidget(choice);
    }
    column->addStretch();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
}
