/*
 * Base for screens that list players in four position grids. `buildGrids` creates the title, the
 * four headings, the sources and the grids, and sends each grid's click to `pick`. `buildWayBack`
 * adds VOLVER and must run after `buildGrids`, because it uses DGPorteros. A subclass's
 * `Form_Load` calls `requery` with one query per grid. `pick` shows the chosen id in `lbl` and
 * passes it to the subclass's `open`.
 */
#include "playergrids.h"

#include "marketlook.h"
#include "runtime.h"

namespace {
// The first heading starts 56 pixels down, below the title placed at y 8 with height 40.
constexpr int kTop = 56;
constexpr int kWidth = 800;
} // namespace

void PlayerGrids::buildGrids(QWidget *form, const QString &caption, const QString &title, const QStringList &fields)
{
    marketlook::dressForm(form, caption, QSize(1010, 740));
    lblTitulo.create(title, form)->setGeometry(20, 8, 970, 40);
    marketlook::styleTitle(lblTitulo.peek());

    const char *titles[] = {"Porteros", "Extremos", "Laterales", "Centrales"};
    std::array<QLabel *, squad::lists::GridCount> groups;
    for (std::size_t i = 0; i < groups.size(); ++i)
        groups[i] = lblGrupo.create(i, form);
    // Sources and grids are listed in the same group order as the titles and as the query arrays
    // in `squad::lists`.
    const std::array<platform::DataSource *, squad::lists::GridCount> sources = {
        ADOPorteros.create(form), ADOExtremos.create(form), ADOLaterales.create(form), ADOCentrales.create(form)};
    const std::array<platform::DataGrid *, squad::lists::GridCount> grids = {
        DGPorteros.create(form), DGExtremos.create(form), DGLaterales.create(form), DataGrid4.create(form)};
    // `dressForm` fixed the height at 740, so band = (740-56-16)/4 = 167. Grid 0's heading is at
    // 56 and its grid at 80 with height 137; grid 3's heading is at 557.
    const int band = (form->height() - kTop - 16) / squad::lists::GridCount;
    for (std::size_t i = 0; i < grids.size(); ++i) {
        const int y = kTop + int(i) * band;
        groups[i]->setText(QString::fromUtf8(titles[i]));
        groups[i]->setGeometry(20, y, kWidth, 24);
        marketlook::styleHeading(groups[i]);
        grids[i]->setGeometry(20, y + 24, kWidth, band - 30);
        grids[i]->setAccessibleName(QString::fromUtf8(titles[i]));
        marketlook::setColumns(grids[i], fields);
        grids[i]->setSource(sources[i]);
        // The lambda captures its own grid, so `pick` reads the row from the grid that was
        // clicked.
        connect(grids[i], &platform::DataGrid::clicked, this, [this, grid = grids[i]] { pick(grid); });
    }
}

void PlayerGrids::buildWayBack(QWidget *form)
{
    cmdVOLVER.create(QStringLiteral("<- VOLVER"), form)->setGeometry(840, 676, 150, 44);
    marketlook::styleButtonRow(cmdVOLVER.peek());
    connect(cmdVOLVER.peek(), &QPushButton::clicked, this, &PlayerGrids::cmdVOLVER_Click);
    escapePresses(cmdVOLVER.peek());
    opensOn(DGPorteros.peek());
}

void PlayerGrids::requery(const std::array<squad::lists::Query, squad::lists::GridCount> &queries)
{
    // Same order as in `buildGrids`, so `queries[i]` reaches the grid under heading i.
    const std::array<platform::DataSource *, squad::lists::GridCount> sources = {ADOPorteros, ADOExtremos,
                                                                                 ADOLaterales, ADOCentrales};
    QString error;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        sources[i]->setRecordSource(queries[i].sql, queries[i].values);
        // All four sources refresh even after one fails; only the first error is reported, once,
        // after the loop.
        if (!sources[i]->refresh() && error.isEmpty())
            error = sources[i]->lastError();
    }
    if (!error.isEmpty())
        platform::stopOnError(error);
}

void PlayerGrids::pick(platform::DataGrid *grid)
{
    const QSqlRecord row = grid->pickedRow();
    // A click on no row leaves `lbl` unchanged and opens nothing.
    if (row.isEmpty())
        return;
    // The shown text and the id passed to `open` come from the same `idjugador` column.
    lbl->setText(row.value(QStringLiteral("idjugador")).toString());
    open(row.value(QStringLiteral("idjugador")).toInt());
}

void PlayerGrids::cmdVOLVER_Click() { reloadHidden(); }
