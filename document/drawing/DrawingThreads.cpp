// Probing how many threads the system grants, then starting and keeping that many in Qt's pool.
#include "document/drawing/DrawingThreads.h"

#include "document/language/ReadyText.h"

#include <QSemaphore>
#include <QThreadPool>
#include <QtGlobal>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <pthread.h>
#include <vector>

namespace {

// Enough for Qt's fill and scaling code, which keeps a few buffers of some kilobytes on the stack;
// far less address space than the default 8 MiB, which a memory limit would refuse sooner.
constexpr unsigned kStackBytes = 1u << 20;

// How many threads can run at once, up to `wanted`: each is made, all wait until the last is
// made or refused, then all end. The system's own answer, not a guess.
int ThreadsGranted(int wanted)
{
    struct Gate {
        QSemaphore open;
    } gate;
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, kStackBytes);
    std::vector<pthread_t> made;
    for (int i = 0; i < wanted; ++i) {
        pthread_t thread;
        const auto wait = [](void* g) -> void* {
            static_cast<Gate*>(g)->open.acquire();
            return nullptr;
        };
        if (pthread_create(&thread, &attributes, wait, &gate) != 0)
            break;
        made.push_back(thread);
    }
    pthread_attr_destroy(&attributes);
    gate.open.release(static_cast<int>(made.size()));
    for (pthread_t thread : made)
        pthread_join(thread, nullptr);
    return static_cast<int>(made.size());
}

// Qt's pool does not say when a thread it makes is refused; QThread::start says so in a warning,
// given on the thread that asked.
std::atomic<int> refusedStarts{0};
QtMessageHandler previousHandler = nullptr;
const char kRefusedStart[] = "QThread::start: Thread creation error";

void CountRefusedStarts(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String(kRefusedStart)))
        ++refusedStarts;
    if (previousHandler)
        previousHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

// Said where no thread may be left to translate with.
const ReadyText kNoThread{"StartUp", QT_TRANSLATE_NOOP("StartUp", "スレッドを作れないため、Photonwalk を起動できません。"), " "};

} // namespace

ThreadStartWatch::ThreadStartWatch() : before_(refusedStarts.load()), previous_(qInstallMessageHandler(CountRefusedStarts))
{
    previousHandler = previous_;
}

ThreadStartWatch::~ThreadStartWatch() { qInstallMessageHandler(previous_); }

bool ThreadStartWatch::Refused() const { return refusedStarts.load() != before_; }

int KeepDrawingThreads()
{
    QThreadPool* pool = QThreadPool::globalInstance();
    const int granted = ThreadsGranted(std::min(kMaxDrawingThreads, std::max(1, pool->maxThreadCount())));
    if (granted == 0)
        return 0;
    pool->setExpiryTimeout(-1);
    pool->setStackSize(kStackBytes);
    pool->setMaxThreadCount(granted);
    // Each task waits until all have started, so each needs a thread of its own; a refused thread's
    // task never runs, so the state outlives this call.
    struct Start {
        QSemaphore running, go;
    };
    const auto start = std::make_shared<Start>();
    bool refused = false;
    int started = 0;
    {
        const ThreadStartWatch watch;
        for (; started < granted && !refused; ++started) {
            pool->start([start] {
                start->running.release();
                start->go.acquire();
            });
            refused = watch.Refused();
        }
    }
    if (refused)
        --started; // that task never runs
    start->running.acquire(started);
    start->go.release(started);
    // A thread refused here, after the probe granted it, leaves the pool waiting for it for good.
    if (refused)
        RefuseToStartForLackOfThreads();
    return started;
}

void RefuseToStartForLackOfThreads()
{
    std::fputs(kNoThread.Text(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(1);
}
