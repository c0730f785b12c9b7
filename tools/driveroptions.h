#pragma once

#include "seasonrun.h"

#include <QStringList>

// The season driver's command line, shared by the driver and its benchmark.
// Gives the options, or the Spanish text of what is wrong with the line.
Outcome<DriverOptions> parseDriverOptions(const QStringList &arguments);
