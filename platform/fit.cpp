#include "fit.h"

#include "wholelines.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QLineEdit>
#include <QScreen>
#include <QTabWidget>
#include <QTextDocument>
#include <QTableView>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform::fit {

namespace {

// The height a title bar and borders take, for platforms that draw none (the
// offscreen platform, an X server without a window manager).
constexpr int kFrameHeight = 40;

// The widest frame drawn so far: a window's frame is only known once it has
// been shown, and the next window will most likely get the same.
QMargins &framesSeen()
{
    static QMargins seen;
    return seen;
}

QMargins largest(const QMargins &a, const QMargins &b)
{
    return {std::max(a.left(), b.left()), std::max(a.top(), b.top()), std::max(a.right(), b.right()),
            std::max(a.bottom(), b.bottom())};
}

// Controls whose children are their own parts (a grid's scroll bars and
// headers, a combo's line edit), laid out by the control itself.
bool placesItsOwnChildren(const QWidget &w)
{
    return qobject_cast<const QAbstractScrollArea *>(&w) || qobject_cast<const QComboBox *>(&w)
        || qobject_cast<const QAbstractSpinBox *>(&w) || qobject_cast<const QLineEdit *>(&w)
        || qobject_cast<const QTabWidget *>(&w);
}

struct Placed {
    QWidget *widget;
    QRect geometry;
    QSize minimum;
    QSize maximum;
    QFont font;
    bool ownFont;
    bool textFitted;
};

void collect(QWidget &parent, std::vector<Placed> &out)
{
    for (QObject *o : parent.children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (!w || w->isWindow())
            continue;
        // A style sheet's font no longer follows its parent's: it is set on
        // the control as one of its own.
        w->ensurePolished();
        out.push_back({w, w->geometry(), w->minimumSize(), w->maximumSize(), w->font(),
                       w->testAttribute(Qt::WA_SetFont) || !w->styleSheet().isEmpty(), textFits(*w)});
        if (!placesItsOwnChildren(*w))
            collect(*w, out);
    }
}

QSize scaledLimit(QSize limit, qreal scale)
{
    const auto one = [scale](int v) { return v >= QWIDGETSIZE_MAX ? v : scaled(v, scale); };
    return {one(limit.width()), one(limit.height())};
}

// A grid's rows and columns were measured in design pixels too.
void scaleTable(QTableView &table, qreal scale)
{
    QHeaderView *rows = table.verticalHeader();
    // Never lower than a whole line of the scaled font, so no row clips its text.
    rows->setDefaultSectionSize(std::max(scaled(rows->defaultSectionSize(), scale), wholeLineHeight(table.font())));
    QHeaderView *columns = table.horizontalHeader();
    columns->setDefaultSectionSize(scaled(columns->defaultSectionSize(), scale));
    // A last column that fills the grid is sized by the grid, not by its
    // design width: set by hand, it would keep that width when the grid
    // later makes room for a scroll bar.
    const bool fills = columns->stretchLastSection();
    const int last = columns->logicalIndex(columns->count() - 1);
    for (int i = 0; i < columns->count(); ++i)
        if (!(fills && i == last))
            columns->resizeSection(i, scaled(columns->sectionSize(i), scale));
    if (fills) {
        columns->setStretchLastSection(false);
        columns->setStretchLastSection(true);
    }
}

} // namespace

void shrinkToFit(QWidget &w, qreal least)
{
    // A style sheet's border and padding take their room once it is applied.
    w.ensurePolished();
    QFont f = w.font();
    const qreal start = f.pointSizeF() > 0 ? f.pointSizeF() : f.pixelSize();
    for (qreal size = start * 0.97; !textFits(w) && size >= start * least; size *= 0.97) {
        if (f.pointSizeF() > 0)
            f.setPointSizeF(size);
        else
            f.setPixelSize(std::max(1, int(size)));
        w.setFont(f);
    }
}

namespace {

// The room a label leaves its text: inside its frame, margin and indent.
QRect textRoom(const QLabel &label)
{
    QRect room = label.contentsRect().marginsRemoved(
        QMargins(label.margin(), label.margin(), label.margin(), label.margin()));
    // A negative indent is the toolkit's own: half an "x", less the margin,
    // on a framed label (a style sheet's border frames it too).
    int indent = label.indent();
    if (indent < 0)
        indent = label.frameWidth() > 0 ? label.fontMetrics().horizontalAdvance(u'x') / 2 - label.margin() : 0;
    const Qt::Alignment align = QStyle::visualAlignment(label.layoutDirection(), label.alignment());
    if (align & Qt::AlignLeft)
        room.setLeft(room.left() + indent);
    else if (align & Qt::AlignRight)
        room.setRight(room.right() - indent);
    if (align & Qt::AlignTop)
        room.setTop(room.top() + indent);
    else if (align & Qt::AlignBottom)
        room.setBottom(room.bottom() - indent);
    return room;
}

bool isRichText(const QLabel &label)
{
    return label.textFormat() == Qt::RichText
        || (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(label.text()));
}

// What a label's text takes, laid out as the label lays it out: rich text
// as a document in the label's font with no margin of its own, plain text
// by the font's metrics; wrapped at the room's width where the label wraps.
QSize textSize(const QLabel &label, int width)
{
    if (isRichText(label)) {
        QTextDocument doc;
        doc.setDefaultFont(label.font());
        doc.setDocumentMargin(0);
        doc.setHtml(label.text());
        if (label.wordWrap())
            doc.setTextWidth(width);
        return {int(std::ceil(doc.idealWidth())), int(std::ceil(doc.size().height()))};
    }
    // An & marks a shortcut, and takes no room, only on a label that has a
    // buddy to give the focus to; any other label shows it as it is.
    int flags = Qt::TextExpandTabs;
    if (label.buddy())
        flags |= Qt::TextShowMnemonic;
    if (label.wordWrap())
        flags |= Qt::TextWordWrap;
    const QRect bounds(0, 0, label.wordWrap() ? width : QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    return label.fontMetrics().boundingRect(bounds, flags, label.text()).size();
}

// The room a push button's style leaves its caption and icon.
QRect buttonContents(const QPushButton &button)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    if (button.isFlat())
        option.features |= QStyleOptionButton::Flat;
    if (button.menu())
        option.features |= QStyleOptionButton::HasMenu;
    if (button.autoDefault() || button.isDefault())
        option.features |= QStyleOptionButton::AutoDefaultButton;
    if (button.isDefault())
        option.features |= QStyleOptionButton::DefaultButton;
    option.text = button.text();
    option.icon = button.icon();
    option.iconSize = button.iconSize();
    return button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
}

} // namespace

bool textFits(const QWidget &w)
{
    if (auto *label = qobject_cast<const QLabel *>(&w)) {
        if (label->text().isEmpty())
            return true;
        const QRect room = textRoom(*label);
        const QSize needed = textSize(*label, room.width());
        return needed.width() <= room.width() && needed.height() <= room.height();
    }
    if (auto *button = qobject_cast<const QPushButton *>(&w)) {
        if (button->text().isEmpty())
            return true;
        const QSize text = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
        QSize needed = text;
        if (!button->icon().isNull())
            needed = QSize(text.width() + button->iconSize().width() + 4,
                           std::max(text.height(), button->iconSize().height()));
        // Inside the bevel, or the padding and border of a style sheet; and
        // clear of the style's own margin on either side.
        const QRect room = buttonContents(*button);
        const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
        return needed.width() <= room.width() && needed.height() <= room.height()
            && needed.width() + 2 * margin <= button->width();
    }
    return true;
}

QRect availableArea(const QWidget &window)
{
    QScreen *screen = window.screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

namespace {
QMargins drawnFrame(const QWidget &window)
{
    const QRect frame = window.frameGeometry();
    const QRect inner = window.geometry();
    return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom()};
}
} // namespace

void noteFrame(const QWidget &window)
{
    if (window.isVisible() && !(window.windowFlags() & Qt::FramelessWindowHint))
        framesSeen() = largest(framesSeen(), drawnFrame(window));
}

QMargins frameRoom(const QWidget &window)
{
    if (window.windowFlags() & Qt::FramelessWindowHint)
        return {};
    noteFrame(window);
    const QMargins drawn = drawnFrame(window);
    QMargins room = largest(drawn, framesSeen());
    if (room.top() + room.bottom() < kFrameHeight)
        room.setTop(kFrameHeight - room.bottom());
    return room;
}

qreal fittingScale(QSize design, const QWidget &window)
{
    const QRect area = availableArea(window);
    if (area.isEmpty() || design.isEmpty())
        return 1.0;
    const QMargins frame = frameRoom(window);
    const qreal across = qreal(area.width() - frame.left() - frame.right()) / design.width();
    const qreal down = qreal(area.height() - frame.top() - frame.bottom()) / design.height();
    return std::clamp(std::min(across, down), 0.1, 1.0);
}

int scaled(int designPixels, qreal scale) { return int(std::lround(designPixels * scale)); }

QRect scaled(const QRect &design, qreal scale)
{
    // Edges are scaled, not sizes, so controls that meet in the design still meet.
    const QPoint topLeft(scaled(design.x(), scale), scaled(design.y(), scale));
    const QPoint end(scaled(design.x() + design.width(), scale), scaled(design.y() + design.height(), scale));
    return QRect(topLeft, QSize(end.x() - topLeft.x(), end.y() - topLeft.y()));
}

QFont scaled(const QFont &design, qreal scale)
{
    QFont f = design;
    if (design.pointSizeF() > 0)
        f.setPointSizeF(design.pointSizeF() * scale);
    else if (design.pixelSize() > 0)
        f.setPixelSize(std::max(1, scaled(design.pixelSize(), scale)));
    return f;
}

void scaleForm(QWidget &form, qreal scale)
{
    // Every design value is read before any is changed: a font set on a
    // control resolves against its parent's, which is about to change.
    std::vector<Placed> placed;
    collect(form, placed);
    const QFont formFont = form.font();
    const QSize size = form.size();
    const bool fixed = form.minimumSize() == form.maximumSize();

    form.setFont(scaled(formFont, scale));
    if (fixed)
        form.setFixedSize(scaled(QRect(QPoint(), size), scale).size());
    else
        form.resize(scaled(QRect(QPoint(), size), scale).size());

    for (const Placed &p : placed) {
        if (p.ownFont)
            p.widget->setFont(scaled(p.font, scale));
        p.widget->setMinimumSize(scaledLimit(p.minimum, scale));
        p.widget->setMaximumSize(scaledLimit(p.maximum, scale));
        p.widget->setGeometry(scaled(p.geometry, scale));
    }
    for (const Placed &p : placed) {
        if (auto *table = qobject_cast<QTableView *>(p.widget))
            scaleTable(*table, scale);
        // Text does not shrink exactly with its font: hinting rounds each
        // glyph's advance, so a caption that just fitted its design room can
        // come out a few pixels too wide.
        if (p.textFitted)
            shrinkToFit(*p.widget, 0.8);
    }
}

} // namespace platform::fit
