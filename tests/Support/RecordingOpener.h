#pragma once

#include "Veyrune/Platform/Foundation/UrlOpener.h"

#include <QList>
#include <QUrl>

// A browser that opens nothing and keeps what it was asked to open.
class RecordingOpener final : public UrlOpener
{
public:
    explicit RecordingOpener(QList<QUrl>& opened)
        : m_opened(opened)
    { }

    bool open(const QUrl& url) override
    {
        m_opened.append(url);
        return true;
    }

private:
    QList<QUrl>& m_opened;
};
