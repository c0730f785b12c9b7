#include "frmsplash.h"

#include "form1.h"
#include "gamedb.h"

#include <QDir>
#include <QScreen>

using platform::screen;

void frmSplash::build(QWidget *form)
{
    form->setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    form->setFixedSize(640, 400);
    if (QScreen *s = form->screen())
        form->move(s->availableGeometry().center() - form->rect().center());
    flash.create(form)->setGeometry(form->rect());
    Timer1.create(form, ShowMs, true);
    connect(Timer1.peek(), &platform::Timer::tick, this, &frmSplash::Timer1_Timer);
}

void frmSplash::Form_Load()
{
    flash->setMovie(QDir(db::programFolder()).filePath(QStringLiteral("titulo.svg")));
    flash->play();
    Timer1->setEnabled(true);
}

bool frmSplash::Form_QueryUnload(platform::UnloadMode mode)
{
    // The splash ends by itself and opens the menu; closed early, nothing would.
    return mode != platform::UnloadMode::Frame;
}

void frmSplash::Timer1_Timer()
{
    // Reloaded hidden: the splash stays loaded, out of sight, for the whole run.
    reloadHidden();
    Timer1->setEnabled(false);
    screen<Form1>().show();
}
