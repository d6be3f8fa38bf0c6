#pragma once

#include "HttpRequest.h"

// The server's answer, whatever its status.
struct HttpResponse
{
    int status = 0;
    QByteArray body;
    HttpHeaders headers;

    bool isSuccess() const { return status >= 200 && status < 300; }
    QByteArray header(const QByteArray& name) const;
};
