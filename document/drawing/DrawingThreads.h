// Keeping the threads Qt draws with ready before anything is drawn. Qt's raster engine hands parts
// of large fills, conversions and scalings to the global thread pool and waits for them; when the
// system refuses the pool a thread (a process limit, or too little address space for its stack),
// that part never runs and the wait never ends. So the pool's threads are made once, at start-up,
// where a refusal can still be told, and are kept: the pool never has to make another.
#pragma once

#include <QtGlobal>

class QMessageLogContext;
class QString;

// At most this many; fewer when the system allows fewer.
inline constexpr int kMaxDrawingThreads = 4;

// While alive, tells whether Qt was refused a thread it started (QThread::start says so only in a
// warning, and whatever waits for that thread then waits for ever). One watch at a time.
class ThreadStartWatch {
public:
    ThreadStartWatch();
    ~ThreadStartWatch();
    ThreadStartWatch(const ThreadStartWatch&) = delete;
    ThreadStartWatch& operator=(const ThreadStartWatch&) = delete;
    bool Refused() const;

private:
    int before_;
    void (*previous_)(QtMsgType, const QMessageLogContext&, const QString&);
};

// Makes and keeps the pool's threads; their number, 0 when not one could be made (nothing can be
// drawn then, and the caller says the program cannot start). Call once the application object exists
// and before anything is drawn.
int KeepDrawingThreads();

// Writes the refusal to start for lack of threads to standard error and ends the process with 1 at
// once: a pool with a thread that never started would wait for it for ever at exit.
[[noreturn]] void RefuseToStartForLackOfThreads();
