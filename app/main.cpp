// Doru Rodorad: a handball club-management game of the Spanish league.

#include "frmsplash.h"
#include "gamedb.h"
#include "gamelock.h"
#include "random.h"
#include "runtime.h"
#include "startup.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app::configureApplication();
    rnd::seedFromClock();

    GameLock lock;
    if (!app::prepareStart(lock))
        return 1;
    // The menu's exit picture is the only way out; closing the last window
    // must not end the game behind its back (the splash stays loaded, hidden).
    QApplication::setQuitOnLastWindowClosed(false);
    platform::screen<frmSplash>().show();
    const int code = QApplication::exec();
    platform::endProgram(code);
    db::close();
    return code;
}
