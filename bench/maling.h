#pragma once

// How the benchmarks measure, in one place so that every figure in bench/README.md means the
// same: processor time of the thread (wall time beside it, which on a busy machine also counts
// other processes), the best over the runs or, where the program is compared with the bare
// side, the median of paired runs; and the process's memory.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <sys/resource.h>
#include <vector>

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

// One run: processor time of the thread and wall time.
struct Tid {
    double cpu = 0;
    double vegg = 0;
};

inline Tid taTid(const std::function<void()>& arbeid)
{
    const double c = prosessortidMs();
    const double v = klokkeMs(CLOCK_MONOTONIC);
    arbeid();
    return { prosessortidMs() - c, klokkeMs(CLOCK_MONOTONIC) - v };
}

// One pair of runs, the program's and the bare side's, the bare side first in every other pair
// so that neither side always finds the caches as the other left them.
template <class Program, class Bar>
std::pair<Tid, Tid> taPar(int runde, Program&& program, Bar&& bar)
{
    Tid p, b;
    if (runde % 2) {
        b = taTid(bar);
        p = taTid(program);
    } else {
        p = taTid(program);
        b = taTid(bar);
    }
    return { p, b };
}

inline double median(std::vector<double> tall)
{
    if (tall.empty())
        return 0;
    std::sort(tall.begin(), tall.end());
    const std::size_t m = tall.size() / 2;
    return tall.size() % 2 ? tall[m] : (tall[m - 1] + tall[m]) / 2;
}

// Paired runs: each run of the program is followed at once by a run of the bare side, and each
// pair gives a ratio of its own, so that a busy moment of the machine falls on both halves of
// one ratio instead of flattering whichever side happened to run in a quiet moment (as the best
// of each side does). The median of the pairs counts; the lowest and highest stand beside it.
struct Parmaling {
    std::vector<double> program;
    std::vector<double> bar;
    void legg(double p, double b)
    {
        program.push_back(p);
        bar.push_back(b);
    }
    std::vector<double> forhold() const
    {
        std::vector<double> f;
        for (std::size_t i = 0; i < program.size(); ++i)
            f.push_back(program[i] / bar[i]);
        return f;
    }
    std::vector<double> forskjell() const
    {
        std::vector<double> f;
        for (std::size_t i = 0; i < program.size(); ++i)
            f.push_back(program[i] - bar[i]);
        return f;
    }
    // "1.12 (1.05-1.31)" for the ratios; with `somForskjell` "+112 ms (+95 to +140)".
    std::string tekst(bool somForskjell = false) const
    {
        const std::vector<double> f = somForskjell ? forskjell() : forhold();
        if (f.empty())
            return "-";
        const auto [lav, hoy] = std::minmax_element(f.begin(), f.end());
        char t[96];
        if (somForskjell)
            std::snprintf(t, sizeof t, "%+.0f ms (%+.0f til %+.0f)", median(f), *lav, *hoy);
        else
            std::snprintf(t, sizeof t, "%.2f (%.2f-%.2f)", median(f), *lav, *hoy);
        return t;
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
