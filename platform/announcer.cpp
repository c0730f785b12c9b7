#include "announcer.h"

#include "accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>

#include <utility>

namespace platform {

namespace {

// A screen reader's pace at its usual rate, with the word it says for a
// notification before the news and the pause after it.
constexpr int kLeadMs = 1000;
constexpr int kPerCharacterMs = 60;

bool isModifier(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta
        || key == Qt::Key_AltGr || key == Qt::Key_CapsLock;
}

// What a reader says of a control it reaches: its name, its value where
// the name does not already hold it (a combo's name holds its choice), and
// the row a list or a grid is on.
QString answerOf(QWidget *control)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(control);
    if (!iface)
        return QString();
    const QString name = iface->text(QAccessible::Name);
    const QString value = iface->text(QAccessible::Value);
    QString answer = value.isEmpty() || name.contains(value) ? name : name + u' ' + value;
    if (QAccessibleInterface *row = iface->focusChild(); row && row != iface) {
        const QString text = row->text(QAccessible::Name);
        if (!text.isEmpty() && !answer.contains(text))
            answer += u' ' + text;
    }
    return answer;
}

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
    connect(qApp, &QApplication::focusChanged, this, &Announcer::focusMoved);
    qApp->installEventFilter(this);
}

Announcer &Announcer::of(QWidget *window)
{
    window = window->window();
    if (auto *mine = window->findChild<Announcer *>())
        return *mine;
    return *new Announcer(window);
}

int Announcer::speakingMs(const QString &text) { return kLeadMs + kPerCharacterMs * int(text.size()); }

void Announcer::announce(const QString &text)
{
    if (!listened())
        return;
    if (free() && m_urgent.isEmpty()) {
        ++m_newsInStretch;
        say(text, Saying::News);
    } else {
        m_waiting = text;
    }
}

void Announcer::announceUrgent(const QString &text, std::function<void()> before)
{
    if (!listened())
        return;
    m_waiting.clear();
    m_urgent.append({text, std::move(before)});
    if (free() || urgentMayCut())
        sayUrgent(m_urgent.takeFirst());
}

bool Announcer::urgentMayCut() const { return m_saying == Saying::News && m_newsInStretch > 1; }

void Announcer::reply(const QString &text)
{
    m_waiting.clear();
    say(text, Saying::Answer);
}

// A hidden window has nobody listening; shown later, it would bring its
// notification back with it and the news would be spoken late.
bool Announcer::listened() const { return window()->isVisible(); }

void Announcer::say(const QString &text, Saying what)
{
    if (!listened())
        return;
    // The reader speaks a notification when it appears, so each piece of
    // news hides it, names it and shows it again.
    setVisible(false);
    setAccessibleName(text);
    setVisible(true);
    hold(speakingMs(text), what);
}

void Announcer::sayUrgent(Urgent news)
{
    // What `before` does may move the focus, which the reader starts to
    // tell: the news, given right after, cuts that short and is said last.
    if (news.before)
        news.before();
    m_newsInStretch = 0;
    say(news.text, Saying::Urgent);
}

void Announcer::hold(int ms, Saying what)
{
    m_saying = what;
    m_pace.setInterval(ms);
    m_pace.setEnabled(true);
    emit busy(ms);
}

void Announcer::answer(QWidget *control)
{
    hold(speakingMs(answerOf(control)), Saying::Answer);
}

bool Announcer::eventFilter(QObject *watched, QEvent *event)
{
    // A key cuts the reader short and has it tell the control the player
    // is on: the news waits for that. Taken once a key, where it first
    // arrives (the control with the focus), before the key acts; a key
    // that moves the focus is timed again by the control it reaches.
    if (event->type() == QEvent::KeyPress && watched == QApplication::focusWidget()
        && static_cast<QWidget *>(watched)->window() == window()
        && !isModifier(static_cast<QKeyEvent *>(event)->key()))
        answer(static_cast<QWidget *>(watched));
    return false;
}

// The reader tells every control that gets the focus, whether a key or
// the game moved it there.
void Announcer::focusMoved(QWidget *, QWidget *now)
{
    if (now && now->window() == window() && listened())
        answer(now);
}

void Announcer::spoken()
{
    m_pace.setEnabled(false);
    m_saying = Saying::Nothing;
    if (!listened()) {
        m_urgent.clear();
        m_waiting.clear();
    }
    if (!m_urgent.isEmpty()) {
        sayUrgent(m_urgent.takeFirst());
        return;
    }
    if (!m_waiting.isEmpty()) {
        ++m_newsInStretch;
        say(std::exchange(m_waiting, QString()), Saying::News);
        return;
    }
    // Said and done: a window shown again must not say it again.
    setVisible(false);
}

} // namespace platform
