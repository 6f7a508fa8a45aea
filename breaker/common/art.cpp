#include "art.h"

#include <QString>
#include <QtGlobal>

// Compiled-in resources of a static library have to be registered by hand.
static void registerBreakerArt() { Q_INIT_RESOURCE(breaker); }
static void registerBreakerPictures() { Q_INIT_RESOURCE(pictures); }

namespace breaker {

tk::Picture art(const std::string& name) {
    static const bool registered = (registerBreakerArt(), true);
    (void)registered;
    return tk::Picture::load(QStringLiteral(":/breaker/") + QString::fromStdString(name));
}

tk::Picture picture(const std::string& name) {
    static const bool registered = (registerBreakerPictures(), true);
    (void)registered;
    return tk::Picture::load(QStringLiteral(":/breaker/pictures/") + QString::fromStdString(name));
}

}  // namespace breaker
