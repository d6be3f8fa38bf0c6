#pragma once

#include <QHBoxLayout>

class QDialog;

// The top line of the notes' sheets: a plain-text headline and the round
// close button that accepts the dialog.
QHBoxLayout* sheetHeader(QDialog& sheet, const QString& title, const QString& closeName);
