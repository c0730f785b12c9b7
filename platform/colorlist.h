#pragma once

#include <QColor>
#include <QListWidget>

namespace platform {

// A read-only running log: each new line goes on top, in its own colour.
class ColorList : public QListWidget {
    Q_OBJECT

public:
    explicit ColorList(QWidget *parent = nullptr);

    void addTop(const QString &text, const QColor &color);
    QString lineText(int i) const;
    QColor lineColor(int i) const;
};

} // namespace platform
