// SPDX-License-Identifier: GPL-3.0-or-later
#include "gamepaddevices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cctype>
#include <initializer_list>

namespace tkqt {

namespace {

// The kernel's numbers for the keys, buttons, axes and properties looked at.
constexpr int kKeyCount = 0x300;
constexpr int kBtnLeft = 0x110;        // a mouse's first button
constexpr int kBtnJoystick = 0x120;    // joysticks' buttons, then gamepads' from 0x130
constexpr int kBtnToolPen = 0x140;     // drawing tablets' tools; the end of the joysticks' buttons
constexpr int kBtnToolFinger = 0x145;  // a touchpad's finger
constexpr int kBtnTouch = 0x14a;
constexpr int kBtnStylus = 0x14b;
constexpr int kBtnDpadUp = 0x220;        // a gamepad's cross, as buttons: up, down, left, right
constexpr int kBtnTriggerHappy = 0x2c0;  // the extra buttons of many-buttoned controllers (40)
constexpr int kAxisCount = 0x40;
constexpr int kAbsX = 0x00;
constexpr int kAbsRx = 0x03;        // the second stick, throttle, rudder, wheel, pedals, then hats
constexpr int kAbsPressure = 0x18;  // the end of the controllers' own axes
constexpr int kPropCount = 0x20;
constexpr int kPropAccelerometer = 0x06;

// A keyboard's typing and media keys (Esc, Enter, Left Ctrl, A, Space, Caps Lock, Num Lock,
// Insert, Mute, Calculator, Mail, Play/Pause, Brightness down): a keyboard has several, a
// controller none or one or two.
constexpr int kKeyboardKeys[] = {1, 28, 29, 30, 57, 58, 69, 110, 113, 140, 155, 164, 224};
constexpr int kKeyboardAtLeast = 4;

constexpr int kWordBits = static_cast<int>(sizeof(unsigned long) * 8);  // the kernel's long
constexpr qint64 kMostBytes = 4096;  // a capability file is one page at most

int countSet(const std::vector<bool>& bits, int from, int to) {
    return static_cast<int>(std::count(bits.begin() + from, bits.begin() + to, true));
}

bool anySet(const std::vector<bool>& bits, std::initializer_list<int> which) {
    return std::any_of(which.begin(), which.end(), [&](int bit) { return bits[bit]; });
}

int joystickButtons(const std::vector<bool>& keys) {
    // a mouse with more than sixteen buttons runs on into the joysticks' range
    if (keys[kBtnJoystick - 1]) return 0;
    return countSet(keys, kBtnJoystick, kBtnToolPen) + countSet(keys, kBtnDpadUp, kBtnDpadUp + 4) +
           countSet(keys, kBtnTriggerHappy, kBtnTriggerHappy + 40);
}

bool isKeyboard(const std::vector<bool>& keys) {
    const auto held =
        std::count_if(std::begin(kKeyboardKeys), std::end(kKeyboardKeys), [&](int key) { return keys[key]; });
    return held >= kKeyboardAtLeast;
}

// The file's bitmap; nothing when it cannot be read or is no bitmap.
std::optional<std::vector<bool>> readBitmap(const QString& path, int bits) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return parseInputBitmap(QString::fromLatin1(file.read(kMostBytes)), bits);
}

bool deviceIsController(const QString& device) {
    const auto keys = readBitmap(device + QStringLiteral("/capabilities/key"), kKeyCount);
    const auto axes = readBitmap(device + QStringLiteral("/capabilities/abs"), kAxisCount);
    if (!keys || !axes) return false;
    // older kernels have no properties: a device of no particular kind
    const QString propertiesPath = device + QStringLiteral("/properties");
    std::optional<std::vector<bool>> properties = std::vector<bool>(kPropCount);
    if (QFileInfo::exists(propertiesPath)) properties = readBitmap(propertiesPath, kPropCount);
    if (!properties) return false;
    return isControllerDevice({*keys, *axes, *properties});
}

bool isHexWord(const QString& word) {
    return !word.isEmpty() && word.size() <= kWordBits / 4 &&
           std::all_of(word.begin(), word.end(),
                       [](QChar c) { return c.unicode() < 128 && std::isxdigit(c.unicode()); });
}

bool hasEventNodes(const QString& devInput) {
    return !QDir(devInput).entryList({QStringLiteral("event*")}, QDir::System | QDir::AllEntries).isEmpty();
}

}  // namespace

std::optional<std::vector<bool>> parseInputBitmap(const QString& text, int bits) {
    const QStringList words = text.trimmed().split(QLatin1Char(' '));
    std::vector<bool> bitmap(static_cast<size_t>(bits));
    for (int i = 0; i < words.size(); ++i) {
        const QString& word = words[words.size() - 1 - i];  // the least significant last
        if (!isHexWord(word)) return std::nullopt;
        const qulonglong value = word.toULongLong(nullptr, 16);
        for (int bit = 0; bit < kWordBits; ++bit) {
            const int at = i * kWordBits + bit;
            if (at < bits && (value >> bit & 1u)) bitmap[static_cast<size_t>(at)] = true;
        }
    }
    return bitmap;
}

bool isControllerDevice(const InputCapabilities& caps) {
    const auto& keys = caps.keys;
    const auto& axes = caps.axes;
    if (keys.size() < kKeyCount || axes.size() < kAxisCount || caps.properties.size() < kPropCount)
        return false;
    if (caps.properties[kPropAccelerometer]) return false;
    // touchpads, touch screens and drawing tablets, which may report joystick-like buttons
    if (anySet(keys, {kBtnTouch, kBtnToolFinger, kBtnToolPen, kBtnStylus})) return false;
    if (keys[kBtnLeft] && axes[kAbsX]) return false;  // a mouse that tells where it is, not how it moved
    if (isKeyboard(keys)) return false;
    return joystickButtons(keys) + countSet(axes, kAbsRx, kAbsPressure) > 0;
}

bool controllerPresent(const QString& sysInput, const QString& devInput) {
    const QDir byId(devInput + QStringLiteral("/by-id"));
    if (!byId.entryList({QStringLiteral("*-event-joystick")}, QDir::System | QDir::AllEntries).isEmpty())
        return true;
    const QFileInfo classDir(sysInput);
    if (!classDir.isDir()) return hasEventNodes(devInput);
    const QStringList devices =
        QDir(sysInput).entryList({QStringLiteral("event*")}, QDir::AllEntries | QDir::System);
    return std::any_of(devices.begin(), devices.end(), [&](const QString& name) {
        return deviceIsController(sysInput + QLatin1Char('/') + name + QStringLiteral("/device"));
    });
}

}  // namespace tkqt
