// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A runtime whose data directory is a fresh temporary directory, and raw access to its files.
#include <QFile>
#include <QTemporaryDir>
#include <string>

#include "tests/support/headlesshost.h"
#include "toolkit/runtime.h"

namespace leveltest {

struct TempData {
    QTemporaryDir tmp;
    tktest::HeadlessHost host;
    tk::Runtime rt{host, "Quarzelle", tk::DataDir(tmp.path())};

    QString file(const std::string& name) const {
        return tmp.path() + QLatin1Char('/') + QString::fromStdString(name);
    }
    std::string bytes(const std::string& name) const { return readBytes(file(name)); }
    void setBytes(const std::string& name, const std::string& bytes) const {
        QFile f(file(name));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    static std::string readBytes(const QString& path) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) return {};
        return f.readAll().toStdString();
    }
};

}  // namespace leveltest
