#include "wholelines.h"

#include <QFont>
#include <QFontMetrics>

#include <algorithm>

namespace platform {

namespace {

// The letters that reach farthest above and below a line of the game's texts.
const QString kTallest = QStringLiteral("ÑÓÉÁJjgpq");

// Clear pixels between the ink and each edge of the row.
constexpr int kAir = 2;

} // namespace

int wholeLineHeight(const QFont &font)
{
    const QFontMetrics metrics(font);
    const QRect ink = metrics.boundingRect(kTallest);
    // The style centres the line in its row, so whatever reaches past the
    // line at either end needs as much room at both.
    const int past = std::max({0, -ink.top() - metrics.ascent(), ink.bottom() + 1 - metrics.descent()});
    return std::max(metrics.lineSpacing(), metrics.height() + 2 * past) + 2 * kAir;
}

WholeLines::WholeLines(QObject *parent) : QStyledItemDelegate(parent) {}

QSize WholeLines::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize hint = QStyledItemDelegate::sizeHint(option, index);
    // The font the row is drawn with: the view's, or the row's own.
    QStyleOptionViewItem drawn(option);
    initStyleOption(&drawn, index);
    const int line = QFontMetrics(drawn.font).height();
    // The style's height holds the text's lines (one, or more when they
    // wrap) with no room past them; that room goes on top.
    hint.setHeight(std::max(hint.height(), line) + wholeLineHeight(drawn.font) - line);
    return hint;
}

} // namespace platform
