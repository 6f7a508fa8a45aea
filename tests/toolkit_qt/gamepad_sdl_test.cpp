// SPDX-License-Identifier: GPL-3.0-or-later
// The controllers' reader, on SDL's virtual controllers: what a controller's stick and buttons
// read as, several controllers at once, and controllers plugged in and pulled out between two
// readings; and without SDL's library at run time, no controller and no word about it. Runs
// without a display: only SDL's controller part starts. Nothing here links SDL: the virtual
// controllers are made through the library the reader loaded.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <future>
#include <memory>
#include <string>

#include "toolkit/qt/gamepad.h"

#ifdef QUARZELLE_SDL2
#include <SDL.h>
#include <dlfcn.h>

#include <pthread.h>

#include <csignal>
#include <thread>
#endif

namespace {

// Without SDL's library (or with something else under its name) the reader is not made, and
// nothing is said: the game goes on without controllers.
TEST(GamepadSdlMissing, NoLibraryMeansNoControllerAndNoMessage) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile damaged(dir.filePath(QStringLiteral("libSDL2-2.0.so.0")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(
        "\x7f"
        "ELF pas une bibliothèque");
    damaged.close();
    const std::string damagedPath = damaged.fileName().toStdString();
    const struct {
        const char* what;
        const char* library;
    } cases[] = {
        {"no such library", "libSDL2-absent.so.0"},
        {"a library without SDL's functions", "libc.so.6"},
        {"a damaged library", damagedPath.c_str()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        const std::unique_ptr<tkqt::PadReader> reader = tkqt::openPadReader(c.library);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(reader, nullptr);
    }
}

#ifndef QUARZELLE_SDL2

TEST(GamepadSdl, ReadsVirtualControllers) { GTEST_SKIP() << "built without SDL2: no controller is read"; }

#else

// The SDL functions the tests call besides the reader's, taken from the library the reader
// loaded: none when it is not loaded.
struct TestCalls {
// clang-format off
#define TEST_SDL_CALLS(X)               \
    X(GetError)                         \
    X(NumJoysticks)                     \
    X(JoystickGetDeviceInstanceID)      \
    X(JoystickAttachVirtualEx)          \
    X(JoystickDetachVirtual)            \
    X(JoystickOpen)                     \
    X(JoystickClose)                    \
    X(JoystickSetVirtualButton)         \
    X(JoystickSetVirtualAxis)           \
    X(GameControllerGetStringForButton)
// clang-format on
#define TEST_SDL_MEMBER(name) decltype(&::SDL_##name) name = nullptr;
    TEST_SDL_CALLS(TEST_SDL_MEMBER)
#undef TEST_SDL_MEMBER

    // The library already loaded by the reader, never loaded here.
    static const TestCalls* fromLoadedLibrary() {
        void* library = dlopen(tkqt::kSdlLibrary, RTLD_NOW | RTLD_NOLOAD);
        if (!library) return nullptr;
        static TestCalls calls;
#define TEST_SDL_TAKE(name) calls.name = reinterpret_cast<decltype(calls.name)>(dlsym(library, "SDL_" #name));
        TEST_SDL_CALLS(TEST_SDL_TAKE)
#undef TEST_SDL_TAKE
        dlclose(library);  // the reader's hold stays
        return &calls;
    }
};

const TestCalls* sdl = nullptr;

QByteArray readProc(const char* path) {
    QFile file(QString::fromLatin1(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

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
        const int index = sdl->JoystickAttachVirtualEx(&desc);
        EXPECT_GE(index, 0) << sdl->GetError();
        id_ = sdl->JoystickGetDeviceInstanceID(index);
        joystick_ = sdl->JoystickOpen(index);
        EXPECT_NE(joystick_, nullptr) << sdl->GetError();
    }
    ~VirtualPad() { unplug(); }
    void set(SDL_GameControllerButton button, bool down) {
        sdl->JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
    }
    void set(SDL_GameControllerAxis axis, Sint16 value) {
        sdl->JoystickSetVirtualAxis(joystick_, axis, value);
    }
    void unplug() {
        if (!joystick_) return;
        sdl->JoystickClose(joystick_);
        joystick_ = nullptr;
        for (int i = 0; i < sdl->NumJoysticks(); ++i) {
            if (sdl->JoystickGetDeviceInstanceID(i) == id_) sdl->JoystickDetachVirtual(i);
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
        ASSERT_NE(reader, nullptr);
        sdl = TestCalls::fromLoadedLibrary();
        ASSERT_NE(sdl, nullptr) << "the reader did not load " << tkqt::kSdlLibrary;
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
        SCOPED_TRACE(sdl->GameControllerGetStringForButton(button));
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

// What of SDL is in the program's memory, and how many threads the program runs.
std::string sdlMapped() {
    std::string mapped;
    for (const QByteArray& line : readProc("/proc/self/maps").split('\n')) {
        if (line.contains("libSDL2")) mapped += line.toStdString() + "\n";
    }
    return mapped;
}

int threads() {
    return static_cast<int>(
        QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

// The reader gone, SDL's library has left the program's memory and SDL's threads have ended; a
// reader opened again reads controllers as the first did, three times over.
TEST(GamepadSdlUnload, ReaderGoneLeavesNothingOfSdl) {
    const int threadsBefore = threads();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        std::unique_ptr<tkqt::PadReader> reader = tkqt::openPadReader();
        ASSERT_NE(reader, nullptr);
        sdl = TestCalls::fromLoadedLibrary();
        ASSERT_NE(sdl, nullptr);
        {
            VirtualPad pad;
            pad.set(SDL_CONTROLLER_BUTTON_A, true);
            reader->read();
            EXPECT_EQ(reader->read().buttons, tk::pad::A);
        }
        EXPECT_EQ(reader->read(), tk::PadState{});
        reader.reset();
        sdl = nullptr;
        EXPECT_EQ(sdlMapped(), "");
        EXPECT_EQ(threads(), threadsBefore);
    }
}

// A thread of SDL's still running as the reader goes (a device of some make might leave one):
// the library stays, rather than leave the thread's code under it.
TEST(GamepadSdlUnload, LibraryKeptUnderAThreadOfSdls) {
    std::unique_ptr<tkqt::PadReader> reader = tkqt::openPadReader();
    ASSERT_NE(reader, nullptr);
    std::promise<void> named, done;
    std::thread thread([&] {
        pthread_setname_np(pthread_self(), "SDL_lingering");
        named.set_value();
        done.get_future().wait();
    });
    named.get_future().wait();
    reader.reset();
    EXPECT_NE(sdlMapped(), "");
    done.set_value();
    thread.join();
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
