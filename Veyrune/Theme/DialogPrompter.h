#pragma once

#include "Prompter.h"

#include <QList>

class QAbstractButton;
class QColorDialog;
class QMessageBox;

// Asks with the desktop's own dialogs, window-modal over the asking screen.
class DialogPrompter : public Prompter
{
public:
    QCoro::Task<int> choose(QWidget* parent, Question question) override;
    QCoro::Task<std::optional<QString>> pickFile(QWidget* parent, FileRequest request) override;
    QCoro::Task<std::optional<QColor>> pickColor(QWidget* parent, QColor initial, QString title) override;

    // The message box `choose` opens, not yet shown; `pressable` gets its
    // buttons in the question's order.
    static QMessageBox* questionBox(
        QWidget* parent, const Question& question, QList<QAbstractButton*>* pressable = nullptr);
    // The colour sheet `pickColor` opens, not yet shown.
    static QColorDialog* colorSheet(QWidget* parent, const QColor& initial, const QString& title);
};
