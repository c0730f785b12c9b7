/*
 * Lays out every information page: a web view above a back button that only hides the window. The
 * subclass's caption is used both as the window title and as the view's accessible name, so each
 * page supplies only its caption and what to load.
 */
#include "infopage.h"

#include "runtime.h"

QString InfoPage::siteHome() { return QStringLiteral("https://www.hand-ball.org/"); }

void InfoPage::build(QWidget *form)
{
    form->setWindowTitle(caption());
    form->resize(900, 680);
    pagina.create(form)->setGeometry(0, 0, 900, 630);
    pagina.peek()->setAccessibleName(caption());
    cmdVOLVER.create(QStringLiteral("<- VOLVER"), form)->setGeometry(12, 638, 140, 34);
    connect(cmdVOLVER.peek(), &QPushButton::clicked, this, &InfoPage::cmdVOLVER_Click);
    escapePresses(cmdVOLVER.peek());
}

void InfoPage::warnConnectionNeeded() { platform::msgBox(QStringLiteral("Es Necesario Tener Conexion a Intetnet")); }

void InfoPage::cmdVOLVER_Click() { hide(); }
