#pragma once

#include <QByteArray>
#include <QString>

#include <string_view>

// The page as a file holds it: CR LF line ends in place of the lone CRs.
QByteArray withCrLf(std::string_view page);

// The page as a file of its own that shows the map statement builds, opened in
// any browser: the page as given, plus one script that runs statement once the
// page's own load handler has built its first map. ASCII with CR LF line ends.
// statement is one composeDoWeb made: characters beyond ASCII and '<' may
// stand only inside its string literals.
QByteArray exportedPage(std::string_view page, const QString &statement);
