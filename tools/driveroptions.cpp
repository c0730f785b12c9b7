/*
 * Turns the season driver's arguments into DriverOptions, or into the Spanish text of the first
 * thing wrong with them. The parser is given every option with its default. Each value is then
 * read in a fixed order (club, seasons, seed, friendlies, bids, folders and switches, kill point
 * and kind, check flags), range-checked and copied into the options, and the first bad value ends
 * the parse. Flags that need others are checked as they are met: --resume needs --work and --check
 * needs --resume. Help also comes back as a failure, carrying the help text.
 */
#include "driveroptions.h"

#include <QCommandLineParser>
#include <QDir>

#include <limits>

namespace {

// Reads a signed 64-bit whole number and says whether it lies in lo..hi, both included. out is
// written even when the answer is false: 17 against 1..16 leaves 17 there. So callers read out
// only after a true answer. Text that is not a number gives false.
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
    const QCommandLineOption orders(QStringLiteral("orders"),
                                    QStringLiteral("El jugador también encarga obras y hace ofertas por jugadores."));
    const QCommandLineOption killAt(QStringLiteral("kill-at-commit"),
                                    QStringLiteral("Se detiene con SIGKILL justo tras ese commit de la ejecución."),
                                    QStringLiteral("n"), QStringLiteral("0"));
    const QCommandLineOption killIn(QStringLiteral("kill-in"),
                                    QStringLiteral("Cuenta sólo los commits de esa clase de unidad: %1.")
                                        .arg(SeasonRun::unitNames().join(QStringLiteral(", "))),
                                    QStringLiteral("unidad"));
    const QCommandLineOption checkUnits(QStringLiteral("check-units"),
                                        QStringLiteral("Comprueba las reglas tras cada unidad, no sólo cada semana."));
    const QCommandLineOption checkOnly(QStringLiteral("check"),
                                       QStringLiteral("Con --resume: comprueba la carrera donde quedó y no cambia nada."));
    const QCommandLineOption figures(QStringLiteral("figures"),
                                     QStringLiteral("Tras cada temporada, filas por tabla y los mayores valores de 16 bits."));
    const QCommandLineOption commits(QStringLiteral("commits"),
                                     QStringLiteral("Al terminar, los commits de cada clase de unidad."));
    p.addOptions({club, seasons, seed, friendlies, bids, work, pristine, resume, orders, killAt, killIn, checkUnits,
                  checkOnly, figures, commits});
    p.addHelpOption();
    // parse, not process, so a bad line comes back as text instead of ending the program; unknown
    // options fail here.
    if (!p.parse(arguments))
        return R::failure(p.errorText());
    // Help goes back through the failure path, so the caller prints it and stops like any other
    // message.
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
    // Any unsigned 64-bit seed is taken, 0 included.
    o.seed = p.value(seed).toULongLong(&ok);
    if (!ok)
        return R::failure(QStringLiteral("--seed debe ser un número entero"));
    o.friendlies.clear();
    // Each comma-separated item must be 0 to 5: 3,1,5 gives [3, 1, 5] and the default 5 gives [5].
    // An empty item, as in 3,,5, fails the whole option.
    for (const QString &f : p.value(friendlies).split(u',')) {
        if (!wholeIn(f, 0, 5, n))
            return R::failure(QStringLiteral("--friendlies debe ser de 0 a 5"));
        o.friendlies << int(n);
    }
    // Lower-cased first, so SI and No pass; only the unaccented spelling is accepted.
    const QString answer = p.value(bids).toLower();
    if (answer != QLatin1String("si") && answer != QLatin1String("no"))
        return R::failure(QStringLiteral("--bids debe ser si o no"));
    o.acceptBids = answer == QLatin1String("si");
    o.work = p.value(work);
    o.pristine = p.value(pristine);
    o.resume = p.isSet(resume);
    // A resumed career is read from the work folder, so one must be named; a fresh run may leave
    // it empty.
    if (o.resume && o.work.isEmpty())
        return R::failure(QStringLiteral("--resume necesita --work"));
    o.orders = p.isSet(orders);
    // From 0 up to the largest 32-bit signed value, so the count fits an int; 0 is the default.
    if (!wholeIn(p.value(killAt), 0, std::numeric_limits<qint32>::max(), n))
        return R::failure(QStringLiteral("--kill-at-commit debe ser un número entero de 0 en adelante"));
    o.killAtCommit = n;
    o.killIn = p.value(killIn);
    // Empty means no kind was given; otherwise it must be one of SeasonRun's unit names, the same
    // list the help text shows.
    if (!o.killIn.isEmpty() && !SeasonRun::unitNames().contains(o.killIn))
        return R::failure(QStringLiteral("--kill-in debe ser una de: %1").arg(SeasonRun::unitNames().join(QStringLiteral(", "))));
    o.checkUnits = p.isSet(checkUnits);
    o.checkOnly = p.isSet(checkOnly);
    // Checking works on a career already there; since --resume itself needs --work, --check needs
    // both.
    if (o.checkOnly && !o.resume)
        return R::failure(QStringLiteral("--check necesita --resume"));
    o.figures = p.isSet(figures);
    o.countCommits = p.isSet(commits);
    return o;
}
