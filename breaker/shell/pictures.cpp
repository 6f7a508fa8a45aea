// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures.h"

#include <QString>
#include <QtGlobal>

// Compiled-in resources of a static library have to be registered by hand.
static void registerScreenPictures() { Q_INIT_RESOURCE(pictures); }

namespace breaker {

tk::Picture picture(const std::string& name) {
    static const bool registered = (registerScreenPictures(), true);
    (void)registered;
    return tk::Picture::load(QStringLiteral(":/breaker/pictures/") + QString::fromStdString(name));
}

}  // namespace breaker
