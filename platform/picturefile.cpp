#include "picturefile.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QSvgRenderer>

#include <cmath>

namespace platform {

namespace {
bool isSvgPath(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("svg") || suffix == QLatin1String("svgz");
}
// Screens are built afresh at every load (the control panel every week), and
// parsing a drawing is most of what building a picture costs: each file is
// read once per program run, or again when it changes on disk.
struct Parsed {
    QDateTime modified;
    qint64 size = 0;
    std::shared_ptr<QSvgRenderer> svg;
    QImage image;
};

QHash<QString, Parsed> &parsedFiles()
{
    static QHash<QString, Parsed> files;
    return files;
}

// A drawing painted at one size, ready to copy: the drawings carry text and
// curves that take far longer to draw than to copy, and a screen repaints
// them at the same size again and again.
bool paintCached(const QString &path, QSvgRenderer &svg, QPainter &painter, const QRectF &r)
{
    const QTransform &device = painter.deviceTransform();
    if (svg.animated() || device.type() > QTransform::TxTranslate || !painter.device())
        return false;
    const qreal dpr = painter.device()->devicePixelRatioF();
    // Where the drawing falls inside its first pixel, so the copy lands exactly where a direct paint would.
    const QPointF at = device.map(r.topLeft());
    const QPointF offset(at.x() - std::floor(at.x()), at.y() - std::floor(at.y()));
    const QSize pixels = QSizeF((r.size() + QSizeF(offset.x(), offset.y())) * dpr).toSize() + QSize(1, 1);
    if (pixels.width() * pixels.height() > 1024 * 1024)
        return false;
    const QString key = QStringLiteral("picturefile|%1|%2x%3|%4,%5|%6|%7")
                            .arg(path)
                            .arg(r.width())
                            .arg(r.height())
                            .arg(offset.x())
                            .arg(offset.y())
                            .arg(dpr)
                            .arg(int(painter.renderHints()));
    QPixmap pixmap;
    if (!QPixmapCache::find(key, &pixmap)) {
        QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(dpr);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHints(painter.renderHints());
        svg.render(&p, QRectF(offset, r.size()));
        p.end();
        pixmap = QPixmap::fromImage(std::move(image));
        QPixmapCache::insert(key, pixmap);
    }
    // Back to the painter's own coordinates: a widget painted into its
    // window (or grabbed) is drawn through an offset the painter keeps
    // outside its transform, so the copy must go through the transform too.
    const QPointF corner(std::floor(at.x()), std::floor(at.y()));
    painter.drawPixmap(device.inverted().map(corner), pixmap);
    return true;
}
} // namespace

PictureFile::PictureFile(const QString &path) : m_path(path)
{
    if (path.isEmpty())
        return;
    const QFileInfo info(path);
    if (!info.exists())
        return;
    Parsed &parsed = parsedFiles()[path];
    if (parsed.modified != info.lastModified() || parsed.size != info.size() || (!parsed.svg && parsed.image.isNull())) {
        parsed = Parsed{info.lastModified(), info.size(), nullptr, QImage()};
        if (isSvgPath(path)) {
            auto svg = std::make_shared<QSvgRenderer>();
            if (svg->load(path) && svg->isValid())
                parsed.svg = std::move(svg);
        } else {
            parsed.image.load(path);
        }
    }
    m_svg = parsed.svg;
    m_image = parsed.image;
}

bool PictureFile::isValid() const { return m_svg || !m_image.isNull(); }

QSizeF PictureFile::naturalSize() const
{
    if (m_svg)
        return m_svg->viewBoxF().size();
    return QSizeF(m_image.size());
}

QRectF PictureFile::fitted(const QSizeF &natural, const QRectF &target)
{
    if (natural.isEmpty())
        return target;
    const QSizeF size = natural.scaled(target.size(), Qt::KeepAspectRatio);
    QRectF r(QPointF(), size);
    r.moveCenter(target.center());
    return r;
}

void PictureFile::paint(QPainter &painter, const QRectF &target, bool stretch) const
{
    if (!isValid() || target.isEmpty())
        return;
    const QRectF r = stretch ? target : fitted(naturalSize(), target);
    if (m_svg) {
        if (!paintCached(m_path, *m_svg, painter, r))
            m_svg->render(&painter, r);
    } else {
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(r, m_image);
        painter.restore();
    }
}

} // namespace platform
