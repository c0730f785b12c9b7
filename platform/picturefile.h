#pragma once

#include <QImage>
#include <QRectF>
#include <QString>

#include <memory>

class QPainter;
class QSvgRenderer;

namespace platform {

// A picture file of the game, SVG or raster (a path or a Qt resource),
// read once and painted at any size.
class PictureFile {
public:
    PictureFile() = default;
    explicit PictureFile(const QString &path);

    const QString &path() const { return m_path; }
    // False when there is no path, or the file is missing or unreadable.
    bool isValid() const;
    QSizeF naturalSize() const;

    // Paints into `target`, keeping the aspect ratio (centred) unless `stretch`.
    void paint(QPainter &painter, const QRectF &target, bool stretch) const;

    // The part of `target` a picture of `natural` size covers, kept in proportion.
    static QRectF fitted(const QSizeF &natural, const QRectF &target);

private:
    QString m_path;
    // Shared: a renderer is a QObject and cannot be copied.
    std::shared_ptr<QSvgRenderer> m_svg;
    QImage m_image;
};

} // namespace platform
