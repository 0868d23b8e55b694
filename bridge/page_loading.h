#pragma once

#include <QString>

#include <string_view>

class WebView;

// Streams the page into the view from memory, with the busy cursor shown for
// exactly the load.
void loadPage(WebView &view, std::string_view page);

// Writes the page with CR LF line ends, replacing any earlier copy. A copy that
// cannot be written whole (missing folder, full disk) is skipped and the earlier
// one kept: nothing in the program reads it.
void writePageCopy(const QString &path, std::string_view page);

// Where the program keeps its copy of the page.
QString defaultPageCopyPath();
