#include "StatusPickerSheet.h"

#include "Veyrune/Feedback/State/FeatureRequestStatus.h"
#include "Veyrune/Theme/State/ColorNames.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/Symbols.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int SymbolFrame = 24;
constexpr int SymbolSide = 16;

QLabel* symbolLabel(const QString& symbol, const QColor& color, int width, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setFixedWidth(width);
    label->setAlignment(Qt::AlignCenter);
    label->setPixmap(
        Symbols::pixmap(symbol, QSize(SymbolSide, SymbolSide), color, parent->devicePixelRatioF()));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

// One row of the list: the status's symbol in its colour, its name, and a
// check mark at the far end when it is the request's status now.
QPushButton* statusRow(const FeatureRequestStatus::Entry& entry, bool current, QWidget* parent)
{
    auto* row = new QPushButton(parent);
    row->setObjectName(QStringLiteral("status:") + entry.word);
    row->setAccessibleName(entry.label);
    if (current)
        row->setAccessibleDescription(QStringLiteral("Current status"));
    row->setFlat(true);
    row->setAutoDefault(false);
    const QPalette& palette = row->palette();
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(6, 6, 10, 6);
    line->setSpacing(6);
    line->addWidget(symbolLabel(entry.symbol,
        ReadableColor::mark(ColorNames::colorFromName(entry.colorName), palette), SymbolFrame, row));
    auto* name = new QLabel(entry.label, row);
    name->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->addWidget(name, 1);
    QLabel* check = symbolLabel(QStringLiteral("checkmark"),
        ReadableColor::mark(ColorNames::colorFromName(QStringLiteral("blue")), palette), SymbolSide, row);
    check->setObjectName(QStringLiteral("currentMark"));
    check->setVisible(current);
    line->addWidget(check);
    row->setMinimumHeight(line->sizeHint().height());
    return row;
}

} // namespace

StatusPickerSheet::StatusPickerSheet(const QString& currentStatus, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("statusPicker"));
    setWindowTitle(QStringLiteral("Change Status"));
    setAccessibleName(windowTitle());
    setFixedSize(400, 400);
    auto* column = new QVBoxLayout(this);
    column->setSpacing(2);
    for (const FeatureRequestStatus::Entry& entry : FeatureRequestStatus::all()) {
        QPushButton* choice = statusRow(entry, entry.word == currentStatus, this);
        connect(
            choice, &QPushButton::clicked, this, [this, word = entry.word] { Q_EMIT statusSelected(word); });
        column->addWidget(choice);
    }
    column->addStretch();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
}
