#pragma once

// Whether window wnd of a video area (an absolute window index, or one of the page shown) opens a channel
// whose stream is left open with the main stream rather than the assist stream: the settings
// "ExchangeExtraStreamNum", "AutoStreamType" and "AutoSwitch" against the split of perPage windows, the
// page shown, the selected window and whether one window fills the area (splitView false).
bool WindowWantsMainStream(int wnd, int perPage, int currentPage, int selectedWnd, bool splitView);
