#pragma once

#include <QPixmap>
#include <QElapsedTimer>
#include <QSvgRenderer>
#include <QTimer>
#include <QWidget>

namespace platform {

// Plays an animated SVG movie on a black screen. The renderer runs the SVG's
// own animation; each new frame repaints the player.
class MoviePlayer : public QWidget {
    Q_OBJECT

public:
    explicit MoviePlayer(QWidget *parent = nullptr);

    // Loads the movie (not yet playing); false, with lastError() saying why,
    // when the file is missing or is not a valid SVG.
    bool setMovie(const QString &path);
    QString movie() const { return m_path; }

    // Starts the movie from its beginning.
    void play();
    // Stops it; the frame shown last stays on the screen.
    void stop();
    bool isPlaying() const { return m_playing; }

    QString lastError() const { return m_lastError; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool load();
    QRectF movieRect() const;

    QSvgRenderer m_renderer;
    // Drives the repaints: the renderer's own animation clock asks for none here.
    QTimer m_frames;
    QElapsedTimer m_clock;
    QString m_path;
    QString m_lastError;
    QPixmap m_still;
    bool m_playing = false;
};

} // namespace platform
