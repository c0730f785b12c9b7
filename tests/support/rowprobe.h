#pragma once

// Measuring the rows of a list or grid the way a person sees them: rows of
// tall text put into the view, their heights set against the metrics of the
// view's own font, and the drawn rows looked at for ink on their edges.

#include <QAbstractItemView>
#include <QDir>
#include <QFontMetrics>
#include <QImage>
#include <QListView>
#include <QListWidget>
#include <QStandardItemModel>
#include <QTableView>

#include <algorithm>
#include <map>
#include <vector>

namespace rowprobe {

// What a row can cut: accents over capitals at the top, descenders at the bottom.
inline const QString kTall = QStringLiteral("ÑÓÉJjgp");

// Rows of tall text put into a view for measuring, taken out again after.
class ProbeRows {
public:
    ProbeRows(QAbstractItemView *view, int rows, const QString &longLine) : m_view(view)
    {
        if (auto *list = qobject_cast<QListWidget *>(view)) {
            // A list of items keeps its own model; the probe rows go on top.
            for (int r = 0; r < rows; ++r)
                list->insertItem(r, kTall);
            if (!longLine.isEmpty())
                list->insertItem(rows, longLine);
            m_inserted = rows + (longLine.isEmpty() ? 0 : 1);
        } else {
            m_old = view->model();
            const int columns = m_old ? std::max(1, m_old->columnCount()) : 1;
            auto *model = new QStandardItemModel(0, columns, view);
            for (int r = 0; r < rows; ++r)
                model->appendRow(new QStandardItem(kTall));
            if (!longLine.isEmpty())
                model->appendRow(new QStandardItem(longLine));
            view->setModel(model);
        }
        view->scrollToTop();
        view->doItemsLayout();
    }
    ~ProbeRows()
    {
        if (auto *list = qobject_cast<QListWidget *>(m_view)) {
            for (int r = 0; r < m_inserted; ++r)
                delete list->takeItem(0);
        } else if (m_old) {
            QAbstractItemModel *probe = m_view->model();
            m_view->setModel(m_old);
            delete probe;
        }
    }
    ProbeRows(const ProbeRows &) = delete;
    ProbeRows &operator=(const ProbeRows &) = delete;

private:
    QAbstractItemView *m_view;
    QAbstractItemModel *m_old = nullptr;
    int m_inserted = 0;
};

// The colour most of the rectangle shows: a row's own background, whatever
// its alternation or the look.
inline QRgb background(const QImage &image, const QRect &r)
{
    std::map<QRgb, int> seen;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ++seen[image.pixel(x, y)];
    return std::max_element(seen.begin(), seen.end(), [](auto &a, auto &b) { return a.second < b.second; })->first;
}

inline bool isInk(QRgb pixel, QRgb ground)
{
    constexpr int kThreshold = 32;
    return qAbs(qRed(pixel) - qRed(ground)) > kThreshold || qAbs(qGreen(pixel) - qGreen(ground)) > kThreshold
        || qAbs(qBlue(pixel) - qBlue(ground)) > kThreshold;
}

// Which lines of the rectangle, from its top, have ink on them.
inline std::vector<bool> inkLines(const QImage &image, const QRect &r)
{
    const QRgb ground = background(image, r);
    std::vector<bool> lines(size_t(r.height()), false);
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right() && !lines[size_t(y - r.top())]; ++x)
            lines[size_t(y - r.top())] = isInk(image.pixel(x, y), ground);
    return lines;
}

// Fills the view with tall rows, measures them against its font and looks
// at what they show. False when no row could be seen.
inline bool measureRows(QAbstractItemView *view, const QString &name, QStringList &faults)
{
    view->ensurePolished();
    // The font drawn: the view's own after its style sheet and any scaling.
    const QFontMetrics fm(view->font());
    const QRect tall = fm.boundingRect(kTall);
    // The style centres a row's line in it and draws no margin above or
    // below: the row itself must leave a pixel clear of ink at either edge.
    const int least = std::max(fm.lineSpacing(), tall.height() + 2);
    const auto *list = qobject_cast<QListView *>(view);
    auto *table = qobject_cast<QTableView *>(view);
    const bool wraps = (list && list->wordWrap()) || (table && table->wordWrap());
    QString longLine;
    while (wraps && fm.horizontalAdvance(longLine) < 2 * view->width())
        longLine += kTall + u' ';

    constexpr int kRows = 4;
    const ProbeRows probe(view, kRows, longLine);
    QAbstractItemModel *model = view->model();
    int column = 0;
    if (table) {
        while (column < model->columnCount() && table->isColumnHidden(column))
            ++column;
        table->setColumnWidth(column, fm.horizontalAdvance(kTall) + 24);
    }
    const QImage image = view->viewport()->grab().toImage();
    const qreal dpr = image.devicePixelRatio();
    const int edge = std::max(1, qRound(dpr));
    bool seen = false;
    for (int r = 0; r < kRows + (longLine.isEmpty() ? 0 : 1); ++r) {
        const QRect rect = view->visualRect(model->index(r, column));
        const QString where = name
            + QStringLiteral(" row %1 of %2 px in %3").arg(r).arg(rect.height()).arg(view->font().toString());
        if (r < kRows && rect.height() < least)
            faults << where + QStringLiteral(" lower than its font needs (%1 px)").arg(least);
        if (r == kRows && rect.height() < least + fm.height())
            faults << where + QStringLiteral(" does not wrap a long line");
        if (!view->viewport()->rect().contains(rect))
            continue;
        const QRect device(QPoint(qRound(rect.x() * dpr), qRound(rect.y() * dpr)),
                           QSize(qRound(rect.width() * dpr), qRound(rect.height() * dpr)));
        const std::vector<bool> lines = inkLines(image, device);
        if (std::none_of(lines.begin(), lines.end(), [](bool b) { return b; })) {
            faults << where + QStringLiteral(" shows no text");
            continue;
        }
        seen = true;
        if (std::any_of(lines.begin(), lines.begin() + edge, [](bool b) { return b; }))
            faults << where + QStringLiteral(" has ink on its top edge");
        if (std::any_of(lines.end() - edge, lines.end(), [](bool b) { return b; }))
            faults << where + QStringLiteral(" has ink on its bottom edge");
        if (qEnvironmentVariableIsSet("DORU_SHOTS"))
            image.copy(device).save(QDir(qEnvironmentVariable("DORU_SHOTS"))
                                        .filePath(QStringLiteral("row_%1_%2.png").arg(view->accessibleName()).arg(r)));
    }
    if (!seen)
        faults << name + QStringLiteral(" showed no row whole");
    return seen;
}

} // namespace rowprobe
