#pragma once

// What a screen reader is told, in the order it is told: each notification
// as it is said (caught as it appears, when the bridge is told of it, and
// read then through its interface as the bridge reads it), and each notice
// the game sends that a control's name or description has changed (caught
// before the bridge, which only listens while a screen reader runs). The
// offscreen platform has no bridge to listen at.

#include "accessibility.h"
#include "announcer.h"
#include "testseam.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class ReaderLog : public QObject {
public:
    struct Told {
        enum Kind { Said, Notice };
        Kind kind;
        QPointer<QObject> object;
        // What changed, for a notice; a notification says itself.
        QAccessible::Event change;
        // What the object says once told: its name, or its description for
        // a notice that the description changed.
        QString text;
        // Where the keyboard focus was then: a reader tells a move of the
        // focus before whatever it is told after it.
        QPointer<QWidget> focus = nullptr;
        // The window of the object told.
        QPointer<QWidget> window = nullptr;
    };

    ReaderLog()
    {
        qApp->installEventFilter(this);
        platform::testing::watchNotices([this](QObject *object, QAccessible::Event change) {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(object);
            const QAccessible::Text words =
                change == QAccessible::DescriptionChanged ? QAccessible::Description : QAccessible::Name;
            add({Told::Notice, object, change, iface ? iface->text(words) : QString()});
        });
    }
    ~ReaderLog() override
    {
        platform::testing::watchNotices({});
        qApp->removeEventFilter(this);
    }
    ReaderLog(const ReaderLog &) = delete;
    ReaderLog &operator=(const ReaderLog &) = delete;

    // Everything told, in order.
    const QList<Told> &all() const { return m_told; }
    bool isEmpty() const { return m_told.isEmpty(); }
    void clear() { m_told.clear(); }

    // The notifications said, in order, and the last of them.
    QStringList said() const
    {
        QStringList out;
        for (const Told &t : m_told)
            if (t.kind == Told::Said)
                out << t.text;
        return out;
    }
    QString lastSaid() const
    {
        for (qsizetype i = m_told.size() - 1; i >= 0; --i)
            if (m_told.at(i).kind == Told::Said)
                return m_told.at(i).text;
        return QString();
    }

    // The notices of one kind about `object`, in order.
    QList<Told> notices(const QObject *object, QAccessible::Event change) const
    {
        QList<Told> found;
        for (const Told &t : m_told)
            if (t.kind == Told::Notice && t.object == object && t.change == change)
                found << t;
        return found;
    }

    // Lets the reader of `window` say all it was given, as its pace would;
    // then what was said last.
    QString lastOnceSaid(QWidget *window)
    {
        while (platform::testing::readerDone(window)) {
        }
        return lastSaid();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(watched);
            if (iface && iface->role() == QAccessible::Notification)
                add({Told::Said, watched, QAccessible::ObjectShow, iface->text(QAccessible::Name)});
        }
        return false;
    }

protected:
    // Each thing as it is told, for a listener that keeps more of it.
    virtual void caught(const Told &) {}

private:
    void add(Told told)
    {
        told.focus = QApplication::focusWidget();
        if (told.object && told.object->isWidgetType())
            told.window = static_cast<QWidget *>(told.object.data())->window();
        m_told.append(told);
        caught(told);
    }

    QList<Told> m_told;
};
