/*
 * Reads and writes the club's defence and attack codes in two entradas rows, and turns a code into
 * a system name, a diagram key and a spoken name. Both diagram functions go through systemName, so
 * a code outside 1 to systemCount gives them an empty string too.
 */
#include "tactics.h"

#include "gamedb.h"

namespace matchday::tactics {

namespace {

vocab::Setting row(Kind kind) { return kind == Kind::Defence ? vocab::Setting::DefenceCode : vocab::Setting::AttackCode; }

} // namespace

Outcome<int> storedCode(Kind kind)
{
    auto v = db::scalar(QStringLiteral("select precio_entrada from entradas where idPrecio = ?"), {int(row(kind))});
    if (!v)
        return Outcome<int>::failure(v.error());
    // A NULL price reads as code 0, which lies outside every list, so nothing is shown for it.
    return v.value().isNull() ? 0 : v.value().toInt();
}

Status storeCode(Kind kind, int code)
{
    return Status::from(
        db::exec(QStringLiteral("update entradas set precio_entrada = ? where idPrecio = ?"), {code, int(row(kind))}));
}

int systemCount(Kind kind)
{
    return kind == Kind::Defence ? int(vocab::defenceSystems.size()) : int(vocab::attackSystems.size());
}

QString systemName(Kind kind, int code)
{
    if (code < 1 || code > systemCount(kind))
        return {};
    // Codes count from 1, so code 1 reads element 0. The range check above keeps the index inside
    // the list.
    return QString::fromUtf8(kind == Kind::Defence ? vocab::defenceSystems[std::size_t(code - 1)]
                                                   : vocab::attackSystems[std::size_t(code - 1)]);
}

QString diagramKey(Kind kind, int code)
{
    const QString name = systemName(kind, code);
    if (name.isEmpty())
        return {};
    return name + (kind == Kind::Defence ? u'd' : u'a');
}

QString diagramName(Kind kind, int code)
{
    const QString name = systemName(kind, code);
    if (name.isEmpty())
        return {};
    return (kind == Kind::Defence ? QStringLiteral("Defensa ") : QStringLiteral("Ataque ")) + name;
}

} // namespace matchday::tactics
