#include "screen.h"

#include "accessibility.h"
#include "announcer.h"
#include "fit.h"
#include "runtime.h"
#include "testseam.h"
#include "timer.h"

#include "stepbutton.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <map>
#include <utility>

namespace platform {

// --- registry -----------------------------------------------------------------

namespace registry {
namespace {
struct Entries {
    std::map<std::type_index, std::unique_ptr<Screen>> byType;
    std::vector<Screen *> inOrder;
};
Entries &entries()
{
    static Entries e;
    return e;
}
} // namespace

Screen *find(std::type_index type)
{
    auto it = entries().byType.find(type);
    return it == entries().byType.end() ? nullptr : it->second.get();
}

Screen *add(std::type_index type, std::unique_ptr<Screen> screen)
{
    Screen *raw = screen.get();
    entries().byType.emplace(type, std::move(screen));
    entries().inOrder.push_back(raw);
    return raw;
}

void forEach(const std::function<void(Screen &)> &fn)
{
    // A copy: fn may create further screens.
    const std::vector<Screen *> all = entries().inOrder;
    for (Screen *s : all)
        fn(*s);
}

void destroyAll()
{
    forEach([](Screen &s) { s.discard(); });
    entries().inOrder.clear();
    entries().byType.clear();
}
} // namespace registry

// --- window -------------------------------------------------------------------

ScreenWindow::ScreenWindow(Screen *screen) : m_screen(screen)
{
    installAccessibility();
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(appTitle());
    new Announcer(this);
}

void ScreenWindow::closeEvent(QCloseEvent *event)
{
    if (m_discarding || ending() || !m_screen) {
        event->accept();
        return;
    }
    // The frame's close box is an unload, which the screen may refuse.
    event->ignore();
    m_screen->frameClose();
}

void ScreenWindow::paintEvent(QPaintEvent *)
{
    // A discarded window belongs to no load: its screen may be loaded afresh
    // with other controls, so the window must not call its handlers.
    if (m_discarding || !m_screen)
        return;
    QPainter painter(this);
    // The screen draws in its design pixels, as its controls were placed.
    const qreal scale = m_screen->scale();
    if (scale != 1.0)
        painter.scale(scale, scale);
    m_screen->Form_Paint(painter);
}

bool ScreenWindow::event(QEvent *event)
{
    // Before the window's own handling, so that what the screen reads again
    // is in place when the focus and a screen reader come to it.
    if ((event->type() == QEvent::Show || event->type() == QEvent::WindowActivate) && !m_discarding && m_screen)
        m_screen->cameForward();
    return QWidget::event(event);
}

void ScreenWindow::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    // A window manager frames a window after it shows, and tells by moving it.
    fit::noteFrame(*this);
}

QSize ScreenWindow::designSize() const
{
    return m_screen && m_screen->designSize().isValid() ? m_screen->designSize() : size();
}

void ScreenWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!m_discarding && m_screen && m_screen->isLoaded())
        m_screen->Form_Resize();
}

void ScreenWindow::keyPressEvent(QKeyEvent *event)
{
    if (m_discarding || !m_screen || event->isAutoRepeat()) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Escape:
        event->accept();
        m_screen->escape();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // A plain button takes only Space outside a dialog: the Return it
        // leaves reaches the window. Step buttons stay for the mouse alone.
        auto *button = qobject_cast<QAbstractButton *>(focusWidget());
        if (button && !qobject_cast<StepButton *>(button) && button->isEnabled() && button->isVisible()) {
            event->accept();
            button->click();
            return;
        }
        break;
    }
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

// --- screen -------------------------------------------------------------------

namespace {
void bringToFront(QWidget *window)
{
    // The offscreen platform of the tests has no stacking to change.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return;
    window->raise();
    window->activateWindow();
}
} // namespace

Screen::Screen() = default;

Screen::~Screen()
{
    if (m_window)
        delete m_window.data();
}

bool Screen::isShown() const { return m_loaded && m_window && m_window->isVisible(); }

void Screen::load()
{
    if (m_loaded || m_loading)
        return;
    m_loading = true;
    m_window = new ScreenWindow(this);
    build(m_window);
    fitToScreen();
    m_loaded = true;
    m_loading = false;
    Form_Load();
}

bool Screen::unload(UnloadMode mode)
{
    if (!m_loaded)
        return true;
    if (m_unloading)
        return true;
    if (!Form_QueryUnload(mode))
        return false;
    m_unloading = true;
    Form_Unload();
    m_unloading = false;
    if (m_loaded) // the unload handler may have unloaded it already
        tearDown();
    return true;
}

void Screen::reloadHidden()
{
    unload();
    hide();
}

void Screen::hide()
{
    load();
    if (!m_window)
        return;
    m_window->hide();
    endModal();
}

void Screen::show()
{
    if (ending())
        return;
    load();
    if (!m_window)
        return;
    const bool wasVisible = m_window->isVisible();
    // A window already shown gets no new Show event as it comes forward.
    if (wasVisible)
        cameForward();
    if (!m_window)
        return;
    keepInside();
    focusMainControl(wasVisible);
    m_window->show();
    // Again with the frame the platform has drawn, where it tells at once.
    keepInside();
    bringToFront(m_window);
}

void Screen::showModal()
{
    if (ending())
        return;
    load();
    if (!m_window)
        return;
    QPointer<ScreenWindow> window = m_window;
    if (window->isVisible() && !isShownModal())
        window->hide(); // modality only takes effect on a fresh show
    window->setWindowModality(Qt::ApplicationModal);
    keepInside();
    focusMainControl(false);
    window->show();
    keepInside();
    bringToFront(window);

    QEventLoop loop;
    m_modalLoops.push_back(&loop);
    detail::enterWait();
    testing::modalShown(*this, loop);
    if (window && window->isVisible() && !ending())
        loop.exec(QEventLoop::DialogExec);
    detail::leaveWait();
    m_modalLoops.erase(std::remove(m_modalLoops.begin(), m_modalLoops.end(), &loop), m_modalLoops.end());
    if (window && m_modalLoops.empty() && !window->isVisible())
        window->setWindowModality(Qt::NonModal);
}

QWidget *Screen::window()
{
    load();
    return m_window.data();
}

void Screen::frameClose() { unload(UnloadMode::Frame); }

void Screen::cameForward()
{
    if (m_loaded && !m_loading && !m_unloading && !ending())
        Form_Activate();
}

void Screen::escapePresses(QAbstractButton *backButton)
{
    m_escapeButton = backButton;
    m_escapeCloses = false;
}

void Screen::escapeCloses()
{
    m_escapeButton = nullptr;
    m_escapeCloses = true;
}

void Screen::opensOn(QWidget *mainControl) { m_mainControl = mainControl; }

void Screen::reply(const QString &text) { Announcer::reply(m_window, text, m_unloading); }

void Screen::tell(const QString &text, News how)
{
    if (isShown())
        Announcer::tell(m_window, text, std::move(how));
}

void Screen::focusMainControl(bool wasVisible)
{
    // A hidden window gives the focus back to the control that had it last,
    // often the button that hid it; a window already on view keeps its own.
    if (wasVisible || !m_mainControl || !m_mainControl->isEnabled())
        return;
    m_mainControl->setFocus(Qt::OtherFocusReason);
}

void Screen::escape()
{
    // A back button that cannot be pressed now cannot be pressed by Escape either.
    if (m_escapeButton) {
        if (m_escapeButton->isEnabled() && m_escapeButton->isVisible())
            m_escapeButton->click();
    } else if (m_escapeCloses) {
        frameClose();
    }
}

int Screen::scaled(int designPixels) const { return fit::scaled(designPixels, m_scale); }
QRect Screen::scaled(const QRect &design) const { return fit::scaled(design, m_scale); }
QFont Screen::scaled(const QFont &design) const { return fit::scaled(design, m_scale); }

void Screen::fitToScreen()
{
    m_designSize = m_window->size();
    m_scale = fit::fittingScale(m_designSize, *m_window);
    if (m_scale < 1.0)
        fit::scaleForm(*m_window, m_scale);
}

void Screen::keepInside()
{
    // Before the window shows, so it never appears past the edge. A window
    // shown for the first time that nothing has placed starts in the middle
    // of the area, where the platform would not know to keep its frame in.
    QWidget *window = m_window.data();
    const QRect area = fit::availableArea(*window);
    if (area.isEmpty())
        return;
    const QMargins frame = fit::frameRoom(*window);
    const QRect outer = window->geometry().marginsAdded(frame);
    QPoint to = outer.topLeft();
    if (!window->testAttribute(Qt::WA_Moved))
        to = area.center() - QPoint(outer.width() / 2, outer.height() / 2);
    else if (area.contains(outer))
        return;
    to.setX(std::max(area.left(), std::min(to.x(), area.right() + 1 - outer.width())));
    to.setY(std::max(area.top(), std::min(to.y(), area.bottom() + 1 - outer.height())));
    // The window's own rectangle, not its position: before a window first
    // shows, a move places its frame's corner where the frame is not yet
    // known, and the platform then puts the frame's whole height below it.
    window->setGeometry(QRect(window->geometry().topLeft() + (to - outer.topLeft()), window->size()));
}

void Screen::endModal()
{
    // Every wait on this screen ends now: it is no longer shown modally, even
    // before the waits have unwound.
    const std::vector<QEventLoop *> loops = std::exchange(m_modalLoops, {});
    for (QEventLoop *loop : loops)
        loop->quit();
    if (m_window && !m_window->isVisible())
        m_window->setWindowModality(Qt::NonModal);
}

void Screen::tearDown()
{
    m_loaded = false;
    // Each load's build names its own way back.
    m_escapeButton = nullptr;
    m_escapeCloses = false;
    m_mainControl = nullptr;
    ScreenWindow *window = m_window.data();
    m_window.clear();
    endModal();
    if (!window)
        return;
    for (Timer *t : window->findChildren<Timer *>())
        t->setEnabled(false);
    window->m_discarding = true;
    window->hide();
    // Deferred: a handler of this screen may still be running.
    detail::discardLater(window);
}

void Screen::discard()
{
    if (m_loaded)
        tearDown();
}

} // namespace platform
