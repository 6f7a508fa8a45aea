// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What only a Wayland compositor needs of the program's windows.

namespace tkqt::wayland {

// From now on no window that has a largest size (a fixed size, or a box as tall as its text) is
// ever maximised. Qt's own title bar offers every window a maximise button; asked through it,
// the compositor makes the window the screen's size, which such a window cannot take, and the
// compositor then ends the program ("does not match the configured maximized state"). The request is taken back before the
// compositor acts on it, and the window stays as it is. Does nothing elsewhere than on Wayland.
void keepFixedWindowsUnmaximised();

}  // namespace tkqt::wayland
