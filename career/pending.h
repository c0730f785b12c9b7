#pragma once

#include "outcome.h"
#include "works.h"

#include <QString>

// Pending orders keep the statement that completes them as text. That text is
// never run: it is checked against the one form the game itself writes, for
// the row's own terms and the user's club, and the change is then made with
// bound values. Anything else is refused.
namespace career::pending {

// A single blank in `observaciones` marks a transfer offer.
inline bool isOffer(const QString &observaciones) { return observaciones == QLatin1String(" "); }

struct OfferTerms {
    int club = 0;     // the buying club, the user's
    int shirt = 0;
    qint64 wage = 0;
    qint64 clause = 0;
    int years = 0;    // 1..6
    int player = 0;
};

// The statement of an offer must read exactly
// "update jugadores set idequipo=C, dorsal=D, ficha=F, clausula_recision=K, venta=0 , años_contrato=Y where idjugador=J"
// with C the user's club, F, K, J the row's wage, clause and player, D within
// 16 bits and Y whole from 1 to 6. The failure names what is wrong, in Spanish.
Outcome<OfferTerms> checkOffer(const QString &statement, int userClub, qint64 rowWage, qint64 rowClause, int rowPlayer);

// The statement the offer screen stores for these terms.
QString offerStatement(const OfferTerms &terms);

// Moves the player on the offer's terms (listed no more).
Status applyOffer(const OfferTerms &terms);

struct WorksTerms {
    const stadium::WorksEntry *entry = nullptr;
    int club = 0;
    int value = 0; // what the finished works write into the entry's column
};

// A works order must carry one of the catalogue's texts and the statement
// paired with it for the user's club; seats give an absolute capacity from
// 1500 to 32767.
Outcome<WorksTerms> checkWorks(const QString &statement, const QString &worksText, int userClub);

Status applyWorks(const WorksTerms &terms);

// What the player is told of an order that can never apply, once it has been
// removed: the offer names its player, the works their facility.
QString refusedOfferText(const QString &playerName, const QString &why);
// The facility word of a works text in capitals, as messages name the works.
QString worksName(const QString &worksText);
QString refusedWorksText(const QString &worksText, const QString &why);
QString missingPlayerText(int playerId);

// How the selling club and the player answer an offer, tested in this order.
enum class Verdict { ClubRefuses, WageTooLow, ClauseTooHigh, Accepted };
Verdict judgeOffer(qint64 fee, qint64 wage, qint64 clause, qint64 playerClause, qint64 playerWage);

// The message that tells the user the verdict, and its icon (information for
// the club's refusal and for a signing, none for the player's refusals).
QString verdictText(Verdict verdict, const QString &clubName, const QString &playerName);
bool verdictHasIcon(Verdict verdict);

} // namespace career::pending
