/*
 * Instructions page, loaded from a local file in the program's folder, with no connection warning.
 */
#include "instrucciones.h"

#include "gamedb.h"

#include <QDir>

QString Instrucciones::caption() const { return QStringLiteral("Instrucciones"); }

void Instrucciones::Form_Load()
{
    pagina->navigate(QDir(db::programFolder()).filePath(QStringLiteral("instrucciones.htm")));
}
