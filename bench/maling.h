#pragma once

// How the benchmarks measure, in one place so that every figure in bench/README.md means the
// same: the best processor time of the thread over the runs (wall time beside it, which on a
// busy machine also counts other processes), and the process's memory.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <algorithm>
#include <ctime>
#include <functional>
#include <limits>
#include <sys/resource.h>

inline double klokkeMs(clockid_t klokke)
{
    timespec t {};
    clock_gettime(klokke, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

inline double prosessortidMs() { return klokkeMs(CLOCK_THREAD_CPUTIME_ID); }

// Best processor time of the thread (and wall time) over the runs it was given.
struct Maling {
    double cpu = std::numeric_limits<double>::max();
    double vegg = std::numeric_limits<double>::max();
    void ta(const std::function<void()>& arbeid)
    {
        const double c = prosessortidMs();
        const double v = klokkeMs(CLOCK_MONOTONIC);
        arbeid();
        cpu = std::min(cpu, prosessortidMs() - c);
        vegg = std::min(vegg, klokkeMs(CLOCK_MONOTONIC) - v);
    }
};

// The highest resident size the process has had, in MB.
inline double toppMb()
{
    rusage bruk {};
    getrusage(RUSAGE_SELF, &bruk);
    return static_cast<double>(bruk.ru_maxrss) / 1024.0;
}

// The resident size now, in MB.
inline double minneMb()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> felt = f.readAll().split(' ');
    return static_cast<double>(felt.value(1).toLongLong()) * 4096.0 / (1024 * 1024);
}
