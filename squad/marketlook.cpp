/*
 * Gives the market's screens a shared look: a fixed window size with the window paper colour,
 * large centred titles, bold headings and buttons, notice labels with a given size and ink, and
 * grid columns named after their fields.
 */
#include "marketlook.h"

#include "datasource.h"
#include "datagrid.h"
#include "look.h"

#include <QLabel>
#include <QWidget>

namespace marketlook {

void dressForm(QWidget *form, const QString &caption, QSize size)
{
    form->setWindowTitle(caption);
    // The size is fixed, and `buildGrids` reads `form->height()` after this call, so the grid
    // bands depend on the size set here.
    form->setFixedSize(size);
    platform::look::setPaper(*form, platform::look::window());
}

void styleTitle(QLabel *title)
{
    QFont f = title->font();
    f.setPointSize(20);
    f.setBold(true);
    title->setFont(f);
    title->setAlignment(Qt::AlignCenter);
    // `QColor::name()` gives a "#rrggbb" string, which the style sheet accepts as a colour.
    title->setStyleSheet(QStringLiteral("color: %1;").arg(platform::look::titleText().name()));
}

void styleHeading(QLabel *heading)
{
    QFont f = heading->font();
    f.setBold(true);
    heading->setFont(f);
    heading->setStyleSheet(QStringLiteral("color: %1;").arg(platform::look::titleText().name()));
}

void styleButtonRow(QWidget *button)
{
    QFont f = button->font();
    f.setBold(true);
    button->setFont(f);
}

void styleNotice(QLabel *label, int pointSize, const QString &ink)
{
    QFont f = label->font();
    f.setBold(true);
    f.setPointSize(pointSize);
    label->setFont(f);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(ink));
}

void setColumns(platform::DataGrid *grid, const QStringList &fields)
{
    QList<platform::RowsModel::Column> columns;
    for (const QString &f : fields)
        columns.append({f, f});
    grid->setColumns(columns);
}

} // namespace marketlook
