// Writing a file whole or not at all, with every step of the write checked and the system's reason kept.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <functional>
#include <optional>

struct WriteFailure {
    bool created;   // false: the file could not even be made there; true: writing it out failed
    QString reason; // the system's words for the error (strerror)
};

// Writes `content` to `path`. A regular file, or a name not taken yet, is written beside itself and
// renamed over the old file only once every write, the fsync and the close succeeded; a symbolic
// link is followed and the file it points to replaced; the old file's permissions are kept, a new
// file gets 0666 less the umask. A FIFO, a device, a socket or an open descriptor (/dev/stdout) is
// written to directly. On failure an existing regular file is left byte for byte as it was and no
// temporary file remains.
//
// The name is taken as NativeName gives it (any bytes). A regular file the user may not write
// (its permissions, for the effective user) is refused as a shell's redirect refuses it; the
// folder is synced once the new file has its name. A signal that ends the program during the
// write leaves no temporary file. With Reader::Required a FIFO nobody reads is refused at once
// instead of waited on (for the window, which must not freeze).
enum class Reader { Wait, Required };
std::optional<WriteFailure> WriteWholeFile(const QString& path, QByteArrayView content, Reader reader = Reader::Wait);

// The same with content too large to hold at once: `produce` hands each piece in order to the
// writer it is given, which says whether the piece was written, and says whether it handed all of
// them. A piece not written, or a false from `produce`, fails the whole write as any failed write
// does; an exception from `produce` leaves no file either and goes on to the caller.
using PieceWriter = std::function<bool(QByteArrayView piece)>;
using ContentPieces = std::function<bool(const PieceWriter& write)>;
std::optional<WriteFailure> WriteWholeFileInPieces(const QString& path, const ContentPieces& produce, Reader reader = Reader::Wait);

// The file `path` stands for once its links are followed, absolute and with its folder's own links
// resolved, so that two names of one file not made yet (a dangling link and its target) give the
// same; empty for what is written straight into or cannot be told.
QString ResolvedName(const QString& path);

// Whether `path` is written to directly (a FIFO, a device, a socket, a descriptor) rather than replaced.
bool WritesStraight(const QString& path);
