#pragma once

#include <string_view>

// The map page: an HTML document, 7-bit ASCII, lines separated by a lone CR.
std::string_view mapPageText();
