// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Game controllers for the program's forms. A reader takes the controllers' state (through SDL
// where the build has it); the Gamepad reads it from the event loop and hands the changes to the
// forms (tk::PadInput). The reader, and SDL with it, is opened only once the system has a
// controller (gamepaddevices.h), and closed when the last one has gone: without one nothing is
// loaded and nothing read, and a watch on the input devices wakes the gamepad when a device
// comes. With a controller, it is read once a frame while the frames run and a few times a
// second otherwise.
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>

#include "toolkit/pad.h"

class QFileSystemWatcher;
class QTimer;

namespace tk {
class Runtime;
}

namespace tkqt {

class PadReader {
public:
    virtual ~PadReader() = default;
    // Reads the controllers now, taking in those plugged in and dropping those gone since the last
    // reading: the buttons held on any of them, and the stick pushed furthest. Nothing held when
    // none is there.
    virtual tk::PadState read() = 0;
    // The controllers taken in at the last reading.
    virtual int controllers() const = 0;
};

// SDL's library, as the system names it: loaded at run time, not when the program starts.
inline constexpr char kSdlLibrary[] = "libSDL2-2.0.so.0";

// The controllers read through SDL, its library loaded from `library` now; none, silently, when
// the build has no SDL or the library is missing or cannot start. Loading and starting it costs
// time and memory: do it once a controller is there and the first picture shows. The library is
// let go with the reader.
std::unique_ptr<PadReader> openPadReader(const char* library = kSdlLibrary);

// Opens the controllers' reader: nothing when it cannot.
using PadReaderOpener = std::function<std::unique_ptr<PadReader>()>;
// Whether the system has a controller plugged in, told without opening the reader.
using ControllerProbe = std::function<bool()>;

class Gamepad : public QObject {
public:
    static constexpr int kIdleMs = 50;  // between two readings while no frame runs
    // The gaps before the readings that look for a new input device: the system may give the
    // program the right to open it only a moment after it appears.
    static constexpr int kSettleMs[] = {100, 400, 1000, 2500};

    // Reads the controllers, if any, for the forms of `runtime`, starting once the first picture
    // is shown. The gamepad lives as long as the application.
    static void startAfterFirstPicture(tk::Runtime& runtime);

    // `open` is called at the first reading that finds a controller `present`, and the reader
    // closed once the readings after a device went find none; `devices` is the folder of the
    // input devices' nodes, watched for new ones.
    Gamepad(tk::Runtime& runtime, PadReaderOpener open, ControllerProbe present, QObject* parent = nullptr,
            const QString& devices = QStringLiteral("/dev/input"));
    ~Gamepad() override;

    // Reads the controllers now (opening the reader if a controller came), and plans the next
    // reading.
    void poll();
    // When the next reading is planned (ms from now), or -1 when none is.
    int nextReadingMs() const;

private:
    void watchDevices();
    void devicesChanged();
    void plan();
    bool framesRun() const;
    void hand();  // tells the forms the last reading, from the event loop
    bool answerDialog(unsigned pressed);
    int controllers() const;

    tk::Runtime& runtime_;
    PadReaderOpener open_;
    ControllerProbe present_;
    std::unique_ptr<PadReader> reader_;  // none while no controller is there
    tk::PadInput input_;
    tk::PadState last_;     // the last reading
    bool handing_ = false;  // the forms are to be told soon
    QTimer* timer_;
    QFileSystemWatcher* watcher_;
    QString devicesDir_;
    QStringList devices_;  // the input devices' nodes, as last seen
    int settle_ = -1;      // the settling reading next due after a new device; -1: none
};

}  // namespace tkqt
