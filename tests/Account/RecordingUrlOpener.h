#pragma once

#include "Veyrune/Platform/Foundation/UrlOpener.h"

#include <QList>

// A browser that only remembers what it was asked to open.
class RecordingUrlOpener : public UrlOpener
{
public:
    explicit RecordingUrlOpener(QList<QUrl>* opened, bool opens = true)
        : m_opened(opened)
        , m_opens(opens)
    { }

    bool open(const QUrl& url) override
    {
        m_opened->append(url);
        return m_opens;
    }

private:
    QList<QUrl>* m_opened;
    bool m_opens;
};
