#include "marketlook.h"

#include "datasource.h"
#include "datagrid.h"
#include "fit.h"
#include "look.h"
#include "playersheet.h"

#include <QLabel>
#include <QWidget>

namespace marketlook {

void dressForm(QWidget *form, const QString &caption, QSize size)
{
    form->setWindowTitle(caption);
    form->setFixedSize(size);
    form->setAutoFillBackground(true);
    QPalette pal = form->palette();
    pal.setColor(QPalette::Window, platform::look::window());
    form->setPalette(pal);
}

void styleTitle(QLabel *title)
{
    QFont f = title->font();
    f.setPointSize(20);
    f.setBold(true);
    title->setFont(f);
    title->setAlignment(Qt::AlignCenter);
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

void setColumns(platform::DataGrid *grid, const QStringList &fields)
{
    QList<platform::RowsModel::Column> columns;
    for (const QString &f : fields)
        columns.append({f, f});
    grid->setColumns(columns);
}

void placeSheet(QWidget *form, int top, QLabel *nombre, const std::array<QLabel *, 5> &values, QLabel *equipo)
{
    QFont big = form->font();
    big.setPointSize(17);
    big.setBold(true);
    nombre->setGeometry(20, top, form->width() - 40, 36);
    nombre->setFont(big);
    nombre->setAlignment(Qt::AlignCenter);
    nombre->setStyleSheet(QStringLiteral("color: white; background: rgb(0,70,140); border-radius: 6px;"));

    const char *captions[] = {"EDAD:", "NACIONALIDAD:", "POSICIÓN:", "LESIONADO:", "MEDIA:", "EQUIPO:"};
    const int columnWidth = (form->width() - 60) / 2;
    for (int i = 0; i < 6; ++i) {
        const int x = 20 + (i / 3) * (columnWidth + 20);
        const int y = top + 50 + (i % 3) * 34;
        auto *caption = new QLabel(QString::fromUtf8(captions[i]), form);
        caption->setGeometry(x, y, 120, 28);
        styleHeading(caption);
        QLabel *value = i < 5 ? values[size_t(i)] : equipo;
        value->setGeometry(x + 122, y, columnWidth - 122, 28);
        value->setStyleSheet(QStringLiteral("background: white; border: 1px solid rgb(170,180,200); padding-left: 4px;"));
    }
}

void showSheet(const squad::PlayerSheet &s, QLabel *nombre, const std::array<QLabel *, 5> &values, QLabel *equipo)
{
    nombre->setText(s.fullName());
    values[0]->setText(QString::number(s.edad));
    values[1]->setText(s.nacionalidad);
    values[2]->setText(s.posicion);
    values[3]->setText(s.lesion);
    values[4]->setText(QString::number(s.media));
    equipo->setText(s.club);
    // The boxes are half the sheet wide: a long club or country name is set
    // a little smaller rather than cut.
    for (QLabel *box : {values[1], values[2], values[3], equipo}) {
        box->setFont(box->parentWidget()->font());
        platform::fit::shrinkToFit(*box, 0.7);
    }
}

QString houseAndCar() { return QStringLiteral("Casa y Coche"); }
QString releaseOnRelegation() { return QStringLiteral("Libertad por Descenso"); }

} // namespace marketlook
