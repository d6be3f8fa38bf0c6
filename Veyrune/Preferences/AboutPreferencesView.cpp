#include "AboutPreferencesView.h"

#include "PreferencesForm.h"

#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QString known(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("Unknown") : text;
}

} // namespace

AboutPreferencesView::AboutPreferencesView(const QString& version, const QString& build, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("aboutPreferences"));
    QVBoxLayout* page = PreferencesForm::page(*this, QStringLiteral("About"));
    auto* rows = new QFormLayout;
    auto* versionText = new QLabel(known(version), this);
    versionText->setObjectName(QStringLiteral("aboutVersion"));
    auto* buildText = new QLabel(known(build), this);
    buildText->setObjectName(QStringLiteral("aboutBuild"));
    for (QLabel* value : { versionText, buildText })
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    rows->addRow(QStringLiteral("Version"), versionText);
    rows->addRow(QStringLiteral("Build"), buildText);
    PreferencesForm::section(*page, QStringLiteral("App Information"))->addLayout(rows);
    PreferencesForm::section(*page)->addWidget(PreferencesForm::note(
        QStringLiteral("Profile settings are stored securely and synchronized across your devices."), this));
}

AboutPreferencesView::AboutPreferencesView(QWidget* parent)
    : AboutPreferencesView(QStringLiteral(VEYRUNE_VERSION), QStringLiteral(VEYRUNE_BUILD_NUMBER), parent)
{ }
