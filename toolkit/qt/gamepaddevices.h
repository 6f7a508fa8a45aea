// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether the system has a game controller or a joystick plugged in, told from the kernel's own
// description of its input devices: which keys, buttons and axes each one reports. Nothing is
// opened and no library loaded: the controllers' reader (and its library) is started only when
// this finds one.
#include <QString>
#include <optional>
#include <vector>

namespace tkqt {

// A capability bitmap as the kernel writes it: hexadecimal words of a native long, the most
// significant first, separated by spaces. `bits` is how many bits the caller looks at (those
// past it are left out); nothing when the text is not such a bitmap.
std::optional<std::vector<bool>> parseInputBitmap(const QString& text, int bits);

// What an input device reports.
struct InputCapabilities {
    std::vector<bool> keys;        // keys and buttons
    std::vector<bool> axes;        // absolute axes
    std::vector<bool> properties;  // the device's kind, as far as the kernel knows it
};

// Whether a device reporting `caps` is a game controller or a joystick: it has buttons in the
// joysticks' and gamepads' ranges or their own axes, and it is not a touchpad, a touch screen, a
// drawing tablet, a mouse with many buttons, an accelerometer or a keyboard.
bool isControllerDevice(const InputCapabilities& caps);

// Whether an input device under `sysInput` (the kernel's class of input devices, eventN/device/
// capabilities) is a controller, or the system's device manager named one as a joystick under
// `devInput` (by-id/*-event-joystick). A device whose description cannot be read or makes no
// sense is no controller. Where the kernel's description is not there at all but device nodes
// are (a sandbox), it cannot be told: then it answers yes, so that the controllers are read as
// they would be without this test.
bool controllerPresent(const QString& sysInput = QStringLiteral("/sys/class/input"),
                       const QString& devInput = QStringLiteral("/dev/input"));

}  // namespace tkqt
