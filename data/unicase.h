#pragma once

#include <QString>

// Letter case that knows Spanish: "CAJA ESPAÑA ADEMAR DE LEÓN" and
// "Caja España Ademar de León" are the same club. Used by C++ code and by the
// SQL functions installed on every connection.
namespace unicase {

QString upper(const QString &text);
bool equal(const QString &a, const QString &b);
int compare(const QString &a, const QString &b);

// The order of a Spanish index or telephone book: accents and letter case do
// not separate letters (Álvaro among the A's), Ñ is a letter of its own
// right after N. Texts equal in that order are ordered by compare(), then
// exactly, so only identical texts compare equal.
int spanishOrder(const QString &a, const QString &b);

// SQL "like": '%' any run, '_' one character, `escape` (when not null)
// makes the next pattern character literal. Letter case is ignored.
bool like(const QString &text, const QString &pattern, QChar escape = QChar());

// Escapes '%', '_' and '\' so that user text matches only itself in a
// "like ... escape '\'" comparison.
QString likeLiteral(const QString &text);

} // namespace unicase
