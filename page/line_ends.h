#pragma once

#include <QByteArray>

// The page as a file holds it: CR LF line ends in place of the lone CRs.
QByteArray withCrLf(const QByteArray &page);
