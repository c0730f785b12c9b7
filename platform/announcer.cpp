#include "announcer.h"

#include "notification.h"
#include "speechstate.h"
#include "testseam.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QHash>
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

QHash<const QWidget *, Announcer *> &announcers() { return SpeechState::get().announcers; }

} // namespace

// The reader tells every control that gets the focus, whether a key or the
// game moved it there, and a key cuts it short to tell the control the
// player is on: one watcher of keys and focus answers for every window.
class Listener : public QObject {
public:
    static void ensure()
    {
        SpeechState &speech = SpeechState::get();
        if (!speech.listener)
            speech.listener = new Listener(&speech);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Taken once a key, where it first arrives (the control with the
        // focus), before the key acts; a key that moves the focus is timed
        // again by the control it reaches.
        if (event->type() == QEvent::KeyPress && watched == QApplication::focusWidget()
            && !isModifier(static_cast<QKeyEvent *>(event)->key())) {
            auto *control = static_cast<QWidget *>(watched);
            if (Announcer *news = Announcer::find(control->window()))
                news->answer(control);
        }
        return false;
    }

private:
    explicit Listener(SpeechState *speech) : QObject(speech)
    {
        qApp->installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this, &Listener::focusMoved);
    }

    void focusMoved(QWidget *, QWidget *now)
    {
        if (!now || !now->window()->isVisible())
            return;
        QWidget *window = now->window();
        if (QString &handedOn = SpeechState::get().run.handedOn; !handedOn.isEmpty()) {
            Announcer *news = Announcer::of(window);
            news->answer(now);
            news->answerNext(std::exchange(handedOn, QString()));
        } else if (Announcer *news = Announcer::find(window)) {
            news->answer(now);
        }
    }
};

Announcer::Announcer(QWidget *window) : QObject(window), m_pace(nullptr, 0, false)
{
    connect(&m_pace, &Timer::tick, this, &Announcer::spoken);
    announcers().insert(window, this);
    Listener::ensure();
}

Announcer::~Announcer()
{
    // The application may have gone first, and its speech with it.
    if (SpeechState *speech = SpeechState::current(); speech && speech->announcers.value(window()) == this)
        speech->announcers.remove(window());
}

Announcer *Announcer::find(const QWidget *window) { return announcers().value(window); }

Announcer *Announcer::of(QWidget *window)
{
    window = window->window();
    if (Announcer *mine = find(window))
        return mine;
    return new Announcer(window);
}

int Announcer::speakingMs(const QString &text) { return kLeadMs + kPerCharacterMs * int(text.size()); }

// The one place that decides whether an answer is said now or handed on.
void Announcer::reply(QWidget *from, const QString &text, bool closing)
{
    Listener::ensure();
    QWidget *window = from ? from->window() : nullptr;
    if (window && window->isVisible() && !closing) {
        of(window)->answerNow(text);
        return;
    }
    QWidget *focus = QApplication::focusWidget();
    if (focus && focus->window() != window && focus->window()->isVisible())
        of(focus)->answerNext(text);
    else
        SpeechState::get().run.handedOn = text;
}

void Announcer::tell(QWidget *from, const QString &text, News how)
{
    if (!from || !from->window()->isVisible())
        return;
    Piece piece{text, std::move(how.onSaid), how.waitsForNews};
    if (how.urgent)
        of(from)->tellUrgent(std::move(piece));
    else
        of(from)->tellNews(std::move(piece));
}

QWidget *Announcer::window() const { return static_cast<QWidget *>(parent()); }

// A hidden window has nobody listening; shown later, it would bring its
// notification back with it and the news would be spoken late.
bool Announcer::listened() const { return window()->isVisible(); }

void Announcer::hideNotes()
{
    for (Notification *note : m_notes)
        if (note)
            note->setVisible(false);
}

void Announcer::answerNow(const QString &text)
{
    m_run.waiting = {};
    m_run.answer.clear();
    say(text, Saying::Answer);
}

void Announcer::answerNext(const QString &text)
{
    if (m_run.saying == Saying::Answer)
        m_run.answer = text;
    else
        answerNow(text);
}

void Announcer::tellNews(Piece news)
{
    if (free() && m_run.urgent.isEmpty())
        sayPiece(std::move(news), Saying::News);
    else
        m_run.waiting = std::move(news);
}

void Announcer::tellUrgent(Piece news)
{
    // Older news still waiting is dropped: this is newer.
    m_run.waiting = {};
    m_run.urgent.append(std::move(news));
    if (free() || (m_run.saying == Saying::News && !m_run.urgent.first().waitsForNews))
        sayPiece(m_run.urgent.takeFirst(), Saying::Urgent);
}

void Announcer::sayPiece(Piece piece, Saying what)
{
    // What it does may move the focus, which the reader starts to tell: the
    // news, given right after, cuts that short and is said last.
    if (piece.onSaid)
        piece.onSaid();
    say(piece.text, what);
}

void Announcer::say(const QString &text, Saying what)
{
    if (!listened())
        return;
    // A reader reads a notification by the name it has when the reader
    // comes to its show, not the name it had then (Orca 43). One
    // notification renamed for each piece would have news cut short before
    // the reader caught up read in the newer words, and those again at
    // their own show: a goal cut short by the whistle, and the whistle
    // heard twice. The notification just said keeps its words, and the
    // next piece is said by the other.
    Notification *&note = m_notes[m_run.next];
    if (!note)
        note = new Notification(window());
    m_run.next = (m_run.next + 1) % m_notes.size();
    hideNotes();
    note->setAccessibleName(text);
    note->setVisible(true);
    hold(speakingMs(text), what);
}

void Announcer::hold(int ms, Saying what)
{
    m_run.saying = what;
    m_pace.setInterval(ms);
    m_pace.setEnabled(true);
    testing::readerBusy(window(), ms);
}

void Announcer::answer(QWidget *control)
{
    if (listened())
        hold(speakingMs(answerOf(control)), Saying::Answer);
}

void Announcer::silence()
{
    m_pace.setEnabled(false);
    m_run = {};
    hideNotes();
}

void Announcer::spoken()
{
    m_pace.setEnabled(false);
    // Nobody listens: whatever waits goes, and only the notifications' turn
    // stays.
    if (!listened()) {
        const std::size_t next = m_run.next;
        m_run = {};
        m_run.next = next;
    }
    m_run.saying = Saying::Nothing;
    if (!m_run.answer.isEmpty()) {
        say(std::exchange(m_run.answer, QString()), Saying::Answer);
        return;
    }
    if (!m_run.urgent.isEmpty()) {
        sayPiece(m_run.urgent.takeFirst(), Saying::Urgent);
        return;
    }
    if (!m_run.waiting.text.isEmpty()) {
        sayPiece(std::exchange(m_run.waiting, {}), Saying::News);
        return;
    }
    // Said and done: a window shown again must not say it again.
    hideNotes();
}

} // namespace platform
