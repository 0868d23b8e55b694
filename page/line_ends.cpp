#include "page/line_ends.h"

QByteArray withCrLf(const QByteArray &page)
{
    return QByteArray(page).replace('\r', "\r\n");
}
