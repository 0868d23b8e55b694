#include "page/page_export.h"

#include "page/line_ends.h"
#include "page/unicode_escape.h"

namespace {

// Inside a string literal \uXXXX reads back as the very character, so the file
// stays ASCII and no "</script" in a value can end the script element early.
QByteArray scriptSafe(const QString &statement)
{
    QString out;
    for (const QChar c : statement) {
        if (c.unicode() >= 0x7f || c == u'<')
            out += unicodeEscape(c);
        else
            out += c;
    }
    return out.toLatin1();
}

} // namespace

QByteArray exportedPage(const QByteArray &page, const QString &statement)
{
    // A load listener added after the body's onload attribute runs after it:
    // the page's initialize() builds its map first, then the saved one replaces it.
    const QByteArray script = "  <script type=\"text/javascript\">\r"
                              "    window.addEventListener(\"load\", function () {\r"
                              "      "
        + scriptSafe(statement)
        + ";\r"
          "    });\r"
          "  </script>\r";
    QByteArray text = page;
    const qsizetype body = text.lastIndexOf("</body>");
    text.insert(body < 0 ? text.size() : body, script);
    return withCrLf(text);
}
