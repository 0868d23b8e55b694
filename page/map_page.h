#pragma once

#include <QByteArray>

#include <string_view>

// The map page: an HTML document, 7-bit ASCII, lines separated by a lone CR.
std::string_view mapPageText();

// The same page as bytes, without a copy: being ASCII, its characters are its bytes.
inline QByteArray mapPageBytes()
{
    const std::string_view text = mapPageText();
    return QByteArray::fromRawData(text.data(), qsizetype(text.size()));
}
