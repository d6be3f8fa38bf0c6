#include "UpdatePreferencesView.h"

#include "PreferencesForm.h"

#include <QLabel>
#include <QVBoxLayout>

UpdatePreferencesView::UpdatePreferencesView(const QString& version, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("updatePreferences"));
    QVBoxLayout* page = PreferencesForm::page(*this, QStringLiteral("Updates"));
    QVBoxLayout* settings = PreferencesForm::section(*page, QStringLiteral("Update Settings"));
    auto* installed = new QLabel(QStringLiteral("Veyrune %1 is installed.").arg(version), this);
    installed->setObjectName(QStringLiteral("installedVersion"));
    installed->setTextFormat(Qt::PlainText);
    auto* how
        = new QLabel(QStringLiteral("Veyrune is updated by your system's package manager, together with your "
                                    "other software: use your software center or your distribution's update "
                                    "tool to get new versions."),
            this);
    how->setObjectName(QStringLiteral("updatesFromPackageManager"));
    how->setWordWrap(true);
    settings->addWidget(installed);
    settings->addWidget(how);
}

UpdatePreferencesView::UpdatePreferencesView(QWidget* parent)
    : UpdatePreferencesView(QStringLiteral(VEYRUNE_VERSION), parent)
{ }
