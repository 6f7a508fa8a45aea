// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A full disk for the tests, made by the kernel rather than pretended: a small tmpfs mounted
// over a directory when the tests run as root and may mount, and always a file-size limit
// (RLIMIT_FSIZE) under which a write past a few bytes fails, as it fails on a full disk.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace tktest {

enum class DiskFull { Tmpfs, SizeLimit };

inline const char* nameOf(DiskFull how) { return how == DiskFull::Tmpfs ? "tmpfs" : "file-size limit"; }

inline bool mountTmpfs(const QString& dir) {
    const std::string command =
        "mount -t tmpfs -o size=1m,mode=0755 tmpfs '" + dir.toStdString() + "' 2>/dev/null";
    return ::geteuid() == 0 && std::system(command.c_str()) == 0;
}

inline void unmount(const QString& dir) {
    const std::string command = "umount '" + dir.toStdString() + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0) return;
}

// The methods this machine allows: the tmpfs one first, when root may mount.
inline std::vector<DiskFull> fullDiskMethods() {
    static const bool canMount = [] {
        const QString probe = QDir::tempPath() + "/quazel-mount-probe-" + QString::number(::getpid());
        QDir().mkpath(probe);
        const bool ok = mountTmpfs(probe);
        if (ok) unmount(probe);
        QDir().rmdir(probe);
        return ok;
    }();
    if (canMount) return {DiskFull::Tmpfs, DiskFull::SizeLimit};
    return {DiskFull::SizeLimit};
}

// Over the directory `dir` (empty, for the tmpfs): set the files up first, then fill().
class FullDisk {
public:
    FullDisk(DiskFull how, const QString& dir) : how_(how), dir_(dir) {
        if (how_ == DiskFull::Tmpfs) mounted_ = mountTmpfs(dir_);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
    ~FullDisk() {
        lift();
        if (mounted_) unmount(dir_);
    }
    bool ready() const { return how_ == DiskFull::SizeLimit || mounted_; }

    // From now on writes fail: the tmpfs is filled to its last byte, or the size limit drops
    // to 3 bytes (a write of " 5 " CR LF stops after " 5").
    void fill() {
        if (how_ == DiskFull::Tmpfs) {
            const int fd = ::open(QFile::encodeName(dir_ + "/filler").constData(), O_WRONLY | O_CREAT, 0644);
            const QByteArray block(512, 'x');
            while (fd >= 0 && ::write(fd, block.constData(), static_cast<size_t>(block.size())) > 0) {}
            if (fd >= 0) ::close(fd);
            return;
        }
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);  // the write fails with EFBIG instead
        rlimit small = saved_;
        small.rlim_cur = 3;
        ::setrlimit(RLIMIT_FSIZE, &small);
        limited_ = true;
    }
    // Frees the space again (the limit), or removes the filler.
    void lift() {
        if (limited_) {
            ::setrlimit(RLIMIT_FSIZE, &saved_);
            std::signal(SIGXFSZ, oldHandler_);
            limited_ = false;
        }
        if (mounted_) QFile::remove(dir_ + "/filler");
    }

private:
    DiskFull how_;
    QString dir_;
    bool mounted_ = false;
    bool limited_ = false;
    rlimit saved_{};
    void (*oldHandler_)(int) = SIG_DFL;
};

}  // namespace tktest
