#include "HttpResponse.h"

QByteArray HttpResponse::header(const QByteArray& name) const
{
    return findHeader(headers, name);
}
