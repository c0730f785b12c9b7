#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

class QLabel;
class QWidget;

namespace platform {
class DataGrid;
} // namespace platform

// The look the market's screens share.
namespace marketlook {

void dressForm(QWidget *form, const QString &caption, QSize size);
void styleTitle(QLabel *title);
void styleHeading(QLabel *heading);
void styleButtonRow(QWidget *button);
// A label's own bold font, rather than a style sheet's, so that the screen
// scales it with the rest; its ink from the style sheet.
void styleNotice(QLabel *label, int pointSize, const QString &ink);

// A grid's columns: the given fields, each headed by its own name.
void setColumns(platform::DataGrid *grid, const QStringList &fields);

} // namespace marketlook
