#pragma once

#include "outcome.h"
#include "vocab.h"

#include <QString>

// The club's defence and attack systems, stored as codes (a system's place
// in its list, from 1) in the settings rows 3 and 4.
namespace matchday::tactics {

enum class Kind { Defence, Attack };

// The stored code; it may lie outside the list (nothing is shown then).
Outcome<int> storedCode(Kind kind);
Status storeCode(Kind kind, int code);

int systemCount(Kind kind);
// "6-0", "2-2-2"...; empty outside the list.
QString systemName(Kind kind, int code);
// The diagram's key ("6-0d", "2-2-2a"); empty outside the list.
QString diagramKey(Kind kind, int code);
// What the diagram shows, for those who cannot see it ("Defensa 3-2-1").
QString diagramName(Kind kind, int code);

} // namespace matchday::tactics
