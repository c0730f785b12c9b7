#include "timer.h"

#include "runtime.h"
#include "testseam.h"

namespace platform {

Timer::Timer(QObject *parent, int intervalMs, bool enabled)
    : QObject(parent), m_interval(intervalMs), m_enabled(enabled)
{
    connect(&m_timer, &QTimer::timeout, this, &Timer::fire);
    // Armed at design: the first tick can only come once the event loop runs,
    // after the load handler that created it has returned.
    restart();
}

void Timer::setEnabled(bool on)
{
    if (m_enabled == on)
        return;
    m_enabled = on;
    restart();
}

void Timer::setInterval(int ms)
{
    m_interval = ms;
    restart();
}

void Timer::fire()
{
    if (m_enabled && m_interval > 0 && !ending())
        emit tick();
}

void Timer::restart()
{
    m_timer.stop();
    if (m_enabled && m_interval > 0 && !testing::holdsTimers())
        m_timer.start(m_interval);
}

} // namespace platform
