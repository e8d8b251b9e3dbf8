// The one writer of every output: beside the file, every step checked, then renamed over it.
// Not QSaveFile: it renames a file whose last buffered write or fsync failed over the old one, and
// replaces a FIFO or a device by a regular file.
#include "document/wholefile/WholeFile.h"

#include "document/wholefile/NativeName.h"
#include "document/wholefile/TemporaryRemoval.h"

#include <QCoreApplication>
#include <QDir>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <pthread.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr int kMaxLinks = 128;          // as deep as QSaveFile follows a chain of links
constexpr int kNameAttempts = 100;      // temporary names tried before giving up
constexpr qsizetype kMaxWrite = 1 << 30; // below what one write() takes on Linux

WriteFailure Failed(bool created, int error) { return {created, QString::fromLocal8Bit(std::strerror(error))}; }

// The number of this process's own descriptor that `path` names (/dev/stdout, /proc/self/fd/3, …).
std::optional<int> OwnDescriptor(const QString& path)
{
    static const QRegularExpression numbered(QStringLiteral("^/(?:proc/(?:self|thread-self|(\\d+))|dev)/fd/(\\d+)$"));
    static const QRegularExpression standard(QStringLiteral("^/dev/std(in|out|err)$"));
    if (const QRegularExpressionMatch match = standard.match(path); match.hasMatch())
        return QStringList{"in", "out", "err"}.indexOf(match.captured(1));
    const QRegularExpressionMatch match = numbered.match(path);
    if (!match.hasMatch() || (match.hasCaptured(1) && match.captured(1).toLongLong() != ::getpid()))
        return std::nullopt;
    return match.captured(2).toInt();
}

// A write to a pipe whose reader went away fails with EPIPE instead of ending the program; the
// signal it raised is taken back before the mask is restored.
class PipeSignalHeld {
public:
    PipeSignalHeld()
    {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        wasPending_ = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &pipe_, &saved_);
    }
    ~PipeSignalHeld()
    {
        if (!wasPending_) {
            const timespec none{};
            sigtimedwait(&pipe_, nullptr, &none);
        }
        pthread_sigmask(SIG_SETMASK, &saved_, nullptr);
    }
    PipeSignalHeld(const PipeSignalHeld&) = delete;
    PipeSignalHeld& operator=(const PipeSignalHeld&) = delete;

private:
    sigset_t pipe_;
    sigset_t saved_;
    bool wasPending_ = false;
};

// 0, or the error of the write that failed; a short write goes on with the rest.
int WriteAll(int fd, QByteArrayView content)
{
    const char* at = content.data();
    qsizetype left = content.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, at, static_cast<std::size_t>(std::min(left, kMaxWrite)));
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return errno;
        if (written == 0)
            return EIO; // no progress and no reason given: the device failed
        at += written;
        left -= written;
    }
    return 0;
}

// Writes the whole content into a descriptor: 0, or the error of the write that failed.
using Content = std::function<int(int fd)>;

// Closing can be where a deferred write error shows; EINTR leaves the descriptor closed on Linux.
int CloseChecked(int fd) { return ::close(fd) == 0 || errno == EINTR ? 0 : errno; }

int ConnectTo(const QByteArray& name)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (static_cast<std::size_t>(name.size()) >= sizeof address.sun_path) {
        errno = ENAMETOOLONG;
        return -1;
    }
    std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

// Straight into what is there: nothing to rename, and what was sent stays sent.
std::optional<WriteFailure> Stream(int fd, const Content& content)
{
    if (fd < 0)
        return Failed(false, errno);
    const PipeSignalHeld held;
    int error = 0;
    try {
        error = content(fd);
    } catch (...) {
        ::close(fd);
        throw;
    }
    if (const int closing = CloseChecked(fd); !error)
        error = closing;
    if (error)
        return Failed(true, error);
    return std::nullopt;
}

// A free name beside `final` for the new file: made empty here (O_CREAT | O_EXCL) when `fd` is -1,
// else given to the unnamed file `fd` (linkat). -1 with errno set when none could be had.
// Once it has the name, `removal` removes it if a signal ends the program before the rename.
int TakeTemporaryName(const QByteArray& final, int fd, mode_t mode, QByteArray& temporary, TemporaryRemoval& removal)
{
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        temporary = final + '.' + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
        removal.Creating(temporary);
        if (fd < 0) {
            const int made = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode);
            const int error = errno;
            made >= 0 ? removal.Made() : removal.NotMade();
            errno = error;
            if (made >= 0 || errno != EEXIST)
                return made;
        } else {
            const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
            const bool linked = ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, temporary.constData(), AT_SYMLINK_FOLLOW) == 0;
            const int error = errno;
            linked ? removal.Made() : removal.NotMade();
            errno = error;
            if (linked)
                return fd;
            if (errno != EEXIST) {
                temporary.clear(); // never made: nothing of ours to remove
                return -1;
            }
        }
    }
    temporary.clear(); // each name tried was another's
    errno = EEXIST;
    return -1;
}

// The folder that holds `file` (its name as given, to the last slash).
QByteArray FolderOf(const QByteArray& file)
{
    const qsizetype slash = file.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : file.left(slash);
}

// The rename made lasting: without this a power cut could bring the old file back, or none.
// 0, or the error; a file system that cannot sync a folder (EINVAL) has nothing to make lasting.
int SyncFolder(const QByteArray& folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    int error = ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
    if (const int closing = CloseChecked(fd); !error)
        error = closing;
    return error;
}

std::optional<WriteFailure> Replace(const QByteArray& final, const struct stat* old, const Content& content)
{
    // The user's own permission, as a shell's redirect has it: a file they may not write is not
    // replaced, even though the folder would let the rename through. Asked for the effective user,
    // so root may, as root may redirect into it.
    if (old && ::faccessat(AT_FDCWD, final.constData(), W_OK, AT_EACCESS) != 0)
        return Failed(false, errno);
    // Private until it has the old file's permissions; a new file gets 0666 less the umask from the kernel.
    const mode_t mode = old ? 0600 : 0666;
    const QByteArray folder = FolderOf(final);
    TemporaryRemoval removal;
    // Unnamed until it is whole (O_TMPFILE, as QSaveFile makes it), so that even a crash leaves
    // nothing behind; a named one where the file system has no unnamed files.
    int fd = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    const bool unnamed = fd >= 0;
    QByteArray temporary;
    if (!unnamed) {
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return Failed(false, errno);
        fd = TakeTemporaryName(final, -1, mode, temporary, removal);
        if (fd < 0)
            return Failed(false, errno);
    }
    int error = 0;
    if (old && ::fchmod(fd, old->st_mode & 07777) != 0)
        error = errno;
    // Content made while it is written may fail to be made (memory): then nothing is left.
    try {
        if (!error)
            error = content(fd);
    } catch (...) {
        ::close(fd);
        if (!temporary.isEmpty())
            ::unlink(temporary.constData());
        throw;
    }
    if (!error && ::fsync(fd) != 0)
        error = errno;
    if (!error && unnamed && TakeTemporaryName(final, fd, mode, temporary, removal) < 0)
        error = errno;
    if (const int closing = CloseChecked(fd); !error)
        error = closing;
    if (!error && ::rename(temporary.constData(), final.constData()) != 0)
        error = errno;
    if (error) {
        if (!temporary.isEmpty())
            ::unlink(temporary.constData());
        return Failed(true, error);
    }
    removal.Disarm();
    if (const int syncing = SyncFolder(folder))
        return Failed(true, syncing);
    return std::nullopt;
}

// What a name stands for once its links are followed, as QSaveFile follows them (even to a file that
// does not exist yet); a link through a descriptor's name (/dev/stdout) stands for that descriptor.
struct Destination {
    enum Kind { Descriptor, Socket, Device, File, Folder, Unusable } kind;
    QString target{};                      // File: the file to replace or make
    int descriptor = -1;                   // Descriptor
    std::optional<struct stat> existing{}; // File: the file there now
    int error = 0;                         // Unusable
};

// The absolute form of `path`, from the current folder as the system gives it, lexically cleaned.
QString Absolute(const QString& path)
{
    char here[PATH_MAX];
    if (path.startsWith(QLatin1Char('/')) || !::getcwd(here, sizeof here))
        return QDir::cleanPath(path);
    return QDir::cleanPath(NameFromNative(here) + QLatin1Char('/') + path);
}

// Where the link `path` points, as an absolute name; nothing when `path` is no link.
std::optional<QString> LinkTarget(const QString& path)
{
    char target[PATH_MAX];
    const ssize_t length = ::readlink(NativeName(path).constData(), target, sizeof target);
    if (length < 0 || static_cast<std::size_t>(length) == sizeof target)
        return std::nullopt;
    const QString pointed = NameFromNative(QByteArrayView(target, length));
    if (pointed.startsWith(QLatin1Char('/')))
        return QDir::cleanPath(pointed);
    const QString from = Absolute(path);
    return QDir::cleanPath(from.left(from.lastIndexOf(QLatin1Char('/')) + 1) + pointed);
}

Destination DestinationOf(const QString& path)
{
    QString followed = path;
    for (int depth = 0; depth < kMaxLinks; ++depth) {
        if (const auto fd = OwnDescriptor(Absolute(followed)))
            return {.kind = Destination::Descriptor, .descriptor = *fd};
        const auto next = LinkTarget(followed);
        if (!next)
            break;
        followed = *next;
    }
    struct stat existing;
    if (::stat(NativeName(path).constData(), &existing) != 0) {
        if (errno != ENOENT)
            return {.kind = Destination::Unusable, .error = errno};
        return {.kind = Destination::File, .target = followed};
    }
    if (S_ISDIR(existing.st_mode))
        return {.kind = Destination::Folder};
    if (S_ISSOCK(existing.st_mode))
        return {.kind = Destination::Socket};
    if (!S_ISREG(existing.st_mode))
        return {.kind = Destination::Device};
    return {.kind = Destination::File, .target = followed, .existing = existing};
}

// A FIFO or device opened for writing; with `wait` false a FIFO nobody reads is refused at once
// (ENXIO) instead of waiting for a reader, and the writes that follow block as usual.
int OpenDevice(const QByteArray& name, bool wait)
{
    const int fd = ::open(name.constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC | (wait ? 0 : O_NONBLOCK));
    if (fd >= 0 && !wait) {
        const int flags = ::fcntl(fd, F_GETFL);
        if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
            const int error = errno;
            ::close(fd);
            errno = error;
            return -1;
        }
    }
    return fd;
}

} // namespace

bool WritesStraight(const QString& path)
{
    const Destination::Kind kind = DestinationOf(path).kind;
    return kind == Destination::Descriptor || kind == Destination::Socket || kind == Destination::Device;
}

QString ResolvedName(const QString& path)
{
    const Destination destination = DestinationOf(path);
    if (destination.kind != Destination::File)
        return {};
    const QString target = Absolute(destination.target);
    const qsizetype slash = target.lastIndexOf(QLatin1Char('/'));
    char folder[PATH_MAX];
    if (!::realpath(NativeName(slash == 0 ? QStringLiteral("/") : target.left(slash)).constData(), folder))
        return target;
    return QDir::cleanPath(NameFromNative(folder) + QLatin1Char('/') + target.mid(slash + 1));
}

namespace {

std::optional<WriteFailure> WriteContent(const QString& path, const Content& content, Reader reader)
{
    const Destination destination = DestinationOf(path);
    const QByteArray name = NativeName(path);
    switch (destination.kind) {
    case Destination::Descriptor: return Stream(::fcntl(destination.descriptor, F_DUPFD_CLOEXEC, 0), content);
    case Destination::Socket: return Stream(ConnectTo(name), content);
    case Destination::Device: {
        const int fd = OpenDevice(name, reader == Reader::Wait);
        if (fd < 0 && errno == ENXIO)
            return WriteFailure{false, QCoreApplication::translate("Saving", "読む側がいません（だれも読んでいない FIFO です）")};
        return Stream(fd, content);
    }
    case Destination::File:
        return Replace(NativeName(destination.target), destination.existing ? &*destination.existing : nullptr, content);
    case Destination::Folder: return Failed(false, EISDIR);
    case Destination::Unusable: break;
    }
    return Failed(false, destination.error);
}

} // namespace

std::optional<WriteFailure> WriteWholeFile(const QString& path, QByteArrayView content, Reader reader)
{
    return WriteContent(path, [content](int fd) { return WriteAll(fd, content); }, reader);
}

std::optional<WriteFailure> WriteWholeFileInPieces(const QString& path, const ContentPieces& produce, Reader reader)
{
    return WriteContent(
        path,
        [&produce](int fd) {
            int error = 0;
            const bool whole = produce([&](QByteArrayView piece) {
                error = WriteAll(fd, piece);
                return error == 0;
            });
            // Given up without a failed write: the content could not be had, and nothing is kept.
            return error ? error : whole ? 0 : ECANCELED;
        },
        reader);
}
