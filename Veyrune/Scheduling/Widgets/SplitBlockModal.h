#pragma once

#include <QDialog>

class QPushButton;

// "Split into Time Blocks": names the item and offers two to five blocks.
// Choosing a count is the confirmation; the sheet then closes with that
// count as its result, and Cancel closes it with none (Rejected). It writes
// nothing: the view that opened it runs the split. Escape and the window's
// close button do nothing, so a count is never lost to a stray key.
class SplitBlockModal : public QDialog
{
    Q_OBJECT

public:
    static constexpr int fewestBlocks = 2;
    static constexpr int mostBlocks = 5;

    explicit SplitBlockModal(const QString& entityTitle, QWidget* parent = nullptr);

    QPushButton* optionButton(int count) const;

Q_SIGNALS:
    void splitChosen(int count);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QPushButton* makeOption(int count);

    bool m_closing = false;
};
