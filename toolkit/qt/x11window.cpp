// SPDX-License-Identifier: GPL-3.0-or-later
#include "x11window.h"

#include <qpa/qplatformnativeinterface.h>
#include <xcb/xcb.h>
#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QGuiApplication>
#include <QScreen>
#include <cstdlib>
#include <map>

namespace tkqt::x11 {

namespace {
xcb_connection_t* connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(qstrlen(name)), name), nullptr);
    const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return a;
}

// Whether the window has the keyboard now (it may have lost it again since the event that
// said it had it: to a box the program opened meanwhile, say).
bool hasKeyboard(xcb_connection_t* c, xcb_window_t window) {
    xcb_get_input_focus_reply_t* reply = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    const bool has = reply && reply->focus == window;
    free(reply);
    return has;
}

// The display's time of the last event Qt heard, which Qt gives its own requests for the
// keyboard: a request of ours given the display's current time instead would make the display
// refuse Qt's next ones, given the time of an earlier event.
xcb_timestamp_t qtTime() {
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    QScreen* screen = QGuiApplication::primaryScreen();
    return native && screen ? xcb_timestamp_t(quintptr(native->nativeResourceForScreen("apptime", screen)))
                            : xcb_timestamp_t(XCB_CURRENT_TIME);
}

// The inner windows whose keyboard goes to their outer window, and those outer windows.
class KeyboardToOuter : public QAbstractNativeEventFilter {
public:
    std::map<xcb_window_t, xcb_window_t> outerOf;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_FOCUS_IN) return false;
        const auto* in = reinterpret_cast<const xcb_focus_in_event_t*>(event);
        const auto outer = outerOf.find(in->event);
        // only the keyboard given to the inner window itself, not to the window under the
        // pointer through it
        if (outer == outerOf.end() || in->mode != XCB_NOTIFY_MODE_NORMAL ||
            in->detail == XCB_NOTIFY_DETAIL_POINTER || in->detail == XCB_NOTIFY_DETAIL_POINTER_ROOT ||
            in->detail == XCB_NOTIFY_DETAIL_NONE)
            return false;
        if (xcb_connection_t* c = connection(); c && hasKeyboard(c, in->event))
            xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, outer->second, qtTime());
        return false;  // Qt hears of it too
    }
};

KeyboardToOuter* keyboardFilter() {
    static KeyboardToOuter* filter = [] {
        auto* f = new KeyboardToOuter;  // lives as long as the program
        qGuiApp->installNativeEventFilter(f);
        return f;
    }();
    return filter;
}
}  // namespace

bool available() { return QGuiApplication::platformName() == QLatin1String("xcb") && connection(); }

void paintBlack(WId window) {
    xcb_connection_t* c = connection();
    if (!c) return;
    const uint32_t black = xcb_setup_roots_iterator(xcb_get_setup(c)).data->black_pixel;
    xcb_change_window_attributes(c, xcb_window_t(window), XCB_CW_BACK_PIXEL, &black);
}

void keyboardToOuter(WId inner, WId outer) {
    if (connection()) keyboardFilter()->outerOf[xcb_window_t(inner)] = xcb_window_t(outer);
}

void forgetInner(WId inner) {
    if (connection()) keyboardFilter()->outerOf.erase(xcb_window_t(inner));
}

void unname(WId window) {
    xcb_connection_t* c = connection();
    if (!c) return;
    xcb_delete_property(c, xcb_window_t(window), XCB_ATOM_WM_NAME);
    if (const xcb_atom_t netName = atom(c, "_NET_WM_NAME"))
        xcb_delete_property(c, xcb_window_t(window), netName);
}

}  // namespace tkqt::x11
