/*
 * Lays out and refills the four position-group grids. `place` puts each title and grid in an equal
 * band below `top` and binds each grid to its source. `requery` then loads each source's query.
 * Titles, sources, grids and queries are matched by index, so every array must keep the same group
 * order.
 */
#include "fourgrids.h"

#include "datagrid.h"
#include "datasource.h"
#include "marketlook.h"

#include <QLabel>

namespace fourgrids {

void place(QWidget *form, int top, const Grids &g, const QStringList &fields)
{
    const char *titles[] = {"Porteros", "Extremos", "Laterales", "Centrales"};
    // The space under `top` is split evenly; for example, a 740-pixel form with `top` 56 gives
    // (740-56-16)/4 = 167 per band, and each grid sits 24 below its title and is 30 shorter than
    // its band.
    const int band = (form->height() - top - 16) / squad::lists::GridCount;
    for (std::size_t i = 0; i < g.grids.size(); ++i) {
        const int y = top + int(i) * band;
        g.titles[i]->setText(QString::fromUtf8(titles[i]));
        g.titles[i]->setGeometry(20, y, Width, 24);
        marketlook::styleHeading(g.titles[i]);
        g.grids[i]->setGeometry(20, y + 24, Width, band - 30);
        g.grids[i]->setAccessibleName(QString::fromUtf8(titles[i]));
        marketlook::setColumns(g.grids[i], fields);
        g.grids[i]->setSource(g.sources[i]);
    }
}

QString requery(const Grids &g, const std::array<squad::lists::Query, squad::lists::GridCount> &queries)
{
    QString error;
    for (std::size_t i = 0; i < g.sources.size(); ++i) {
        g.sources[i]->setRecordSource(queries[i].sql, queries[i].values);
        // Every source is refreshed even after one fails; only the first error text is returned.
        if (!g.sources[i]->refresh() && error.isEmpty())
            error = g.sources[i]->lastError();
    }
    return error;
}

} // namespace fourgrids
