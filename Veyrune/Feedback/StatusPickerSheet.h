#pragma once

#include <QDialog>

// "Change Status": the six statuses with their icons, the current one
// marked with a check. Choosing one announces it; the caller closes the sheet.
class StatusPickerSheet : public QDialog
{
    Q_OBJECT

public:
    StatusPickerSheet(const QString& currentStatus, QWidget* parent = nullptr);

Q_SIGNALS:
    void statusSelected(const QString& status);
};
