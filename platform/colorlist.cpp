#include "colorlist.h"

namespace platform {

ColorList::ColorList(QWidget *parent) : QListWidget(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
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
