// Plays seasons of a career with no screens and checks the database after
// every week. The standing of each season goes to the standard output,
// identical for identical arguments; a broken rule ends the run with a
// non-zero code naming the week and the rule.
#include "driveroptions.h"
#include "seasonrun.h"

#include <QCoreApplication>
#include <QTemporaryDir>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout), err(stderr);
    auto options = parseDriverOptions(app.arguments());
    if (!options) {
        err << options.error() << Qt::endl;
        return 64;
    }
    DriverOptions o = options.value();
    QTemporaryDir scratch;
    if (o.work.isEmpty())
        o.work = scratch.path();
    SeasonRun run(o, out, err);
    return run.run();
}
