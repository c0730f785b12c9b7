#include "colorlist.h"

namespace platform {

ColorList::ColorList(QWidget *parent) : QListWidget(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    // In the Tab chain so the keyboard can scroll back through the log; Tab
    // goes on to the next control.
    setFocusPolicy(Qt::StrongFocus);
    setUniformItemSizes(true);
}

void ColorList::addTop(const QString &text, const QColor &color)
{
    auto *line = new QListWidgetItem(text);
    line->setForeground(color);
    line->setFlags(Qt::ItemIsEnabled);
    insertItem(0, line);
    scrollToTop();
}

QString ColorList::lineText(int i) const
{
    const QListWidgetItem *line = item(i);
    return line ? line->text() : QString();
}

QColor ColorList::lineColor(int i) const
{
    const QListWidgetItem *line = item(i);
    return line ? line->foreground().color() : QColor();
}

} // namespace platform
