#pragma once

#include <QColor>
#include <QListWidget>

namespace platform {

// A read-only running log: each new line goes on top, in its own colour.
class ColorList : public QListWidget {
    Q_OBJECT

public:
    explicit ColorList(QWidget *parent = nullptr);

    // `spoken`, when given, is what a screen reader reads for the line in
    // place of its text: what the line's colour tells a reader who sees it.
    void addTop(const QString &text, const QColor &color, const QString &spoken = {});
    QString lineText(int i) const;
    QColor lineColor(int i) const;
};

} // namespace platform
