// Preloaded into the real program (LD_PRELOAD) to fail exactly one packing of the drawing layer, so
// the program's answer to running out of memory while it keeps its history can be tested the same
// way every time. Qt's qCompress is what the history packs a kept layer with, and nothing else in
// the program calls it; a failure is what Qt's own allocation failure does: std::bad_alloc.
//   PHOTONWALK_FAIL_COMPRESS_AT=n   the n-th call (counted from 1) throws std::bad_alloc
//   PHOTONWALK_FAIL_COMPRESS_AS=warning  instead it warns and gives nothing, as Qt does when zlib's
//                                   own memory runs out
//   PHOTONWALK_COUNT_COMPRESS=1     at exit, "layer compressions: N" goes to standard error
#include <QByteArray>
#include <QtGlobal>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <new>
#include <type_traits>
#include <unistd.h>

namespace {

// The symbol looked up below is qCompress(const uchar*, qsizetype, int) with qsizetype a long long.
static_assert(std::is_same_v<qsizetype, long long>);
using CompressFunction = QByteArray (*)(const uchar*, qsizetype, int);

std::atomic<long> calls{0};

long EnvironmentNumber(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::strtol(value, nullptr, 10) : 0;
}

struct CountReport {
    ~CountReport()
    {
        if (EnvironmentNumber("PHOTONWALK_COUNT_COMPRESS") == 0)
            return;
        char line[64];
        const int length = std::snprintf(line, sizeof line, "layer compressions: %ld\n", calls.load());
        [[maybe_unused]] const auto written = write(2, line, static_cast<std::size_t>(length));
    }
} countReport;

} // namespace

QByteArray qCompress(const uchar* data, qsizetype nbytes, int compressionLevel)
{
    static const auto next = reinterpret_cast<CompressFunction>(dlsym(RTLD_NEXT, "_Z9qCompressPKhxi"));
    static const long failAt = EnvironmentNumber("PHOTONWALK_FAIL_COMPRESS_AT");
    static const bool warn = std::getenv("PHOTONWALK_FAIL_COMPRESS_AS") &&
                             std::strcmp(std::getenv("PHOTONWALK_FAIL_COMPRESS_AS"), "warning") == 0;
    if (++calls == failAt) {
        if (!warn)
            throw std::bad_alloc();
        qWarning("qCompress: Z_MEM_ERROR: Not enough memory");
        return QByteArray();
    }
    return next(data, nbytes, compressionLevel);
}
