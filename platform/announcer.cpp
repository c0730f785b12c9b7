#include "announcer.h"

#include "accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>

#include <utility>

namespace platform {

namespace {

// A screen reader's pace at its usual rate, with the word it says for a
// notification before the news and the pause after it.
constexpr int kLeadMs = 1000;
constexpr int kPerCharacterMs = 60;

} // namespace

Announcer::Announcer(QWidget *parent) : QWidget(parent), m_pace(nullptr, 0, false)
{
    // Its interface, a notification, is one of the game's own.
    installAccessibility();
    // Nothing to see or click: it only ever speaks.
    setGeometry(0, 0, 0, 0);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Hidden until the first news, so that a reader's review of the window
    // finds nothing empty here.
    setVisible(false);
    connect(&m_pace, &Timer::tick, this, &Announcer::spoken);
    qApp->installEventFilter(this);
}

Announcer &Announcer::of(QWidget *window)
{
    window = window->window();
    if (auto *mine = window->findChild<Announcer *>())
        return *mine;
    return *new Announcer(window);
}

void Announcer::reply(const QString &text)
{
    m_waiting.clear();
    say(text);
}

int Announcer::speakingMs(const QString &text) { return kLeadMs + kPerCharacterMs * int(text.size()); }

void Announcer::announce(const QString &text)
{
    if (m_pace.isEnabled())
        m_waiting = text;
    else
        say(text);
}

void Announcer::say(const QString &text)
{
    // A hidden window has nobody listening; shown later, it would bring its
    // notification back with it and the news would be spoken late.
    if (!window()->isVisible())
        return;
    // The reader speaks a notification when it appears, so each piece of
    // news hides it, names it and shows it again.
    setVisible(false);
    setAccessibleName(text);
    setVisible(true);
    m_pace.setInterval(speakingMs(text));
    m_pace.setEnabled(true);
}

bool Announcer::eventFilter(QObject *watched, QEvent *event)
{
    // Held from the press, before the key acts (a button's Return acts on
    // it); timed again at the release, by the control the key has reached.
    const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    if (key && watched->isWidgetType() && static_cast<QWidget *>(watched)->window() == window())
        yieldToKey();
    return false;
}

// A key makes the reader tell the control the player is on, cutting off
// any news: the next news waits until that has been said.
void Announcer::yieldToKey()
{
    QString answer;
    if (QWidget *on = QApplication::focusWidget())
        if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(on))
            answer = iface->text(QAccessible::Name) + iface->text(QAccessible::Value);
    m_pace.setInterval(speakingMs(answer));
    m_pace.setEnabled(true);
}

void Announcer::spoken()
{
    m_pace.setEnabled(false);
    if (m_waiting.isEmpty()) {
        // Said and done: a window shown again must not say it again.
        setVisible(false);
        return;
    }
    say(std::exchange(m_waiting, QString()));
}

} // namespace platform
