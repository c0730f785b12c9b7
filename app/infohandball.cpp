/*
 * Opens the handball site's home page after the connection warning.
 */
#include "infohandball.h"

QString infoHandball::caption() const { return QStringLiteral("infoHANDBALL - hand-ball.org"); }

void infoHandball::Form_Load()
{
    warnConnectionNeeded();
    pagina->navigate(siteHome());
}
