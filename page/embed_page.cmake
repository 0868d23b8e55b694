# cmake -DIN=map_page.html -DOUT=map_page_text.cpp -P embed_page.cmake
# Writes the page as one C++ string constant whose lines are separated by a lone
# carriage return, with no line end after the last line.
file(READ "${IN}" text)

if(text MATCHES "[^\n -~]")
  message(FATAL_ERROR "${IN}: the page must be printable 7-bit ASCII with LF line ends (no tabs, no CR)")
endif()

string(REGEX REPLACE "\n+$" "" text "${text}")
string(REPLACE "\\" "\\\\" text "${text}")
string(REPLACE "\"" "\\\"" text "${text}")
# Keep "?" pairs from being read as trigraphs by older compilers.
string(REPLACE "?" "\\?" text "${text}")
string(REPLACE "\n" "\\r\"\n    \"" text "${text}")

file(WRITE "${OUT}.tmp"
  "// Generated from map_page.html; edit that file instead.\n"
  "#include \"page/map_page.h\"\n\n"
  "namespace {\n"
  "constexpr char kText[] =\n    \"${text}\";\n"
  "}\n\n"
  "std::string_view mapPageText()\n{\n    return {kText, sizeof kText - 1};\n}\n")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.tmp")
