#pragma once

class PanelBar;

// Shows bar to screen readers as a status bar: each panel as its text, the
// link panel as a link whose press follows it, then the bar's own widgets.
void makePanelBarAccessible(PanelBar &bar);
