#pragma once

// Watches the X screen from outside a program, as the user sees it: a program is started as a
// process of its own, and the X server's damage reports on the root window (every change to
// anything on the screen) say when its window was mapped, when it was first painted, and when
// the screen stood still again. Needs a display ($DISPLAY) with a window manager, the way the
// program is used; the window manager's frame counts on both sides of a comparison alike.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// One start of a program, in milliseconds from the moment it was started.
struct Skjermforlop {
    bool ok = false;
    // Its first top-level window mapped.
    double kartlagt = -1;
    // The first change after that covering at least half the screen each way: the window's first
    // painting of its own contents.
    double forsteMaling = -1;
    // The last change before the screen stood still: everything the start showed is painted.
    double ferdig = -1;
    // Processor time of the process, every thread, from its start until it was stopped (it was
    // idle while the screen stood still).
    double cpu = 0;
};

class Skjermvakt {
public:
    Skjermvakt()
    {
        m_x = xcb_connect(nullptr, &m_skjermnr);
        if (xcb_connection_has_error(m_x))
            return;
        const xcb_setup_t* oppsett = xcb_get_setup(m_x);
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(oppsett);
        for (int i = 0; i < m_skjermnr; ++i)
            xcb_screen_next(&it);
        m_rot = it.data->root;
        m_bredde = it.data->width_in_pixels;
        m_hoyde = it.data->height_in_pixels;
        const xcb_query_extension_reply_t* damage = xcb_get_extension_data(m_x, &xcb_damage_id);
        if (!damage || !damage->present)
            return;
        m_skadehendelse = damage->first_event + XCB_DAMAGE_NOTIFY;
        std::free(xcb_damage_query_version_reply(
            m_x, xcb_damage_query_version(m_x, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION), nullptr));
        const uint32_t maske = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_x, m_rot, XCB_CW_EVENT_MASK, &maske);
        m_skade = xcb_generate_id(m_x);
        xcb_damage_create(m_x, m_skade, m_rot, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        xcb_flush(m_x);
        m_ok = true;
    }
    ~Skjermvakt()
    {
        if (m_x)
            xcb_disconnect(m_x);
    }
    Skjermvakt(const Skjermvakt&) = delete;
    Skjermvakt& operator=(const Skjermvakt&) = delete;

    bool ok() const { return m_ok; }

    // Starts `program` with `argumenter` in `arbeidsmappe`, and stops it again once the screen has
    // stood still for `stilleMs` after its window was painted (or after `fristMs`, which fails).
    // Changes of a few pixels' width or height (a blinking text cursor) do not count as painting.
    // With `klar`, the stillness counts only once `klar` (asked every quarter second) holds: work
    // that shows nothing while it runs must be over before the screen's stillness means anything.
    Skjermforlop kjor(const QString& program, const QStringList& argumenter, const QString& arbeidsmappe,
                      const std::function<bool()>& klar = {}, int stilleMs = 800, int fristMs = 180000)
    {
        Skjermforlop forlop;
        if (!m_ok)
            return forlop;
        rolig(200);
        const QByteArray sti = program.toLocal8Bit();
        const QByteArray mappe = arbeidsmappe.toLocal8Bit();
        std::vector<QByteArray> arg { sti };
        for (const QString& a : argumenter)
            arg.push_back(a.toLocal8Bit());
        std::vector<char*> argv;
        for (QByteArray& a : arg)
            argv.push_back(a.data());
        argv.push_back(nullptr);

        const double start = naMs();
        const pid_t pid = fork();
        if (pid == 0) {
            if (chdir(mappe.constData()) != 0)
                _exit(127);
            execv(sti.constData(), argv.data());
            _exit(127);
        }
        if (pid < 0)
            return forlop;

        pollfd fd { xcb_get_file_descriptor(m_x), POLLIN, 0 };
        bool ute = false;
        bool erKlar = !klar;
        double spurt = 0;
        for (;;) {
            const double na = naMs() - start;
            if (!erKlar && na - spurt >= 250) {
                spurt = na;
                erKlar = klar();
            }
            if (erKlar && forlop.ferdig >= 0 && na - forlop.ferdig >= stilleMs)
                break;
            if (na > fristMs) {
                ute = true;
                break;
            }
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                // It ended by itself: nothing to stop, and nothing fair to compare.
                return forlop;
            }
            poll(&fd, 1, 20);
            while (xcb_generic_event_t* h = xcb_poll_for_event(m_x)) {
                const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> eier(h, &std::free);
                const double da = naMs() - start;
                const int type = h->response_type & 0x7f;
                if (type == XCB_MAP_NOTIFY && forlop.kartlagt < 0) {
                    forlop.kartlagt = da;
                } else if (type == m_skadehendelse && forlop.kartlagt >= 0) {
                    const auto* skade = reinterpret_cast<const xcb_damage_notify_event_t*>(h);
                    if (skade->area.width <= 3 || skade->area.height <= 3)
                        continue;
                    forlop.ferdig = da;
                    if (forlop.forsteMaling < 0 && skade->area.width * 2 >= m_bredde && skade->area.height * 2 >= m_hoyde)
                        forlop.forsteMaling = da;
                }
            }
        }
        kill(pid, SIGKILL);
        int status = 0;
        rusage bruk {};
        wait4(pid, &status, 0, &bruk);
        forlop.cpu = (bruk.ru_utime.tv_sec + bruk.ru_stime.tv_sec) * 1e3
            + (bruk.ru_utime.tv_usec + bruk.ru_stime.tv_usec) / 1e3;
        forlop.ok = !ute && forlop.forsteMaling >= 0;
        return forlop;
    }

private:
    static double naMs()
    {
        timespec t {};
        clock_gettime(CLOCK_MONOTONIC, &t);
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
    }

    // Lets the window manager finish with the window before (unmapping it) and drops the reports.
    void rolig(int ms)
    {
        const double slutt = naMs() + ms;
        pollfd fd { xcb_get_file_descriptor(m_x), POLLIN, 0 };
        while (naMs() < slutt) {
            poll(&fd, 1, 20);
            while (xcb_generic_event_t* h = xcb_poll_for_event(m_x))
                std::free(h);
        }
    }

    xcb_connection_t* m_x = nullptr;
    int m_skjermnr = 0;
    xcb_window_t m_rot = 0;
    int m_bredde = 0;
    int m_hoyde = 0;
    int m_skadehendelse = -1;
    xcb_damage_damage_t m_skade = 0;
    bool m_ok = false;
};
