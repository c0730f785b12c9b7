#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

#include <array>

class QLabel;
class QWidget;

namespace platform {
class DataGrid;
} // namespace platform

namespace squad {
struct PlayerSheet;
}

// The look the market's screens share, and the player sheet of the offer and
// contract screens.
namespace marketlook {

void dressForm(QWidget *form, const QString &caption, QSize size);
void styleTitle(QLabel *title);
void styleHeading(QLabel *heading);
void styleButtonRow(QWidget *button);

// The two contract terms the offer and contract screens show (and never read).
QString houseAndCar();
QString releaseOnRelegation();

// A grid's columns: the given fields, each headed by its own name.
void setColumns(platform::DataGrid *grid, const QStringList &fields);

// The sheet: the full name on top (`nombre`), then "EDAD:", "NACIONALIDAD:",
// "POSICIÓN:", "LESIONADO:", "MEDIA:" over `values` 0..4 and "EQUIPO:" over `equipo`.
void placeSheet(QWidget *form, int top, QLabel *nombre, const std::array<QLabel *, 5> &values, QLabel *equipo);
void showSheet(const squad::PlayerSheet &sheet, QLabel *nombre, const std::array<QLabel *, 5> &values,
               QLabel *equipo);

} // namespace marketlook
