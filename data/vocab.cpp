/*
 * Lookups over the fixed arrays of vocab.h. Each walks its array in order and gives a pointer into
 * it, or nullptr when nothing matches. Matching is exact, so "portero" finds no position.
 */
#include "vocab.h"

namespace vocab {

const LeagueClub *leagueClub(int id)
{
    for (const LeagueClub &c : leagueClubs)
        if (c.id == id)
            return &c;
    return nullptr;
}

const Country *country(int code)
{
    for (const Country &c : countries)
        if (c.code == code)
            return &c;
    return nullptr;
}

const Position *positionByText(const QString &text)
{
    for (const Position &p : positions)
        if (text == QLatin1String(p.text))
            return &p;
    return nullptr;
}

QStringList positionTexts()
{
    QStringList out;
    for (const Position &p : positions)
        out << QString::fromUtf8(p.text);
    return out;
}

} // namespace vocab
