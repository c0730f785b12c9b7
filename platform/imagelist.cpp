/*
 * Stores picture paths in the order they are added and looks them up by a position counted from 1.
 */
#include "imagelist.h"

namespace platform {

ImageList::ImageList(QObject *parent) : QObject(parent) {}

int ImageList::add(const QString &path)
{
    m_paths.append(path);
    return count();
}

QString ImageList::picture(int index1) const
{
    if (index1 < 1 || index1 > count())
        return {};
    return m_paths.at(index1 - 1);
}

} // namespace platform
