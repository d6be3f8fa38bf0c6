#pragma once

#include <QScrollArea>

// The first ten built-in example sentences under the entry field, each with
// its category; choosing one hands its text over as it stands.
class ExamplesPanel : public QScrollArea
{
    Q_OBJECT

public:
    static constexpr int ShownExamples = 10;

    explicit ExamplesPanel(QWidget* parent = nullptr);

Q_SIGNALS:
    void exampleSelected(const QString& text);
};
