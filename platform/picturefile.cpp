#include "picturefile.h"

#include <QFileInfo>
#include <QPainter>
#include <QSvgRenderer>

namespace platform {

namespace {
bool isSvgPath(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("svg") || suffix == QLatin1String("svgz");
}
} // namespace

PictureFile::PictureFile(const QString &path) : m_path(path)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    if (isSvgPath(path)) {
        auto svg = std::make_shared<QSvgRenderer>();
        if (svg->load(path) && svg->isValid())
            m_svg = std::move(svg);
    } else {
        m_image.load(path);
    }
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
        m_svg->render(&painter, r);
    } else {
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(r, m_image);
        painter.restore();
    }
}

} // namespace platform
