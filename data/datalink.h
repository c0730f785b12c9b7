#pragma once

#include "outcome.h"

#include <QString>

// handball.udl, the data-link file through which the lists and grids of the
// screens find the game database. A small text file of our own:
//
//   ; comment
//   [enlace]
//   base=balonmano.mdb
//
// `base` names the database, relative to the link file's folder.
namespace datalink {

Outcome<QString> databaseFile(const QString &linkPath);
Status write(const QString &linkPath, const QString &databaseName);

} // namespace datalink
