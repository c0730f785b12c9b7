#include "driveroptions.h"

#include <QCommandLineParser>
#include <QDir>

namespace {

bool wholeIn(const QString &text, qint64 lo, qint64 hi, qint64 &out)
{
    bool ok = false;
    out = text.toLongLong(&ok);
    return ok && out >= lo && out <= hi;
}

} // namespace

Outcome<DriverOptions> parseDriverOptions(const QStringList &arguments)
{
    using R = Outcome<DriverOptions>;
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Juega temporadas completas sin pantallas y comprueba la base de datos."));
    const QCommandLineOption club(QStringLiteral("club"), QStringLiteral("Club del usuario, 1 a 16."), QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption seasons(QStringLiteral("seasons"), QStringLiteral("Temporadas a jugar."), QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption seed(QStringLiteral("seed"), QStringLiteral("Semilla del azar."), QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption friendlies(QStringLiteral("friendlies"),
                                        QStringLiteral("Amistosos por temporada, 0 a 5; una lista separada por comas da "
                                                       "los de cada temporada y el último vale para las siguientes."),
                                        QStringLiteral("n[,n...]"), QStringLiteral("5"));
    const QCommandLineOption bids(QStringLiteral("bids"), QStringLiteral("Respuesta a las ofertas por jugadores en venta: si o no."),
                                  QStringLiteral("si|no"), QStringLiteral("no"));
    const QCommandLineOption work(QStringLiteral("work"), QStringLiteral("Carpeta de trabajo con la copia de la base de datos."),
                                  QStringLiteral("carpeta"));
    const QCommandLineOption pristine(QStringLiteral("pristine"), QStringLiteral("Base de datos original de la que se copia."),
                                      QStringLiteral("fichero"), QStringLiteral(GAME_DIR "/balonmanoX.mdb"));
    const QCommandLineOption resume(QStringLiteral("resume"), QStringLiteral("Sigue la carrera que quedó en la carpeta de trabajo."));
    p.addOptions({club, seasons, seed, friendlies, bids, work, pristine, resume});
    p.addHelpOption();
    if (!p.parse(arguments))
        return R::failure(p.errorText());
    if (p.isSet(QStringLiteral("help")))
        return R::failure(p.helpText());

    DriverOptions o;
    qint64 n = 0;
    if (!wholeIn(p.value(club), 1, 16, n))
        return R::failure(QStringLiteral("--club debe ser de 1 a 16"));
    o.club = int(n);
    if (!wholeIn(p.value(seasons), 1, 1000, n))
        return R::failure(QStringLiteral("--seasons debe ser de 1 a 1000"));
    o.seasons = int(n);
    bool ok = false;
    o.seed = p.value(seed).toULongLong(&ok);
    if (!ok)
        return R::failure(QStringLiteral("--seed debe ser un número entero"));
    o.friendlies.clear();
    for (const QString &f : p.value(friendlies).split(u',')) {
        if (!wholeIn(f, 0, 5, n))
            return R::failure(QStringLiteral("--friendlies debe ser de 0 a 5"));
        o.friendlies << int(n);
    }
    const QString answer = p.value(bids).toLower();
    if (answer != QLatin1String("si") && answer != QLatin1String("no"))
        return R::failure(QStringLiteral("--bids debe ser si o no"));
    o.acceptBids = answer == QLatin1String("si");
    o.work = p.value(work);
    o.pristine = p.value(pristine);
    o.resume = p.isSet(resume);
    if (o.resume && o.work.isEmpty())
        return R::failure(QStringLiteral("--resume necesita --work"));
    return o;
}
