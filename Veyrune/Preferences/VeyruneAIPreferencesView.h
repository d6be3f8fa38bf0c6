#pragma once

#include <QWidget>

// The "Veyrune AI" tab: what is to come, and nothing to set yet.
class VeyruneAIPreferencesView : public QWidget
{
    Q_OBJECT

public:
    explicit VeyruneAIPreferencesView(QWidget* parent = nullptr);
};
