/*
 * The signal handler only writes the signal number into one end of a process-wide socket pair. A
 * notifier on the other end then wakes the GUI event loop, where OnActivated records the request,
 * announces it and closes the windows as ordinary GUI code.
 */
#include "quitsignalwatcher.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QWidget>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int g_signalPipe[2] = {-1, -1};

void OnSignal(int signalNumber)
{
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    // Only async-signal-safe work here: the GUI thread reads the byte.
    ssize_t ignored = ::write(g_signalPipe[0], &byte, 1);
    (void)ignored;
}
} // namespace

QuitSignalWatcher::QuitSignalWatcher(QObject* parent)
    : QObject(parent)
{
    // The pair is made once and outlives the watcher, so a later watcher reuses it. If it cannot
    // be made, no handler is installed and the signals keep their current effect.
    if (g_signalPipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0)
        return;
    m_notifier = new QSocketNotifier(g_signalPipe[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &QuitSignalWatcher::OnActivated);

    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGINT, SIGHUP})
        sigaction(sig, &action, nullptr);
}

QuitSignalWatcher::~QuitSignalWatcher()
{
    for (int sig : {SIGTERM, SIGINT, SIGHUP})
        signal(sig, SIG_DFL);
}

void QuitSignalWatcher::OnActivated()
{
    unsigned char byte = 0;
    if (::read(g_signalPipe[1], &byte, 1) != 1)
        return;
    m_quitRequested = true;
    emit QuitRequested(byte);
    // Closing every window lets the event loop end the way it ends for the operator.
    QApplication::closeAllWindows();
    QApplication::quit();
}
