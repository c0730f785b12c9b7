#pragma once

#include <QObject>
#include <QStringList>

namespace platform {

// An ordered list of picture paths, taken by position from 1.
class ImageList : public QObject {
    Q_OBJECT

public:
    explicit ImageList(QObject *parent = nullptr);

    // Appends a picture; gives its position (from 1).
    int add(const QString &path);
    // The path at `index1` (from 1); empty outside the list.
    QString picture(int index1) const;
    int count() const { return int(m_paths.size()); }
    void clear() { m_paths.clear(); }

private:
    QStringList m_paths;
};

} // namespace platform
