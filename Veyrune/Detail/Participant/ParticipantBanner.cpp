#include "ParticipantBanner.h"

#include <QLabel>
#include <QVBoxLayout>

ParticipantBanner::ParticipantBanner(const SectionInfo& info, const QString& text, QWidget* parent)
    : DetailSection(info, parent)
{
    setObjectName(QStringLiteral("participantBanner"));
    auto* line = new QLabel(text, this);
    line->setObjectName(QStringLiteral("participantBannerText"));
    line->setTextFormat(Qt::PlainText);
    line->setWordWrap(true);
    line->setForegroundRole(QPalette::PlaceholderText);
    bodyLayout()->addWidget(line);
    setAccessibleName(info.title);
    setAccessibleDescription(text);
}
