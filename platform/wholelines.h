#pragma once

#include <QStyledItemDelegate>

class QFont;

namespace platform {

// The height of a row that shows a line of this font whole: the line's own
// height, the room accents over capitals (Ñ, Ó) and descenders (J, g) take
// beyond it, and a little air, never less than the font's line spacing.
int wholeLineHeight(const QFont &font);

// Draws rows as the style does, but never lower than a whole line of the
// font they are drawn with: a row sized to the bare text height cuts the
// tilde of a capital Ñ at its top and the tail of a J at its bottom. The
// font is read at each measure, so a style sheet or a scaled font set after
// the view was made sizes its rows anew.
class WholeLines : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit WholeLines(QObject *parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

} // namespace platform
