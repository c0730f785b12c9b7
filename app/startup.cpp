#include "startup.h"

#include "look.h"
#include "runtime.h"
#include "startcheck.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>

namespace app {

void configureApplication()
{
    // Only the name: a display name would be added by the toolkit to every
    // window's title.
    QApplication::setApplicationName(platform::appTitle());
    // The installed icon (assets/dorurodorad.svg), so that the title bar and
    // the task bar show what the desktop's menu shows.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/dorurodorad.svg")));
    // Ties the window to the menu entry that scripts/install puts in place,
    // so that a desktop's dock shows the entry's icon for it.
    QGuiApplication::setDesktopFileName(QStringLiteral("dorurodorad"));
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    platform::installSpanishToolkitTexts();
    platform::installLook();
}

bool prepareStart(GameLock &lock)
{
    const Outcome<bool> discarded = startcheck::openCareer(lock);
    if (!discarded) {
        platform::msgBox(QStringLiteral("No se puede empezar el juego.\n\n%1").arg(discarded.error()),
                         platform::MsgButtons::Ok, platform::MsgIcon::Critical);
        return false;
    }
    if (discarded.value())
        platform::msgBox(QStringLiteral("La última carrera no se cerró saliendo del juego, así que no puede "
                                        "continuar: se ha descartado.\n\n"
                                        "Una carrera dura mientras el juego sigue abierto; para dejarla, "
                                        "salga con SALIR o con la salida del menú principal."),
                         platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
    return true;
}

} // namespace app
