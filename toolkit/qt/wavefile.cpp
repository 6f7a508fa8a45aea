// SPDX-License-Identifier: GPL-3.0-or-later
#include "wavefile.h"

#include <QFile>
#include <cstdint>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#else
#include <QFileInfo>
#endif

namespace tkqt {

namespace {

// Little-endian: bytes 10 27 00 00 (hex) give 0x2710, that is 10000.
std::uint32_t le32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}
std::uint16_t le16(const unsigned char* p) { return std::uint16_t(p[0] | p[1] << 8); }

// The file's bytes from `at`, exactly `n` of them.
class Reader {
public:
    virtual ~Reader() = default;
    virtual bool read(long long at, unsigned char* to, std::size_t n) = 0;
};

// The "fmt " chunk: samples of 8 to 32 bits, integer or float, in 1 to 8 channels; returns
// the size of one frame, 0 when the format is not one a player takes.
unsigned frameSize(const unsigned char* fmt) {
    // Offsets in the "fmt " body: tag at 0, channels at 2, rate at 4, block size at 12, bits per
    // sample at 14.
    const unsigned tag = le16(fmt), channels = le16(fmt + 2), bits = le16(fmt + 14);
    const std::uint32_t rate = le32(fmt + 4);
    const unsigned block = le16(fmt + 12);
    const bool known = tag == 1 || tag == 3 || tag == 0xFFFE;  // integer, float, extensible
    // The block must be exactly one sample per channel: stereo at 16 bits gives 2 * 16 / 8 = 4
    // bytes, and any other block is refused.
    const bool sane = channels >= 1 && channels <= 8 && rate >= 1000 && rate <= 384000 &&
                      (bits == 8 || bits == 16 || bits == 24 || bits == 32) && block == channels * bits / 8;
    return known && sane ? block : 0;
}

// Walks the chunks up to the data: every length must lie inside the file.
bool wellFormed(Reader& in, long long size) {
    unsigned char head[12];
    // 44 bytes is the RIFF header (12), a 16-byte "fmt " chunk with its header (24) and a data
    // header (8).
    if (size < 44 || !in.read(0, head, 12)) return false;
    if (std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0) return false;
    // The RIFF length counts the bytes after its first 8, so a 1000-byte file must say 992; adding
    // 8LL keeps the sum from wrapping in 32 bits.
    if (le32(head + 4) + 8LL != size) return false;
    unsigned frame = 0;
    for (long long at = 12; at + 8 <= size;) {
        unsigned char chunk[8];
        if (!in.read(at, chunk, 8)) return false;
        // Held as long long, so body + length cannot wrap however large the stated length is.
        const long long length = le32(chunk + 4), body = at + 8;
        if (body + length > size) return false;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            unsigned char fmt[16];
            // The frame size is kept for the data check; a later "fmt " chunk replaces it.
            if (length < 16 || !in.read(body, fmt, 16) || (frame = frameSize(fmt)) == 0) return false;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // A "data" chunk before any "fmt " fails because frame is still 0; with 4-byte frames
            // a length of 10 fails too.
            return frame != 0 && length > 0 && length % frame == 0;
        }
        // Chunk bodies are padded to an even length: a 9-byte body puts the next chunk at body +
        // 10.
        at = body + length + (length & 1);
    }
    // The chunks ended without a "data" chunk.
    return false;
}

}  // namespace

#ifdef Q_OS_UNIX
bool playableWave(const QString& path) {
    // not blocking: opening a pipe with no writer must not wait for one
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return false;
    // Closes the descriptor on every return below.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    // S_ISREG turns away pipes and devices, and the size is checked before a single byte is read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kLargestWave) return false;
    struct FdReader : Reader {
        int fd;
        explicit FdReader(int f) : fd(f) {}
        bool read(long long at, unsigned char* to, std::size_t n) override {
            while (n > 0) {
                // pread reads at the given offset without moving the descriptor's position; short
                // reads loop, and 0 means the file ended before n bytes.
                const ssize_t got = ::pread(fd, to, n, static_cast<off_t>(at));
                if (got < 0 && errno == EINTR) continue;
                if (got <= 0) return false;
                to += got;
                at += got;
                n -= static_cast<std::size_t>(got);
            }
            return true;
        }
    } reader(fd);
    return wellFormed(reader, st.st_size);
}
#else
bool playableWave(const QString& path) {
    QFile f(path);
    // The type and size are checked before the file is opened.
    if (!QFileInfo(path).isFile() || f.size() > kLargestWave || !f.open(QIODevice::ReadOnly)) return false;
    struct FileReader : Reader {
        QFile& f;
        explicit FileReader(QFile& file) : f(file) {}
        bool read(long long at, unsigned char* to, std::size_t n) override {
            // Each read seeks first and must return exactly n bytes.
            return f.seek(at) && f.read(reinterpret_cast<char*>(to), qint64(n)) == qint64(n);
        }
    } reader(f);
    return wellFormed(reader, f.size());
}
#endif

}  // namespace tkqt
