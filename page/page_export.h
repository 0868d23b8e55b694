#pragma once

#include <QByteArray>
#include <QString>

// The page as a file of its own that shows the map statement builds, opened in
// any browser: the page as given, plus one script that runs statement once the
// page's own load handler has built its first map. ASCII with CR LF line ends.
// statement is one composeDoWeb made: characters beyond ASCII and '<' may
// stand only inside its string literals.
QByteArray exportedPage(const QByteArray &page, const QString &statement);
