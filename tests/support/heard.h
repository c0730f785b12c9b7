#pragma once

// What a screen reader is given to say on its own: each notification as it
// appears, caught at the moment the bridge is told of it and read then
// through its accessible interface, as the bridge reads it. The offscreen
// platform has no bridge to listen at.

#include "announcer.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QStringList>

class Heard : public QObject {
public:
    Heard() { qApp->installEventFilter(this); }
    ~Heard() override { qApp->removeEventFilter(this); }
    Heard(const Heard &) = delete;
    Heard &operator=(const Heard &) = delete;

    const QStringList &all() const { return m_said; }
    QString last() const { return m_said.isEmpty() ? QString() : m_said.last(); }
    void clear() { m_said.clear(); }

    // Lets `window`'s news that waits for the last words be said, as the
    // reader's pace would; then what was heard last.
    QString lastOnceSaid(QWidget *window)
    {
        platform::Announcer &news = platform::Announcer::of(window);
        while (!news.waiting().isEmpty())
            news.pace().fire();
        return last();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(watched);
            if (iface && iface->role() == QAccessible::Notification) {
                m_said << iface->text(QAccessible::Name);
                caught(m_said.last());
            }
        }
        return false;
    }

protected:
    // Each piece of news as it is caught, for a listener that keeps more.
    virtual void caught(const QString &) {}

private:
    QStringList m_said;
};
