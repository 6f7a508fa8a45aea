// SPDX-License-Identifier: GPL-3.0-or-later
// The pointer kept in an area of a window by a Wayland compositor: a confinement asked for the
// window's surface with the area as its region, dropped and asked again whenever the surface or
// the area changes. The compositor's objects live on an event queue of their own, so that Qt's
// event handling never sees them.
#include "waylandpointer.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtGui/private/qhighdpiscaling_p.h>
#include <cstring>
#include <qpa/qplatformnativeinterface.h>
#include <wayland-client.h>

#include "pointer-constraints-client.h"

namespace tkqt {

namespace {

// What a confinement needs of the compositor, looked up once on Qt's connection.
struct Compositor {
    wl_display* display = nullptr;
    wl_event_queue* queue = nullptr;
    wl_compositor* compositor = nullptr;
    wl_seat* seat = nullptr;
    uint32_t seatVersion = 0;
    zwp_pointer_constraints_v1* constraints = nullptr;

    bool complete() const { return compositor && seat && constraints; }

    static void global(void* data, wl_registry* registry, uint32_t name, const char* interface,
                       uint32_t version) {
        auto* c = static_cast<Compositor*>(data);
        if (std::strcmp(interface, wl_compositor_interface.name) == 0 && !c->compositor) {
            c->compositor = static_cast<wl_compositor*>(
                wl_registry_bind(registry, name, &wl_compositor_interface, std::min(version, 4u)));
        } else if (std::strcmp(interface, wl_seat_interface.name) == 0 && !c->seat) {
            c->seatVersion = std::min(version, 5u);
            c->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, c->seatVersion));
        } else if (std::strcmp(interface, zwp_pointer_constraints_v1_interface.name) == 0 && !c->constraints) {
            c->constraints = static_cast<zwp_pointer_constraints_v1*>(
                wl_registry_bind(registry, name, &zwp_pointer_constraints_v1_interface, 1));
        }
    }
    static void globalRemove(void*, wl_registry*, uint32_t) {}

    // The program's connection to the compositor, when it runs on Wayland.
    static Compositor* get() {
        static Compositor* found = lookUp();
        return found;
    }

    static Compositor* lookUp() {
        if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return nullptr;
        QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
        auto* display = native ? static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display")) : nullptr;
        if (!display) return nullptr;
        auto* c = new Compositor;
        c->display = display;
        c->queue = wl_display_create_queue(display);
        auto* wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
        wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), c->queue);
        wl_registry* registry = wl_display_get_registry(wrapper);
        wl_proxy_wrapper_destroy(wrapper);
        static const wl_registry_listener listener = {&global, &globalRemove};
        wl_registry_add_listener(registry, &listener, c);
        wl_display_roundtrip_queue(display, c->queue);
        wl_registry_destroy(registry);
        return c;  // kept for the program's life, like Qt's own connection
    }
};

class Confinement : public WaylandPointer {
public:
    Confinement(Compositor& compositor, QWidget& window, Area area)
        : compositor_(compositor), window_(window), area_(std::move(area)) {
        window_.installEventFilter(this);
    }
    ~Confinement() override { release(); }

    void keepInside(bool on) override {
        on_ = on;
        update();
    }

protected:
    // The window's place, size, mode and activity decide where the pointer is kept; they are
    // read once the event is over, when Qt has brought its native window in line.
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Hide) update();  // before the surface goes
        else if (follows(e->type())) updateSoon();
        return QObject::eventFilter(watched, e);
    }

private:
    static bool follows(QEvent::Type t) {
        return t == QEvent::Show || t == QEvent::Resize || t == QEvent::WindowActivate ||
               t == QEvent::WindowDeactivate || t == QEvent::WindowStateChange;
    }

    void updateSoon() {
        if (updateQueued_) return;
        updateQueued_ = true;
        QTimer::singleShot(0, this, [this] {
            updateQueued_ = false;
            update();
        });
    }

    void update() {
        wl_display_dispatch_queue_pending(compositor_.display, compositor_.queue);
        QWindow* native = window_.windowHandle();
        const bool wanted = on_ && native && native->handle() && window_.isVisible() && window_.isActiveWindow();
        auto* surface = wanted ? static_cast<wl_surface*>(QGuiApplication::platformNativeInterface()
                                                              ->nativeResourceForWindow("surface", native))
                               : nullptr;
        const QRect region = surface ? surfaceRegion(area_(), native->frameMargins(), QHighDpiScaling::factor(native))
                                     : QRect();
        if (confined_ && surface == surface_ && region == region_) return;
        release();
        if (!surface || region.isEmpty()) return;
        confine(surface, region);
    }

    void confine(wl_surface* surface, const QRect& region) {
        wl_region* kept = wl_compositor_create_region(compositor_.compositor);
        wl_region_add(kept, region.x(), region.y(), region.width(), region.height());
        // the confinement holds the seat's pointer, whichever of its objects names it
        wl_pointer* pointer = wl_seat_get_pointer(compositor_.seat);
        confined_ = zwp_pointer_constraints_v1_confine_pointer(compositor_.constraints, surface, pointer, kept,
                                                               ZWP_POINTER_CONSTRAINTS_V1_LIFETIME_PERSISTENT);
        if (compositor_.seatVersion >= WL_POINTER_RELEASE_SINCE_VERSION) wl_pointer_release(pointer);
        else wl_pointer_destroy(pointer);
        wl_region_destroy(kept);
        surface_ = surface;
        region_ = region;
        wl_display_flush(compositor_.display);
    }

    void release() {
        if (!confined_) return;
        zwp_confined_pointer_v1_destroy(confined_);
        confined_ = nullptr;
        surface_ = nullptr;
        region_ = {};
        wl_display_flush(compositor_.display);
    }

    Compositor& compositor_;
    QWidget& window_;
    Area area_;
    bool on_ = false, updateQueued_ = false;
    zwp_confined_pointer_v1* confined_ = nullptr;
    wl_surface* surface_ = nullptr;  // what the confinement was asked for
    QRect region_;
};

}  // namespace

std::unique_ptr<WaylandPointer> WaylandPointer::forWindow(QWidget& window, Area area) {
    Compositor* compositor = Compositor::get();
    if (!compositor || !compositor->complete()) return nullptr;
    return std::make_unique<Confinement>(*compositor, window, std::move(area));
}

WaylandPointer::~WaylandPointer() = default;

}  // namespace tkqt
