#include "startup.h"

#include "look.h"
#include "runtime.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>

namespace app {

void configureApplication()
{
    // Only the name: a display name would be added by the toolkit to every
    // window's title.
    QApplication::setApplicationName(platform::appTitle());
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/menu/decor.svg")));
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    platform::installSpanishToolkitTexts();
    platform::installLook();
}

} // namespace app
