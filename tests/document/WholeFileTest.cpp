// The one writer of every output: each step of the write failing leaves the old file byte for byte and
// nothing beside it; permissions and links are kept as QSaveFile kept them; pipes, sockets and
// descriptors are written into, not replaced.
#include "tests/support/FolderFiles.h"
#include "tests/support/WriteFaults.h"
#include "document/wholefile/NativeName.h"
#include "document/wholefile/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <new>
#include <optional>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

mode_t ModeOf(const QString& path)
{
    struct stat status{};
    ::lstat(QFile::encodeName(path).constData(), &status);
    return status.st_mode;
}

// Bytes that are not all alike, larger than any buffer on the way, so that a cut shows.
QByteArray Content()
{
    QByteArray bytes;
    for (int i = 0; bytes.size() < 200000; ++i)
        bytes += QByteArray::number(i) + ',';
    return bytes;
}

QString Reason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

QByteArray ReadSome(int fd)
{
    QByteArray bytes(1 << 16, '\0');
    const ssize_t got = ::read(fd, bytes.data(), static_cast<std::size_t>(bytes.size()));
    bytes.resize(got > 0 ? got : 0);
    return bytes;
}

} // namespace

TEST(WholeFile, AnyStepFailingLeavesTheOldFileAndNothingBesideIt)
{
    if (RanPreloaded())
        return;
    const QByteArray content = Content();
    const long size = content.size();
    const WriteFault faults[] = {
        {"write", 0, ENOSPC},        {"write", 1, ENOSPC},  {"write", size / 2, EIO},
        {"write", size - 1, ENOSPC}, // the last byte: the cut comes with the final write
        {"fsync", 1, EIO},           {"close", 1, EIO},     {"rename", 1, ENOSPC},
    };
    for (const bool unnamedFiles : {true, false})
    for (const bool existed : {true, false})
        for (const WriteFault& fault : faults) {
            SCOPED_TRACE(Describe(fault) + (existed ? ", over an existing file" : ", as a new file") +
                         (unnamedFiles ? "" : ", on a file system without unnamed files"));
            QTemporaryDir folder;
            ASSERT_TRUE(folder.isValid());
            const QString path = folder.filePath(QStringLiteral("out.bin"));
            if (existed)
                Put(path, "the old file\n");
            std::optional<WriteFailure> failure;
            long failed = 0;
            {
                const FailingWrites failing(folder.path(), fault, unnamedFiles);
                failure = WriteWholeFile(path, content);
                failed = failing.Failed();
            }
            EXPECT_GE(failed, 1) << "the fault was never reached";
            ASSERT_TRUE(failure.has_value());
            EXPECT_TRUE(failure->created);
            EXPECT_EQ(failure->reason, Reason(fault.error));
            EXPECT_EQ(Entries(folder.path()), existed ? QStringList{QStringLiteral("out.bin")} : QStringList{});
            if (existed) {
                EXPECT_EQ(Contents(path), "the old file\n");
            }
        }
}

TEST(WholeFile, AFaultPastTheLastByteIsNeverReached)
{
    if (RanPreloaded())
        return;
    for (const bool unnamedFiles : {true, false}) {
        SCOPED_TRACE(unnamedFiles ? "with unnamed files" : "without unnamed files");
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("out.bin"));
        Put(path, "the old file\n");
        const QByteArray content = Content();
        const FailingWrites failing(folder.path(), {"write", content.size(), ENOSPC}, unnamedFiles);
        EXPECT_FALSE(WriteWholeFile(path, content));
        EXPECT_EQ(failing.Failed(), 0);
        EXPECT_EQ(Contents(path), content);
        EXPECT_EQ(Entries(folder.path()), QStringList{QStringLiteral("out.bin")});
    }
}

// Content made piece by piece is written whole or not at all: a piece that fails to be written, a
// maker that gives up after some pieces or throws leave the old file and nothing beside it.
TEST(WholeFile, ContentInPiecesIsWrittenWholeOrNotAtAll)
{
    if (RanPreloaded())
        return;
    const QByteArray content = Content();
    constexpr qsizetype kPiece = 7001; // not a divisor of the content, so the last piece is short
    enum class Maker { Whole, GivesUp, Throws };
    struct Case {
        const char* what;
        Maker maker;
        std::optional<WriteFault> fault;
    };
    const Case cases[] = {
        {"whole", Maker::Whole, std::nullopt},
        {"a write failing halfway", Maker::Whole, WriteFault{"write", content.size() / 2, ENOSPC}},
        {"the maker giving up", Maker::GivesUp, std::nullopt},
        {"the maker throwing", Maker::Throws, std::nullopt},
    };
    for (const bool unnamedFiles : {true, false})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (unnamedFiles ? "" : ", on a file system without unnamed files"));
            QTemporaryDir folder;
            const QString path = folder.filePath(QStringLiteral("out.bin"));
            Put(path, "the old file\n");
            int pieces = 0;
            const auto produce = [&](const PieceWriter& write) {
                for (qsizetype at = 0; at < content.size(); at += kPiece) {
                    if (c.maker != Maker::Whole && at >= content.size() / 2) {
                        if (c.maker == Maker::Throws)
                            throw std::bad_alloc();
                        return false;
                    }
                    ++pieces;
                    if (!write(QByteArrayView(content).sliced(at, std::min(kPiece, content.size() - at))))
                        return false;
                }
                return true;
            };
            std::optional<WriteFailure> failure;
            bool thrown = false;
            {
                const FailingWrites failing(folder.path(), c.fault.value_or(WriteFault{"write", content.size(), ENOSPC}), unnamedFiles);
                try {
                    failure = WriteWholeFileInPieces(path, produce);
                } catch (const std::bad_alloc&) {
                    thrown = true;
                }
                if (c.fault)
                    EXPECT_GE(failing.Failed(), 1);
                else
                    EXPECT_EQ(failing.Failed(), 0);
            }
            EXPECT_GT(pieces, 1);
            EXPECT_EQ(thrown, c.maker == Maker::Throws);
            EXPECT_EQ(Entries(folder.path()), QStringList{QStringLiteral("out.bin")});
            if (c.maker == Maker::Whole && !c.fault) {
                EXPECT_FALSE(failure);
                EXPECT_EQ(Contents(path), content);
                continue;
            }
            EXPECT_EQ(failure.has_value(), !thrown);
            if (c.fault) {
                ASSERT_TRUE(failure);
                EXPECT_EQ(failure->reason, Reason(c.fault->error));
            }
            EXPECT_EQ(Contents(path), "the old file\n");
        }
}

TEST(WholeFile, KeepsPermissionsAndFollowsLinksAsQSaveFileDid)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("file.csv"));
    const QString link = folder.filePath(QStringLiteral("link.csv"));
    const QString dangling = folder.filePath(QStringLiteral("dangling.csv"));
    Put(file, "old");
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0640), 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("file.csv"), link));
    ASSERT_TRUE(QFile::link(QStringLiteral("made.csv"), dangling));

    ASSERT_FALSE(WriteWholeFile(link, "through the link"));
    EXPECT_TRUE(S_ISLNK(ModeOf(link))) << "the link stays a link";
    EXPECT_EQ(Contents(file), "through the link");
    EXPECT_EQ(ModeOf(file) & 07777, 0640u) << "the old file's permissions";

    ASSERT_FALSE(WriteWholeFile(dangling, "made"));
    EXPECT_TRUE(S_ISLNK(ModeOf(dangling)));
    EXPECT_EQ(Contents(folder.filePath(QStringLiteral("made.csv"))), "made");

    for (const mode_t mask : {mode_t{022}, mode_t{077}}) {
        const mode_t saved = ::umask(mask);
        const QString fresh = folder.filePath(QStringLiteral("new-%1.csv").arg(mask));
        const auto failure = WriteWholeFile(fresh, "new");
        ::umask(saved);
        ASSERT_FALSE(failure);
        EXPECT_EQ(ModeOf(fresh) & 07777, 0666u & ~mask) << "umask " << mask;
    }
    EXPECT_EQ(Entries(folder.path()).join(' '), "dangling.csv file.csv link.csv made.csv new-18.csv new-63.csv")
        << "nothing else beside them";
}

TEST(WholeFile, AFolderIsRefusedWithTheSystemsReason)
{
    QTemporaryDir folder;
    const auto failure = WriteWholeFile(folder.path(), "x");
    ASSERT_TRUE(failure);
    EXPECT_FALSE(failure->created);
    EXPECT_EQ(failure->reason, Reason(EISDIR));
    EXPECT_TRUE(Entries(folder.path()).isEmpty());
}

TEST(WholeFile, PipesSocketsAndDescriptorsAreWrittenIntoNotReplaced)
{
    QTemporaryDir folder;
    const QByteArray content = "angle_deg,rays\n0,239\n"; // fits in any pipe's buffer: nothing waits
    const QString fifo = folder.filePath(QStringLiteral("fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // The reader is there first, so that opening the FIFO to write does not wait.
    const int reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_TRUE(WritesStraight(fifo));
    EXPECT_FALSE(WriteWholeFile(fifo, content));
    EXPECT_EQ(ReadSome(reader), content);
    ::close(reader);
    EXPECT_TRUE(S_ISFIFO(ModeOf(fifo)));

    const QString socketPath = folder.filePath(QStringLiteral("socket"));
    const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(socketPath);
    ASSERT_LT(static_cast<std::size_t>(name.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
    ASSERT_EQ(::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listening, 1), 0);
    EXPECT_FALSE(WriteWholeFile(socketPath, content)); // connects at once: the backlog takes it
    const int accepted = ::accept(listening, nullptr, nullptr);
    ASSERT_GE(accepted, 0);
    EXPECT_EQ(ReadSome(accepted), content);
    ::close(accepted);
    ::close(listening);
    EXPECT_TRUE(S_ISSOCK(ModeOf(socketPath)));
    EXPECT_EQ(Entries(folder.path()), (QStringList{QStringLiteral("fifo"), QStringLiteral("socket")}));

    // A descriptor's name is that descriptor, where it points now: an appending one keeps what it had.
    const QString log = folder.filePath(QStringLiteral("log"));
    Put(log, "earlier lines\n");
    const int appending = ::open(QFile::encodeName(log).constData(), O_WRONLY | O_APPEND);
    ASSERT_GE(appending, 0);
    for (const QString& form : {QStringLiteral("/dev/fd/%1"), QStringLiteral("/proc/self/fd/%1")})
        EXPECT_FALSE(WriteWholeFile(form.arg(appending), content)) << form.toStdString();
    ::close(appending);
    EXPECT_EQ(Contents(log), "earlier lines\n" + content + content);
}

TEST(WholeFile, APipeWithNoReaderIsAFailureNotTheEndOfTheProgram)
{
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ::close(ends[0]);
    const auto failure = WriteWholeFile(QStringLiteral("/proc/self/fd/%1").arg(ends[1]), "nobody reads this");
    ::close(ends[1]);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->reason, Reason(EPIPE));
    sigset_t pending;
    sigpending(&pending);
    EXPECT_FALSE(sigismember(&pending, SIGPIPE)) << "the signal the write raised is taken back";
}

TEST(NativeName, AnyBytesComeBackAsTheyWereAndValidUtf8ReadsAsItsText)
{
    const QByteArray names[] = {
        "plain.png",        "日本語.png",      "emoji \xf0\x9f\x98\x80.png", "latin1 \xe9.png", "\x80\xbf lone continuations",
        "cut \xe3\x81",     "overlong \xc0\xaf", "surrogate \xed\xa0\x80",  "past U+10FFFF \xf4\x90\x80\x80", "\xff\xfe",
        // What an escaped byte looks like when it really is text: U+DCE9 cannot be UTF-8, so its
        // three bytes are three escapes and come back the same.
        "\xed\xb3\xa9",
    };
    for (const QByteArray& name : names) {
        SCOPED_TRACE(name.toHex().toStdString());
        const QString text = NameFromNative(name);
        EXPECT_EQ(NativeName(text), name);
        if (QString::fromUtf8(name).toUtf8() == name) {
            EXPECT_EQ(text, QString::fromUtf8(name)) << "valid UTF-8 is its own text";
            EXPECT_EQ(NativeName(text), QFile::encodeName(text));
        } else {
            EXPECT_NE(QFile::encodeName(QFile::decodeName(name)), name) << "Qt's own decoding loses it";
        }
    }
    // A real pair whose low half falls in the escape range stays text.
    const QString pair = QString::fromUtf8("\xf0\x90\x8f\xa9"); // U+103E9: D800 DFE9
    const QString inRange = QString::fromUtf8("\xf3\xb0\x83\xa9"); // U+F00E9: DB80 DCE9
    EXPECT_EQ(NativeName(pair), pair.toUtf8());
    EXPECT_EQ(NativeName(inRange), inRange.toUtf8());
}

// The rename is made lasting by syncing the folder that holds the file: the second fsync under the
// folder (the file's is the first) failing is reported, though the new file is then in place.
TEST(WholeFile, TheFolderIsSyncedAfterTheRename)
{
    if (RanPreloaded())
        return;
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir("inner"));
    const QString path = folder.filePath("inner/out.dat");
    Put(path, "old");
    const FailingWrites failing(folder.path(), {"fsync", 2, EIO});
    const auto failure = WriteWholeFile(path, Content());
    ASSERT_TRUE(failure.has_value());
    EXPECT_TRUE(failure->created);
    EXPECT_EQ(failure->reason, Reason(EIO));
    EXPECT_EQ(failing.Failed(), 1);
    EXPECT_EQ(Contents(path), Content()) << "renamed before the folder's sync";
    EXPECT_EQ(Entries(folder.filePath("inner")), QStringList{"out.dat"});
}
