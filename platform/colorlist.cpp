#include "colorlist.h"

#include "itemkeys.h"
#include "wholelines.h"

namespace platform {

namespace {

// Sizes each line to the list's width, so a long line wraps onto the next
// rows of text instead of being cut short; its rows are whole lines.
class WrappedLines : public WholeLines {
public:
    explicit WrappedLines(QListWidget *list) : WholeLines(list), m_list(list) {}

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem wrapped(option);
        wrapped.features |= QStyleOptionViewItem::WrapText;
        wrapped.rect.setWidth(m_list->viewport()->width());
        return WholeLines::sizeHint(wrapped, index);
    }

private:
    QListWidget *m_list;
};

} // namespace

ColorList::ColorList(QWidget *parent) : QListWidget(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    // In the Tab chain so the keyboard can scroll back through the log; Tab
    // goes on to the next control.
    setFocusPolicy(Qt::StrongFocus);
    setWordWrap(true);
    setTextElideMode(Qt::ElideNone);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setResizeMode(QListView::Adjust);
    setItemDelegate(new WrappedLines(this));
    holdCursorWhileFocused(*this);
}

void ColorList::addTop(const QString &text, const QColor &color, const QString &spoken)
{
    auto *line = new QListWidgetItem(text);
    line->setForeground(color);
    if (!spoken.isEmpty())
        line->setData(Qt::AccessibleTextRole, spoken);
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
