#pragma once

class QWebEngineView;
class QWidget;

// Gives the map area its place in the accessibility tree: one node named and
// described as the layout names the view, holding the page and, while it
// shows, the notice over the map. It reports the focus while the keyboard is
// in the map and nothing in the page has it, and only then; the page's own
// document never reports it. Call once the view and the notice exist.
void makeMapAccessible(QWebEngineView &view, QWidget &notice);
