#pragma once

class QMenu;
class QWebEngineView;

// The map area's context menu: the engine's own text actions when text in the
// page is selected, then the view's own actions as the layout lists them.
// Closing the menu deletes it.
QMenu *createMapMenu(QWebEngineView &view, bool textSelected);
