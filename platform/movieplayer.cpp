/*
 * Plays an animated SVG on a widget that paints every pixel itself: black first, then the movie
 * fitted in proportion while playing, or otherwise the still frame grabbed when it stopped.
 * setMovie and play both go through load, which reads the file and fills lastError; play also
 * restarts the animation and a 30-per-second repaint timer.
 */
#include "movieplayer.h"

#include "picturefile.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>

namespace platform {

namespace {
constexpr int kFramesPerSecond = 30;
} // namespace

MoviePlayer::MoviePlayer(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(&m_renderer, &QSvgRenderer::repaintNeeded, this, [this] {
        if (m_playing)
            update();
    });
    // 1000 / 30 is 33 ms in whole milliseconds, so about 30 repaints a second.
    m_frames.setInterval(1000 / kFramesPerSecond);
    connect(&m_frames, &QTimer::timeout, this, [this] {
        update();
        // Past its end the movie holds its last frame: no more repaints needed.
        const int length = m_renderer.animationDuration();
        // For a 2000 ms movie the timer stops once more than 2033 ms have passed, one interval
        // past the end, so the final frame gets painted; a length of 0 never stops it.
        if (length > 0 && m_clock.elapsed() > length + 1000 / kFramesPerSecond)
            m_frames.stop();
    });
}

bool MoviePlayer::setMovie(const QString &path)
{
    // stop() grabs a still, which the next line drops at once, so a newly set movie starts on
    // black.
    stop();
    m_still = QPixmap();
    m_path = path;
    const bool ok = load();
    // Loaded but not playing: the renderer's clock must not tick for nothing.
    m_renderer.setFramesPerSecond(0);
    update();
    return ok;
}

bool MoviePlayer::load()
{
    m_lastError.clear();
    const QString shown = QDir::toNativeSeparators(m_path);
    if (m_path.isEmpty()) {
        m_renderer.load(QByteArray());
        m_lastError = QStringLiteral("No se ha indicado ninguna película.");
        return false;
    }
    if (!QFileInfo::exists(m_path)) {
        m_renderer.load(QByteArray());
        m_lastError = QStringLiteral("No se encuentra la película %1.").arg(shown);
        return false;
    }
    if (!m_renderer.load(m_path) || !m_renderer.isValid()) {
        m_lastError = QStringLiteral("La película %1 no se puede leer: no es un SVG válido.").arg(shown);
        return false;
    }
    return true;
}

void MoviePlayer::play()
{
    // Loading afresh restarts the SVG's clock: the movie starts from the beginning.
    m_still = QPixmap();
    // A failed load leaves m_playing false and the frame rate at zero, so the player shows black
    // and lastError says why.
    m_playing = load();
    m_renderer.setFramesPerSecond(m_playing ? kFramesPerSecond : 0);
    m_clock.start();
    if (m_playing)
        m_frames.start();
    update();
}

void MoviePlayer::stop()
{
    if (!m_playing)
        return;
    // Grabbed while m_playing is still true, so the grab paints the current movie frame rather
    // than the previous still or black.
    m_still = grab();
    m_playing = false;
    m_frames.stop();
    m_renderer.setFramesPerSecond(0);
    update();
}

QRectF MoviePlayer::movieRect() const { return PictureFile::fitted(m_renderer.viewBoxF().size(), rect()); }

void MoviePlayer::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (m_playing && m_renderer.isValid()) {
        painter.setRenderHint(QPainter::Antialiasing);
        m_renderer.render(&painter, movieRect());
    } else if (!m_still.isNull()) {
        painter.drawPixmap(rect(), m_still);
    }
}

} // namespace platform
