/*
 * Online history page: warns that a connection is needed, then loads the site's history page.
 */
#include "historia.h"

QString Historia::caption() const { return QStringLiteral("Historia del Balonmano - hand-ball.org"); }

void Historia::Form_Load()
{
    warnConnectionNeeded();
    pagina->navigate(siteHome() + QStringLiteral("historia.htm"));
}
