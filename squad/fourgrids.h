#pragma once

#include "lists.h"

#include <QStringList>
#include <array>

class QLabel;
class QWidget;

namespace platform {
class DataGrid;
class DataSource;
} // namespace platform

// The squad and the transfer list show the same four grids, one per
// position group, top to bottom, each under its title.
namespace fourgrids {

inline constexpr int Width = 800;

struct Grids {
    std::array<QLabel *, squad::lists::GridCount> titles;
    std::array<platform::DataSource *, squad::lists::GridCount> sources;
    std::array<platform::DataGrid *, squad::lists::GridCount> grids;
};

// Places them under a title of `top` pixels; titles "Porteros", "Extremos",
// "Laterales", "Centrales".
void place(QWidget *form, int top, const Grids &g, const QStringList &fields);
// Sets each source's query and refreshes it, which refills its grid; the
// first failure's text, empty when every query ran.
QString requery(const Grids &g, const std::array<squad::lists::Query, squad::lists::GridCount> &queries);

} // namespace fourgrids
