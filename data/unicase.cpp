/*
 * Case-blind comparison, Spanish ordering and an SQL "like" matcher over QString. upper and
 * compare rest on Qt's Unicode case mapping. spanishOrder first compares sort keys built per text,
 * then falls back to compare() and then to exact comparison. like splits the pattern into tokens
 * and matches them against the case-folded characters of the text, with a single backtrack point.
 */
#include "unicase.h"

#include <QList>

namespace unicase {

QString upper(const QString &text) { return text.toUpper(); }

int compare(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseInsensitive);
}

bool equal(const QString &a, const QString &b) { return compare(a, b) == 0; }

namespace {

// The text as the Spanish order sees it: base letters only, case folded, Ñ
// just after every N (no letter is written with U+FFFF).
QString spanishKey(const QString &text)
{
    QString key;
    key.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'ñ' || c == u'Ñ') {
            key.append(u'n');
            // U+FFFF sorts after every other unit that can follow an n, so "ñandú" comes after
            // "nzz": the second units compare 0xFFFF with 'z'.
            key.append(QChar(0xFFFF));
            continue;
        }
        if (c.unicode() < 128) {
            // ASCII needs only lowering, with no decomposition.
            key.append(c.toLower());
            continue;
        }
        // Other characters are split into base letter and accents (NFD), and the accents are
        // dropped. "Á" yields "a", so "Álvaro" sorts among the a's.
        for (const QChar d : QString(c).normalized(QString::NormalizationForm_D))
            if (d.category() != QChar::Mark_NonSpacing)
                key.append(QString(d).toCaseFolded());
    }
    return key;
}

} // namespace

int spanishOrder(const QString &a, const QString &b)
{
    // "León" and "leon" tie on the key. compare() then separates them, since ó and o differ there,
    // and only identical texts reach 0 from the exact comparison.
    if (const int primary = spanishKey(a).compare(spanishKey(b)))
        return primary;
    if (const int folded = compare(a, b))
        return folded;
    return a.compare(b);
}

namespace {

// One pattern element: a literal character, '_' (any one) or '%' (any run).
struct Token {
    enum Kind { Literal, One, Any } kind;
    QString text;
};

QList<Token> tokenize(const QString &pattern, QChar escape)
{
    QList<Token> tokens;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        // An escape that ends the pattern has nothing to escape and falls through to the last
        // branch as a literal. An escaped '%' or '_' becomes a literal.
        if (!escape.isNull() && c == escape && i + 1 < pattern.size()) {
            tokens.append(Token{Token::Literal, QString(pattern.at(++i)).toCaseFolded()});
        } else if (c == u'%') {
            tokens.append(Token{Token::Any, {}});
        } else if (c == u'_') {
            tokens.append(Token{Token::One, {}});
        } else {
            tokens.append(Token{Token::Literal, QString(c).toCaseFolded()});
        }
    }
    return tokens;
}

} // namespace

bool like(const QString &text, const QString &pattern, QChar escape)
{
    const QList<Token> tokens = tokenize(pattern, escape);
    QList<QString> chars;
    chars.reserve(text.size());
    for (const QChar c : text)
        chars.append(QString(c).toCaseFolded());

    // Greedy match with one backtrack point for the last '%' seen.
    qsizetype t = 0, p = 0, starP = -1, starT = 0;
    while (t < chars.size()) {
        if (p < tokens.size() && tokens[p].kind != Token::Any
            && (tokens[p].kind == Token::One || tokens[p].text == chars[t])) {
            ++t;
            ++p;
        } else if (p < tokens.size() && tokens[p].kind == Token::Any) {
            starP = p++;
            starT = t;
        } else if (starP >= 0) {
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    // Only trailing '%' tokens may be left over, since each can match nothing. "ab%" matches "ab".
    while (p < tokens.size() && tokens[p].kind == Token::Any)
        ++p;
    return p == tokens.size();
}

QString likeLiteral(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // "50%_off" becomes "50\%\_off", and a backslash is doubled.
        if (c == u'%' || c == u'_' || c == u'\\')
            out.append(u'\\');
        out.append(c);
    }
    return out;
}

} // namespace unicase
