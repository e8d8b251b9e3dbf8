// Preloaded (LD_PRELOAD) to make the writing of files under one folder fail exactly where a test
// says, as a full or failing disk would, while every other descriptor (the display, pipes, the
// test's own output) is left alone.
//
// A child process is set up by its environment, read once:
//   PHOTONWALK_FAIL_UNDER=/folder   only descriptors and names under this folder (its real path)
//   PHOTONWALK_FAIL_CALL=write      write: from byte FROM on (counted from 0 over every file there),
//                                   the write holding it is cut short there and later ones fail;
//                        fsync|close|rename: the FROM-th such call (from 1) and all later ones fail
//                        block: the write holding byte FROM never returns (until a signal ends the program)
//   PHOTONWALK_FAIL_FROM=n
//   PHOTONWALK_FAIL_ERROR=ENOSPC    or EIO, or a number
//   PHOTONWALK_NO_UNNAMED=1         unnamed files (open with O_TMPFILE) there are not supported
// A test process sets the same through photonwalk_fail_writes() and photonwalk_refuse_unnamed(),
// found with dlsym, and reads how many calls were failed from photonwalk_failed_calls().
#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <unistd.h>

namespace {

enum class Call { None, Write, Fsync, Close, Rename, Block };

struct CallName {
    const char* name;
    Call call;
};
constexpr CallName kCalls[] = {{"write", Call::Write}, {"fsync", Call::Fsync}, {"close", Call::Close}, {"rename", Call::Rename}, {"block", Call::Block}};

struct ErrorName {
    const char* name;
    int error;
};
constexpr ErrorName kErrors[] = {{"ENOSPC", ENOSPC}, {"EIO", EIO}, {"EDQUOT", EDQUOT}};

struct Fault {
    std::string folder; // with a trailing slash
    Call call = Call::None;
    long from = 0;
    int error = ENOSPC;
    long bytes = 0; // written under the folder so far (Call::Write)
    long calls = 0; // calls of `call` under the folder so far
    long failed = 0;
};

std::mutex guard;
// Made at the first call, which may come before this library's static constructors have run, and
// never destroyed, since descriptors are still closed after static destruction.
Fault& TheFault()
{
    static Fault* const made = new Fault;
    return *made;
}
std::atomic<Call> watched{Call::None};
std::atomic<bool> refuseUnnamed{false};
std::once_flag fromEnvironment;

Call CallOf(const char* name)
{
    for (const CallName& c : kCalls)
        if (name && std::strcmp(name, c.name) == 0)
            return c.call;
    return Call::None;
}

int ErrorOf(const char* name)
{
    for (const ErrorName& e : kErrors)
        if (std::strcmp(name, e.name) == 0)
            return e.error;
    return static_cast<int>(std::strtol(name, nullptr, 10));
}

void Configure(const char* folder, Call call, long from, int error)
{
    const std::lock_guard lock(guard);
    TheFault() = Fault{};
    if (folder && *folder) {
        TheFault().folder = folder;
        if (TheFault().folder.back() != '/')
            TheFault().folder += '/';
        TheFault().call = call;
        TheFault().from = from;
        TheFault().error = error;
    }
    watched = TheFault().call;
}

void ReadEnvironment()
{
    std::call_once(fromEnvironment, [] {
        const char* folder = std::getenv("PHOTONWALK_FAIL_UNDER");
        const char* from = std::getenv("PHOTONWALK_FAIL_FROM");
        const char* error = std::getenv("PHOTONWALK_FAIL_ERROR");
        if (folder && watched == Call::None)
            Configure(folder, CallOf(std::getenv("PHOTONWALK_FAIL_CALL")), from ? std::strtol(from, nullptr, 10) : 0,
                      error ? ErrorOf(error) : ENOSPC);
        const char* noUnnamed = std::getenv("PHOTONWALK_NO_UNNAMED");
        if (folder && noUnnamed && std::strcmp(noUnnamed, "1") == 0)
            refuseUnnamed = true;
    });
}

bool Watched(Call call)
{
    ReadEnvironment();
    return watched == call;
}

bool Under(const std::string& path)
{
    const std::lock_guard lock(guard);
    return !TheFault().folder.empty() && path.compare(0, TheFault().folder.size(), TheFault().folder) == 0;
}

std::string PathOf(int fd)
{
    char link[64], target[PATH_MAX];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t length = readlink(link, target, sizeof target - 1);
    return length > 0 ? std::string(target, static_cast<std::size_t>(length)) : std::string();
}

std::string Absolute(int directory, const char* name)
{
    if (name[0] == '/')
        return name;
    std::string base;
    if (directory == AT_FDCWD) {
        char here[PATH_MAX];
        base = getcwd(here, sizeof here) ? here : "";
    } else {
        base = PathOf(directory);
    }
    return base + '/' + name;
}

// The next call of `call` under the folder: whether it fails (errno then set).
bool CountedCallFails()
{
    const std::lock_guard lock(guard);
    if (++TheFault().calls < TheFault().from)
        return false;
    ++TheFault().failed;
    errno = TheFault().error;
    return true;
}

template <typename Function>
Function Next(const char* symbol)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, symbol));
}

} // namespace

extern "C" {

void photonwalk_fail_writes(const char* folder, const char* call, long from, int error)
{
    ReadEnvironment();
    Configure(folder, CallOf(call), from, error);
}

void photonwalk_refuse_unnamed(bool refuse) { refuseUnnamed = refuse; }

long photonwalk_failed_calls()
{
    const std::lock_guard lock(guard);
    return TheFault().failed;
}

ssize_t write(int fd, const void* data, std::size_t size)
{
    static const auto next = Next<ssize_t (*)(int, const void*, std::size_t)>("write");
    if (Watched(Call::Block) && size > 0 && Under(PathOf(fd))) {
        std::unique_lock lock(guard);
        if (TheFault().bytes + static_cast<long>(size) > TheFault().from) {
            ++TheFault().failed;
            lock.unlock();
            for (;;)
                pause();
        }
        TheFault().bytes += static_cast<long>(size);
        lock.unlock();
        return next(fd, data, size);
    }
    if (!Watched(Call::Write) || size == 0 || !Under(PathOf(fd)))
        return next(fd, data, size);
    std::unique_lock lock(guard);
    const long room = TheFault().from - TheFault().bytes;
    if (room <= 0) {
        ++TheFault().failed;
        errno = TheFault().error;
        return -1;
    }
    lock.unlock();
    const ssize_t written = next(fd, data, std::min(size, static_cast<std::size_t>(room)));
    lock.lock();
    if (written > 0)
        TheFault().bytes += written;
    return written;
}

// An unnamed file is asked for by its folder's name: refused there as a file system without them refuses it.
namespace {
bool RefusesUnnamed(int directory, const char* folder, int flags)
{
    ReadEnvironment();
    if (!refuseUnnamed || (flags & O_TMPFILE) != O_TMPFILE)
        return false;
    std::string path = Absolute(directory, folder);
    if (path.back() != '/')
        path += '/';
    if (!Under(path))
        return false;
    errno = EOPNOTSUPP;
    return true;
}
} // namespace

int open(const char* name, int flags, ...)
{
    static const auto next = Next<int (*)(const char*, int, ...)>("open");
    va_list rest;
    va_start(rest, flags);
    const mode_t mode = (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(rest, mode_t) : 0;
    va_end(rest);
    if (RefusesUnnamed(AT_FDCWD, name, flags))
        return -1;
    return next(name, flags, mode);
}

int open64(const char* name, int flags, ...)
{
    static const auto next = Next<int (*)(const char*, int, ...)>("open64");
    va_list rest;
    va_start(rest, flags);
    const mode_t mode = (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(rest, mode_t) : 0;
    va_end(rest);
    if (RefusesUnnamed(AT_FDCWD, name, flags))
        return -1;
    return next(name, flags, mode);
}

int fsync(int fd)
{
    static const auto next = Next<int (*)(int)>("fsync");
    if (Watched(Call::Fsync) && Under(PathOf(fd)) && CountedCallFails())
        return -1;
    return next(fd);
}

int fdatasync(int fd)
{
    static const auto next = Next<int (*)(int)>("fdatasync");
    if (Watched(Call::Fsync) && Under(PathOf(fd)) && CountedCallFails())
        return -1;
    return next(fd);
}

// The descriptor is closed all the same, as the kernel does when close reports a late write error.
int close(int fd)
{
    static const auto next = Next<int (*)(int)>("close");
    if (Watched(Call::Close) && Under(PathOf(fd)) && CountedCallFails()) {
        const int error = errno;
        next(fd);
        errno = error;
        return -1;
    }
    return next(fd);
}

int rename(const char* from, const char* to)
{
    static const auto next = Next<int (*)(const char*, const char*)>("rename");
    if (Watched(Call::Rename) && Under(Absolute(AT_FDCWD, to)) && CountedCallFails())
        return -1;
    return next(from, to);
}

int renameat(int fromDirectory, const char* from, int toDirectory, const char* to)
{
    static const auto next = Next<int (*)(int, const char*, int, const char*)>("renameat");
    if (Watched(Call::Rename) && Under(Absolute(toDirectory, to)) && CountedCallFails())
        return -1;
    return next(fromDirectory, from, toDirectory, to);
}

int renameat2(int fromDirectory, const char* from, int toDirectory, const char* to, unsigned flags)
{
    static const auto next = Next<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
    if (Watched(Call::Rename) && Under(Absolute(toDirectory, to)) && CountedCallFails())
        return -1;
    return next(fromDirectory, from, toDirectory, to, flags);
}

} // extern "C"
