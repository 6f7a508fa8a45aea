// SPDX-License-Identifier: GPL-3.0-or-later
// The controllers' reader, on SDL's virtual controllers: what a controller's stick and buttons
// read as, several controllers at once, and controllers plugged in and pulled out between two
// readings. Runs without a display: only SDL's controller part starts.
#include <gtest/gtest.h>

#include <memory>

#include "toolkit/qt/gamepad.h"

#ifdef QUARZELLE_SDL2
#include <SDL.h>

#include <csignal>
#endif

namespace {

#ifndef QUARZELLE_SDL2

TEST(GamepadSdl, ReadsVirtualControllers) { GTEST_SKIP() << "built without SDL2: no controller is read"; }

#else

// A virtual controller with every button and axis of SDL's controller, held open to set them.
class VirtualPad {
public:
    VirtualPad() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "manette virtuelle";
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        EXPECT_GE(index, 0) << SDL_GetError();
        id_ = SDL_JoystickGetDeviceInstanceID(index);
        joystick_ = SDL_JoystickOpen(index);
        EXPECT_NE(joystick_, nullptr) << SDL_GetError();
    }
    ~VirtualPad() { unplug(); }
    void set(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
    }
    void set(SDL_GameControllerAxis axis, Sint16 value) {
        SDL_JoystickSetVirtualAxis(joystick_, axis, value);
    }
    void unplug() {
        if (!joystick_) return;
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == id_) SDL_JoystickDetachVirtual(i);
        }
    }

private:
    SDL_JoystickID id_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

class GamepadSdl : public ::testing::Test {
protected:
    void SetUp() override {
        reader = tkqt::openPadReader();
        ASSERT_NE(reader, nullptr) << SDL_GetError();
    }
    std::unique_ptr<tkqt::PadReader> reader;
};

// The program's own ways of ending stay: SDL takes neither Ctrl+C nor a request to end (a kill)
// for itself.
TEST(GamepadSdlStart, LeavesTheSignalHandlersAlone) {
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        struct sigaction before {};
        struct sigaction after {};
        sigaction(signal, nullptr, &before);
        const std::unique_ptr<tkqt::PadReader> reader = tkqt::openPadReader();
        ASSERT_NE(reader, nullptr);
        sigaction(signal, nullptr, &after);
        EXPECT_EQ(after.sa_handler, before.sa_handler);
    }
}

TEST_F(GamepadSdl, NoControllerReadsAsNothingHeld) {
    EXPECT_EQ(reader->read(), tk::PadState{});
    EXPECT_EQ(reader->controllers(), 0);
}

TEST_F(GamepadSdl, ButtonsReadByWhereTheySit) {
    VirtualPad pad;
    reader->read();  // takes the new controller in
    ASSERT_EQ(reader->controllers(), 1);
    const std::pair<SDL_GameControllerButton, unsigned> buttons[] = {
        {SDL_CONTROLLER_BUTTON_A, tk::pad::A},
        {SDL_CONTROLLER_BUTTON_B, tk::pad::B},
        {SDL_CONTROLLER_BUTTON_X, tk::pad::X},
        {SDL_CONTROLLER_BUTTON_Y, tk::pad::Y},
        {SDL_CONTROLLER_BUTTON_BACK, tk::pad::Back},
        {SDL_CONTROLLER_BUTTON_START, tk::pad::Start},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, tk::pad::Left},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, tk::pad::Right},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, tk::pad::Up},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, tk::pad::Down},
    };
    for (const auto& [button, bit] : buttons) {
        SCOPED_TRACE(SDL_GameControllerGetStringForButton(button));
        pad.set(button, true);
        EXPECT_EQ(reader->read().buttons, bit);
        pad.set(button, false);
        EXPECT_EQ(reader->read().buttons, 0u);
    }
    pad.set(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true);  // no meaning here
    EXPECT_EQ(reader->read().buttons, 0u);
}

TEST_F(GamepadSdl, LeftStickReadsFromMinusOneToOne) {
    VirtualPad pad;
    reader->read();
    const struct {
        Sint16 x, y;
        double stickX, stickY;
    } cases[] = {
        {32767, 0, 1, 0}, {-32768, 0, -1, 0}, {16384, -16384, 0.5, -0.5}, {0, 32767, 0, 1}, {0, 0, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        pad.set(SDL_CONTROLLER_AXIS_LEFTX, c.x);
        pad.set(SDL_CONTROLLER_AXIS_LEFTY, c.y);
        pad.set(SDL_CONTROLLER_AXIS_RIGHTX, 32767);  // the right stick moves nothing
        const tk::PadState state = reader->read();
        EXPECT_NEAR(state.stickX, c.stickX, 1e-4);
        EXPECT_NEAR(state.stickY, c.stickY, 1e-4);
    }
}

// Pulled out while held: the next reading holds nothing, not what the controller last said.
TEST_F(GamepadSdl, ControllerPulledOutReadsAsNothingHeld) {
    VirtualPad pad;
    reader->read();
    pad.set(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    pad.set(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    ASSERT_EQ(reader->read().buttons, tk::pad::Right);
    pad.unplug();
    EXPECT_EQ(reader->read(), tk::PadState{});
    EXPECT_EQ(reader->controllers(), 0);
}

// Two controllers: the buttons held on either, the stick pushed furthest; one pulled out leaves
// the other read.
TEST_F(GamepadSdl, SeveralControllersReadAsOne) {
    VirtualPad first, second;
    reader->read();
    ASSERT_EQ(reader->controllers(), 2);
    first.set(SDL_CONTROLLER_BUTTON_A, true);
    first.set(SDL_CONTROLLER_AXIS_LEFTX, -20000);
    second.set(SDL_CONTROLLER_BUTTON_START, true);
    second.set(SDL_CONTROLLER_AXIS_LEFTX, 8000);
    tk::PadState state = reader->read();
    EXPECT_EQ(state.buttons, tk::pad::A | tk::pad::Start);
    EXPECT_NEAR(state.stickX, -20000 / 32767.0, 1e-6);
    first.unplug();
    state = reader->read();
    EXPECT_EQ(reader->controllers(), 1);
    EXPECT_EQ(state.buttons, tk::pad::Start);
    EXPECT_NEAR(state.stickX, 8000 / 32767.0, 1e-6);
}

#endif

}  // namespace
