// SPDX-License-Identifier: GPL-3.0-or-later
#include "art.h"

#include <QString>
#include <QtGlobal>

// Compiled-in resources of a static library have to be registered by hand.
static void registerBreakerArt() { Q_INIT_RESOURCE(breaker); }

namespace breaker {

tk::Picture art(const std::string& name) {
    static const bool registered = (registerBreakerArt(), true);
    (void)registered;
    return tk::Picture::load(QStringLiteral(":/breaker/") + QString::fromStdString(name));
}

}  // namespace breaker
