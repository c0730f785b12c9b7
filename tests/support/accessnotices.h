#pragma once

// The notices the game sends a screen reader, caught before the bridge gets
// them: what changed, on which object, and what that object says then.

#include "accessibility.h"

#include <QAccessible>
#include <QList>
#include <QPointer>
#include <QString>

struct AccessNotice {
    QPointer<QObject> object;
    QAccessible::Event type;
    QString name;
};

class AccessNotices {
public:
    AccessNotices()
    {
        platform::watchNotices([this](QObject *object, QAccessible::Event change) {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(object);
            m_caught.append({object, change, iface ? iface->text(QAccessible::Name) : QString()});
        });
    }
    ~AccessNotices() { platform::watchNotices({}); }
    AccessNotices(const AccessNotices &) = delete;
    AccessNotices &operator=(const AccessNotices &) = delete;

    QList<AccessNotice> all() const { return m_caught; }
    void clear() { m_caught.clear(); }

    // The notices of one kind about `object`.
    QList<AccessNotice> about(const QObject *object, QAccessible::Event type) const
    {
        QList<AccessNotice> found;
        for (const AccessNotice &n : m_caught)
            if (n.object == object && n.type == type)
                found << n;
        return found;
    }

private:
    QList<AccessNotice> m_caught;
};
