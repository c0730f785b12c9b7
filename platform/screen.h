#pragma once

#include "announcer.h"

#include <QFont>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

class QAbstractButton;
class QEventLoop;
class QPainter;

namespace platform {

class ScreenWindow;

// Why a screen is being unloaded: by the game's code or by its window's close box.
enum class UnloadMode { Code, Frame };

// A screen of the game. It exists for the whole run; its window and controls
// exist only while it is loaded. Its own member variables keep their values
// through unloads and reloads (a load handler sets what it needs).
//
//  - load: creates the window hidden with the controls' design values, then
//    runs Form_Load. Touching a control of an unloaded screen loads it.
//  - unload: Form_QueryUnload may cancel; then Form_Unload runs and the window
//    and controls are discarded. Unloading an unloaded screen does nothing.
//  - hide: loads (hidden) if needed and hides; ends a modal show.
//  - show: loads if needed, makes visible and brings to the front.
//  - showModal: the same, then waits until the screen is hidden or unloaded;
//    timers and other screens keep running meanwhile.
//  - closing the window by its frame is an unload.
//
// The controls are placed in pixels of the screen's design. A design larger
// than the available screen area is scaled down as a whole when it loads,
// controls and fonts together, so that the window and its frame fit; a
// window that would reach past the area is moved inside it when shown.
class Screen : public QObject {
    Q_OBJECT

public:
    Screen();
    ~Screen() override;

    bool isLoaded() const { return m_loaded; }
    // True while build() creates the controls of a load.
    bool isBuilding() const { return m_loading; }
    bool isShown() const;
    bool isShownModal() const { return !m_modalLoops.empty(); }

    void load();
    bool unload(UnloadMode mode = UnloadMode::Code); // false when the query-unload handler cancelled
    void hide();
    void show();
    void showModal();
    // Unload, then hide: the screen is loaded afresh, hidden.
    void reloadHidden();

    // The window; loads the screen when needed.
    QWidget *window();

    // Closes the screen without running any handler (the end of the program).
    void discard();

    // The factor this load drew the screen at: 1 at its design size or on
    // any area that holds it, less on a smaller one. Code that places or
    // sizes controls after build() passes its design pixels and fonts
    // through scaled(); Form_Paint already draws in design pixels.
    qreal scale() const { return m_scale; }
    int scaled(int designPixels) const;
    QRect scaled(const QRect &design) const;
    QFont scaled(const QFont &design) const;
    // The window's size as build() made it.
    QSize designSize() const { return m_designSize; }

protected:
    // Creates the controls, with their design values, on the empty window.
    virtual void build(QWidget *form) = 0;
    virtual void Form_Load() {}
    virtual bool Form_QueryUnload(UnloadMode) { return true; }
    virtual void Form_Unload() {}
    virtual void Form_Paint(QPainter &) {}
    // The window comes forward: shown again after it was hidden, brought
    // back by show() while still shown, or activated from another window. A
    // screen that stays loaded while other screens change what it shows
    // reads that again here. It runs whenever the window comes forward, a
    // message box closing over it included, so it changes only what did
    // change and moves no focus. Never while the screen loads or unloads.
    virtual void Form_Activate() {}
    virtual void Form_Resize() {}

    // What Escape does on this screen, named in build(): press its back
    // button, or close the window as its close box does. A screen that names
    // neither ignores Escape, as one whose way back would end something must.
    void escapePresses(QAbstractButton *backButton);
    void escapeCloses();
    // The control that has the focus whenever the screen comes into view,
    // named in build(): the one the screen is for, never its way back.
    void opensOn(QWidget *mainControl);
    // The answer to a press whose result is only seen: a screen reader says
    // it at once, wherever the focus is. A press that closed the window (or
    // unloaded the screen) is answered by the window the focus goes to.
    void reply(const QString &text);
    // News a screen reader says wherever the focus is, no faster than it
    // can be said; nothing while the window is not shown.
    void tell(const QString &text, News how = {});

private:
    friend class ScreenWindow;
    void frameClose();
    void cameForward();
    void escape();
    void endModal();
    void tearDown();
    void fitToScreen();
    void keepInside();
    void focusMainControl(bool wasVisible);

    QPointer<ScreenWindow> m_window;
    QPointer<QAbstractButton> m_escapeButton;
    QPointer<QWidget> m_mainControl;
    bool m_escapeCloses = false;
    bool m_loaded = false;
    bool m_loading = false;
    bool m_unloading = false;
    std::vector<QEventLoop *> m_modalLoops;
    qreal m_scale = 1.0;
    QSize m_designSize;
};

// A control of a screen. Using it loads the screen when it is not loaded, so
// a handler never touches a discarded widget.
template <class W>
class Ctl {
public:
    explicit Ctl(Screen *owner) : m_owner(owner) {}
    Ctl(const Ctl &) = delete;
    Ctl &operator=(const Ctl &) = delete;

    W *get() const
    {
        m_owner->load();
        return m_widget.data();
    }
    W *operator->() const { return get(); }
    operator W *() const { return get(); }

    // The widget if the screen is loaded, without loading it. A discarded
    // control of an unloaded screen may outlive the unload for a moment (its
    // deletion is deferred); it is never handed out.
    W *peek() const { return m_owner->isLoaded() || m_owner->isBuilding() ? m_widget.data() : nullptr; }

    template <class... Args>
    W *create(Args &&...args)
    {
        m_widget = new W(std::forward<Args>(args)...);
        return m_widget.data();
    }

private:
    Screen *m_owner;
    QPointer<W> m_widget;
};

// A control array (label (0) .. label (N-1)).
template <class W, std::size_t N>
class CtlArray {
public:
    explicit CtlArray(Screen *owner) : m_owner(owner) {}
    CtlArray(const CtlArray &) = delete;
    CtlArray &operator=(const CtlArray &) = delete;

    W *operator[](std::size_t i) const
    {
        m_owner->load();
        return m_widgets.at(i).data();
    }
    W *peek(std::size_t i) const
    {
        return m_owner->isLoaded() || m_owner->isBuilding() ? m_widgets.at(i).data() : nullptr;
    }
    static constexpr std::size_t size() { return N; }

    template <class... Args>
    W *create(std::size_t i, Args &&...args)
    {
        m_widgets.at(i) = new W(std::forward<Args>(args)...);
        return m_widgets.at(i).data();
    }

private:
    Screen *m_owner;
    std::array<QPointer<W>, N> m_widgets;
};

// The one instance of each screen.
namespace registry {
Screen *find(std::type_index type);
Screen *add(std::type_index type, std::unique_ptr<Screen> screen);
void forEach(const std::function<void(Screen &)> &fn);
void destroyAll();
} // namespace registry

template <class T>
T &screen()
{
    const std::type_index key(typeid(T));
    if (Screen *s = registry::find(key))
        return static_cast<T &>(*s);
    return static_cast<T &>(*registry::add(key, std::make_unique<T>()));
}

// The window of a screen: hands its frame's close, paint and resize to the screen.
class ScreenWindow : public QWidget {
    Q_OBJECT

public:
    explicit ScreenWindow(Screen *screen);

    // The size build() gave the window, which its drawings are measured in.
    QSize designSize() const;

protected:
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // The keys no control of the window took: Escape goes back, and Return
    // or Enter press the focused button, as Space does.
    void keyPressEvent(QKeyEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    bool event(QEvent *event) override;

private:
    friend class Screen;
    // Guarded: a discarded window waiting for its deferred deletion may
    // outlive the screen (testing::reset destroys every screen).
    QPointer<Screen> m_screen;
    bool m_discarding = false;
};

} // namespace platform
