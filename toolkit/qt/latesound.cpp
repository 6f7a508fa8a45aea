// SPDX-License-Identifier: GPL-3.0-or-later
#include "latesound.h"

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace tkqt {

namespace {

using Maker = SoundPlayer* (*)();
using FileHeader = ElfW(Ehdr);
using Segment = ElfW(Phdr);  // a program header: a part of the file the loader maps

// What this program is, as an ELF file says it: its class, byte order and machine (0: any).
constexpr unsigned char kClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
constexpr unsigned char kByteOrder = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? ELFDATA2LSB : ELFDATA2MSB;
constexpr unsigned kMachine =
#if defined(__x86_64__)
    EM_X86_64;
#elif defined(__aarch64__)
    EM_AARCH64;
#elif defined(__i386__)
    EM_386;
#elif defined(__arm__)
    EM_ARM;
#elif defined(__riscv)
    EM_RISCV;
#elif defined(__powerpc64__)
    EM_PPC64;
#elif defined(__s390x__)
    EM_S390;
#else
    0;
#endif

struct OpenFile {
    int fd;
    ~OpenFile() {
        if (fd >= 0) ::close(fd);
    }
    // `size` bytes at `offset`, all of them, or false.
    bool read(void* to, std::size_t size, std::uint64_t offset) const {
        auto* at = static_cast<char*>(to);
        while (size > 0) {
            const ssize_t n = ::pread(fd, at, size, static_cast<off_t>(offset));
            if (n <= 0) return false;
            at += n, size -= static_cast<std::size_t>(n), offset += static_cast<std::uint64_t>(n);
        }
        return true;
    }
};

// The program headers of an ELF shared object of this program's kind, read from `file` of
// `size` bytes; `why` says what is wrong otherwise.
std::vector<Segment> programHeaders(const OpenFile& file, std::uint64_t size, std::string& why) {
    FileHeader header{};
    if (!file.read(&header, sizeof header, 0) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0) {
        why = "ce n’est pas une bibliothèque de programme";
        return {};
    }
    if (header.e_ident[EI_CLASS] != kClass || header.e_ident[EI_DATA] != kByteOrder ||
        (kMachine != 0 && header.e_machine != kMachine) || header.e_type != ET_DYN) {
        why = "c’est une bibliothèque d’une autre sorte ou pour une autre machine";
        return {};
    }
    const std::uint64_t table = std::uint64_t{header.e_phnum} * sizeof(Segment);
    if (header.e_phentsize != sizeof(Segment) || header.e_phnum == 0 || header.e_phoff > size ||
        table > size - header.e_phoff) {
        why = "sa table des segments est tronquée ou endommagée";
        return {};
    }
    std::vector<Segment> headers(header.e_phnum);
    if (!file.read(headers.data(), table, header.e_phoff)) why = "sa table des segments ne se lit pas";
    return headers;
}

// Why the module at `place` cannot be loaded without harm, or nothing. The loader maps the
// segments a module's program headers name and reads them at once: a part past the end of a
// cut file would end the program (a bus error), so each must lie within the file. A module that
// changes while it is being loaded is beyond what can be checked here.
std::string harm(const std::string& place) {
    const OpenFile file{::open(place.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    struct stat st {};
    std::string why;
    if (file.fd < 0 || ::fstat(file.fd, &st) != 0) why = "il ne peut pas être lu";
    else if (!S_ISREG(st.st_mode)) why = "ce n’est pas un fichier ordinaire";
    if (!why.empty()) return "le module « " + place + " » ne peut pas servir : " + why;
    const auto size = static_cast<std::uint64_t>(st.st_size);
    std::uint64_t needed = 0;
    for (const Segment& segment : programHeaders(file, size, why)) {
        if (segment.p_offset > UINT64_MAX - segment.p_filesz ||
            (segment.p_type == PT_LOAD && segment.p_filesz > segment.p_memsz)) {
            why = "un de ses segments est endommagé";
            break;
        }
        needed = std::max<std::uint64_t>(needed, segment.p_offset + segment.p_filesz);
    }
    if (why.empty() && needed > size) {
        why = "il est tronqué : " + std::to_string(size) + " octets, ses segments en demandent " +
              std::to_string(needed);
    }
    return why.empty() ? std::string() : "le module « " + place + " » ne peut pas servir : " + why;
}

// The player the first module found makes; `why` says what went wrong otherwise.
std::unique_ptr<SoundPlayer> makeFromModule(const std::vector<std::string>& places, const std::string& maker,
                                            std::string& why) {
    why = "aucun module de sons n’a été trouvé";
    for (const std::string& place : places) {
        if (!QFileInfo::exists(QString::fromStdString(place))) continue;
        if (std::string damage = harm(place); !damage.empty()) {
            why = damage;
            continue;
        }
        void* module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            why = dlerror();
            continue;
        }
        const auto make = reinterpret_cast<Maker>(dlsym(module, maker.c_str()));
        if (!make) {
            why = "le module « " + place + " » ne sait pas faire de lecteur de sons";
            dlclose(module);
            continue;
        }
        if (std::unique_ptr<SoundPlayer> player(make()); player) return player;
        // its code has run: the module stays loaded
        why = "le module « " + place + " » a été chargé, mais sa fonction « " + maker +
              " » n’a rendu aucun lecteur de sons";
    }
    return nullptr;
}

}  // namespace

LateSoundPlayer::LateSoundPlayer(std::vector<std::string> places, std::string maker)
    : places_(std::move(places)), maker_(std::move(maker)) {}

LateSoundPlayer::~LateSoundPlayer() = default;

SoundPlayer* LateSoundPlayer::player() {
    if (tried_) return player_.get();
    tried_ = true;
    std::string why;
    player_ = makeFromModule(places_, maker_, why);
    if (!player_) {
        std::fprintf(stderr, "%s : les sons ne peuvent pas être joués (%s) ; le jeu reste muet.\n",
                     qPrintable(QCoreApplication::applicationName()), why.c_str());
    }
    return player_.get();
}

void LateSoundPlayer::preload(const std::string& path) {
    if (SoundPlayer* p = player()) p->preload(path);
}

void LateSoundPlayer::play(const std::string& path) {
    if (SoundPlayer* p = player()) p->play(path);
}

void LateSoundPlayer::stop(const std::string& path) {
    if (SoundPlayer* p = player()) p->stop(path);
}

// Nothing to let go of before the first sound: the module is not brought in for that.
bool LateSoundPlayer::letGo(int ms) {
    return player_ ? player_->letGo(ms) : true;
}

}  // namespace tkqt
