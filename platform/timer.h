#pragma once

#include <QObject>
#include <QTimer>

namespace platform {

// A screen's timer: ticks every `interval` ms on the event loop while it is
// enabled, until disabled. Setting the interval to 0 stops it. In test mode
// it never ticks by itself: a test calls fire().
class Timer : public QObject {
    Q_OBJECT

public:
    Timer(QObject *parent, int intervalMs, bool enabled);

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool on);
    int interval() const { return m_interval; }
    void setInterval(int ms);

    // One tick now, as if the interval had passed; nothing when disabled.
    void fire();

signals:
    void tick();

private:
    void restart();

    QTimer m_timer;
    int m_interval;
    bool m_enabled;
};

} // namespace platform
