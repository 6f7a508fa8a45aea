// SPDX-License-Identifier: GPL-3.0-or-later
// Telling a game controller or a joystick from the other input devices by what the kernel says
// each one reports, on small trees laid out as the kernel's: the bitmaps are those real devices
// report (a laptop's keyboard, touchpad and mouse, a gamepad, a flight stick, a gamepad's motion
// sensors, a drawing tablet, a mouse with many buttons), a keyboard that declares keys in the
// controllers' range, and descriptions that cannot be read or make no sense.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <string>

#include "toolkit/qt/gamepaddevices.h"

namespace {

// One device's description: its keys, its absolute axes, and its properties (none: no file).
struct Device {
    const char* what;
    QByteArray keys;
    QByteArray axes;
    const char* properties;
    bool controller;
};

// The bitmaps are in the kernel's words of 64 bits.
const Device kDevices[] = {
    {"a keyboard", "402000000 3803078f800d001 feffffdfffefffff fffffffffffffffe", "0", "0", false},
    {"a mouse", "70000 0 0 0 0", "0", "0", false},
    {"a touchpad", "6420 30000 0 0 0 0", "660800011000003", "5", false},
    {"a gamepad", "7cdb000000000000 0 0 0 0", "3003f", "0", true},
    {"a gamepad on an old kernel", "7cdb000000000000 0 0 0 0", "3003f", nullptr, true},
    {"a flight stick", "fff00000000 0 0 0 0", "30063", "0", true},
    {"a gamepad's cross as buttons", "f00000000 0 0 0 0 0 0 0 0", "0", "0", true},
    {"pedals (axes only)", "0", "600", "0", true},
    {"a gamepad's motion sensors", "0", "3f", "40", false},
    {"a drawing tablet with buttons", "1c03 ffc00000000 0 0 0 0", "1000003", "1", false},
    {"a mouse with twenty buttons", "fffff0000 0 0 0 0", "0", "0", false},
    {"a mouse that tells where it is", "1000070000 0 0 0 0", "3", "0", false},
    {"a keyboard declaring extra buttons",
     "ff 0 0 0 0 0 0 0 402000000 3803078f800d001 feffffdfffefffff fffffffffffffffe", "0", "0", false},
    {"a gamepad's bitmap damaged", "7cdb00000000000g 0 0 0 0", "3003f", "0", false},
    {"a gamepad with a word too long", "7cdb0000000000000 0 0 0 0", "3003f", "0", false},
    {"a gamepad's axes in another notation", "7cdb000000000000 0 0 0 0", "0x3003f", "0", false},
    {"a gamepad's bitmap empty", "", "3003f", "0", false},
    {"a gamepad's bitmap doubly spaced", "7cdb000000000000  0 0 0 0", "3003f", "0", false},
    {"a gamepad's bitmap in another script", "７cdb000000000000 0 0 0 0", "3003f", "0", false},
    {"a gamepad with damaged properties", "7cdb000000000000 0 0 0 0", "3003f", "zz", false},
    {"a gamepad's bitmap of a hundred thousand words", QByteArray("f ").repeated(100000) + "0", "3003f", "0",
     false},
};

// A tree laid out as the kernel's input class (sys) and the device manager's nodes (dev).
class InputTree {
public:
    InputTree() : sys(root.filePath("sys")), dev(root.filePath("dev")) {
        QDir().mkpath(sys);
        QDir().mkpath(dev);
    }
    // Adds eventN, described as `device` says, and its node.
    void add(const Device& device) {
        const QString name = QStringLiteral("event%1").arg(count_++);
        const QString dir = sys + "/" + name + "/device";
        QDir().mkpath(dir + "/capabilities");
        write(dir + "/capabilities/key", device.keys);
        write(dir + "/capabilities/abs", device.axes);
        if (device.properties) write(dir + "/properties", device.properties);
        write(dev + "/" + name, "");
    }
    bool present() const { return tkqt::controllerPresent(sys, dev); }

    static void write(const QString& path, const QByteArray& text) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(text.isEmpty() ? text : text + "\n");
    }

    QTemporaryDir root;
    QString sys, dev;

private:
    int count_ = 0;
};

class GamepadDevices : public ::testing::Test {
protected:
    void SetUp() override {
        if (sizeof(unsigned long) != 8) GTEST_SKIP() << "the fixtures are written in words of 64 bits";
    }
};

TEST_F(GamepadDevices, EachDeviceAlone) {
    for (const Device& device : kDevices) {
        SCOPED_TRACE(device.what);
        InputTree tree;
        tree.add(device);
        EXPECT_EQ(tree.present(), device.controller);
    }
}

// A laptop's own devices, a gamepad's motion sensors and damaged descriptions together are no
// controller; a gamepad plugged in among them is one.
TEST_F(GamepadDevices, AmongOtherDevices) {
    InputTree tree;
    for (const Device& device : kDevices) {
        if (!device.controller) tree.add(device);
    }
    EXPECT_FALSE(tree.present());
    tree.add(kDevices[3]);
    EXPECT_TRUE(tree.present());
}

// A description that cannot be read (a device gone while it is looked at, a file that is no file
// or that this user may not read) is no controller, and does not hide the controller after it.
TEST_F(GamepadDevices, UnreadableDescriptions) {
    InputTree tree;
    QFile::link(tree.sys + "/../gone", tree.sys + "/event10");  // the device left as it was looked at
    QDir().mkpath(tree.sys + "/event11/device/capabilities/key");
    InputTree::write(tree.sys + "/event11/device/capabilities/abs", "3003f");
    QDir().mkpath(tree.sys + "/event12/device");  // no capabilities at all
    if (geteuid() != 0) {  // a gamepad's description this user may not read (root reads all)
        QDir().mkpath(tree.sys + "/event13/device/capabilities");
        InputTree::write(tree.sys + "/event13/device/capabilities/key", "7cdb000000000000 0 0 0 0");
        InputTree::write(tree.sys + "/event13/device/capabilities/abs", "3003f");
        ASSERT_TRUE(QFile::setPermissions(tree.sys + "/event13/device/capabilities/key", {}));
    }
    EXPECT_FALSE(tree.present());
    tree.add({"the gamepad", "7cdb000000000000 0 0 0 0", "3003f", "0", true});
    EXPECT_TRUE(tree.present());
}

// Where the device manager named a joystick, that is enough; where the kernel's description is
// missing altogether, a device node may be a controller: it cannot be told, so it is taken as one.
TEST_F(GamepadDevices, WithoutTheKernelsDescription) {
    InputTree named;
    QDir().mkpath(named.dev + "/by-id");
    QFile::link("../event7", named.dev + "/by-id/usb-Manette_USB-event-kbd");
    EXPECT_FALSE(named.present());
    QFile::link("../event7", named.dev + "/by-id/usb-Manette_USB-event-joystick");
    EXPECT_TRUE(named.present());

    InputTree sandbox;
    QDir(sandbox.sys).removeRecursively();
    EXPECT_FALSE(sandbox.present());
    InputTree::write(sandbox.dev + "/event0", "");
    EXPECT_TRUE(sandbox.present());
    EXPECT_FALSE(tkqt::controllerPresent(sandbox.sys, sandbox.root.filePath("nowhere")));
}

TEST_F(GamepadDevices, BitmapWordsReadFromTheLeastSignificant) {
    const auto bits = tkqt::parseInputBitmap("8000000000000001 3003f\n", 192);
    ASSERT_TRUE(bits);
    std::string set;
    for (size_t i = 0; i < bits->size(); ++i) {
        if ((*bits)[i]) set += std::to_string(i) + " ";
    }
    EXPECT_EQ(set, "0 1 2 3 4 5 16 17 64 127 ");
    // bits past those looked at are left out, not written past the end
    const auto few = tkqt::parseInputBitmap("ffffffffffffffff ffffffffffffffff", 10);
    ASSERT_TRUE(few);
    EXPECT_EQ(*few, std::vector<bool>(10, true));
}

}  // namespace
