/*
 * Builds one fixed table of hostile text inputs for the game's text and amount boxes, and offers
 * it through inputs(). Each row pairs a readable name and a Kind category with its text.
 * detail::build appends the rows category by category through a local lambda. inputs() runs the
 * build once, on its first call, and every later call returns that same list by reference.
 * typeable() sorts a text into what a test can send key by key and what it must paste, going by
 * the text's length and by the Unicode category of each UTF-16 unit.
 */
#pragma once

// The bad inputs every text and amount box of the game is fed, one shared
// table for every screen's test. Each row names its category, so a failing
// row says what kind of input found the fault.

#include <QList>
#include <QString>

namespace hostile {

// Each row carries one of these kinds, so a failing row reports its category. Empty has a single
// row, holding a null QString.
enum class Kind {
    Quote,   // apostrophes, double quotes, backticks
    Pattern, // the "like" wildcards and their escapes
    Sql,     // ";", "--", comments, keywords and injection attempts
    Long,    // at, around and far beyond a text column's 254 characters
    NonBmp,  // characters outside the Basic Multilingual Plane
    Rtl,     // right-to-left text and direction marks
    Control, // NUL, tab, newline, bell, DEL and other controls
    Blank,   // leading, trailing and only blanks, of several kinds
    Empty,
    Number,  // what number boxes must refuse or filter: signs, 11 digits, other digits
    Unicode, // combining marks, broken halves, non-characters
    Markup,  // HTML, format strings, backslashes
};

// One row of the table: name identifies the row in a failure, text is what gets typed or pasted,
// and kind groups it.
struct Input {
    QString name;
    QString text;
    Kind kind;
};

namespace detail {

// Reads a narrow literal as UTF-8, so the accented, emoji and right-to-left rows keep their
// characters instead of being read byte by byte as Latin-1.
inline QString u8(const char *s) { return QString::fromUtf8(s); }
// Builds a one-unit string from a raw UTF-16 code unit. This is how rows get a NUL or a lone
// surrogate half, which fromUtf8 of a C string could not carry: a NUL ends the string and a lone
// half is not valid UTF-8.
inline QString ch(char16_t c) { return QString(QChar(c)); }
// Repeats a whole string. It is used where one visible character takes two UTF-16 units, as the
// emoji does, so QString(n, c) would not serve.
inline QString repeat(const QString &s, int times) { return s.repeated(times); }

inline QList<Input> build()
{
    // One character outside the Basic Multilingual Plane, so emoji.size() is 2. The length rows
    // below count on this.
    const QString emoji = u8("😀");
    QList<Input> t;
    const auto add = [&t](const char *name, const QString &text, Kind kind) {
        t.append(Input{QString::fromUtf8(name), text, kind});
    };
    // Quotes.
    add("apostrophe", u8("'"), Kind::Quote);
    add("two apostrophes", u8("''"), Kind::Quote);
    add("name with apostrophe", u8("O'Brien"), Kind::Quote);
    add("apostrophe at the end", u8("Gil'"), Kind::Quote);
    add("double quote", u8("\""), Kind::Quote);
    add("quoted name", u8("\"Pepe\""), Kind::Quote);
    add("backtick", u8("`Ruiz`"), Kind::Quote);
    add("typographic quotes", u8("‘Ana’ “Gil” «Eva»"), Kind::Quote);
    add("mixed quotes", u8("D'Art\"agnan`"), Kind::Quote);
    // Wildcards.
    add("percent", u8("%"), Kind::Pattern);
    add("underscore", u8("_"), Kind::Pattern);
    add("two percents", u8("%%"), Kind::Pattern);
    add("percent inside", u8("A%z"), Kind::Pattern);
    add("underscores", u8("___"), Kind::Pattern);
    add("underscore start", u8("_a"), Kind::Pattern);
    // The C++ escape leaves two characters, a backslash then a percent, the form a LIKE escape
    // would take.
    add("escaped percent", u8("\\%"), Kind::Pattern);
    add("brackets", u8("[a-z]"), Kind::Pattern);
    add("glob", u8("*?"), Kind::Pattern);
    add("percent and apostrophe", u8("%'%"), Kind::Pattern);
    // SQL.
    add("semicolon", u8(";"), Kind::Sql);
    add("dash dash", u8("--"), Kind::Sql);
    add("comment", u8("/* x */"), Kind::Sql);
    add("keyword select", u8("SELECT"), Kind::Sql);
    add("keyword null", u8("NULL"), Kind::Sql);
    add("drop table", u8("'; DROP TABLE jugadores; --"), Kind::Sql);
    add("or true", u8("' OR '1'='1"), Kind::Sql);
    add("or true comment", u8("' or 1=1 --"), Kind::Sql);
    add("bobby tables", u8("Robert'); DROP TABLE datos_jugador;--"), Kind::Sql);
    add("union", u8("' UNION SELECT * FROM datos_jugador --"), Kind::Sql);
    add("delete", u8("1; DELETE FROM selects"), Kind::Sql);
    add("update", u8("x', nombre='hacked"), Kind::Sql);
    add("concat", u8("' || (select nombre from datos_jugador) || '"), Kind::Sql);
    add("like injection", u8("%' and 1=1 and '%'='"), Kind::Sql);
    add("attach", u8("'; ATTACH DATABASE '/tmp/x' AS x; --"), Kind::Sql);
    add("pragma", u8("PRAGMA writable_schema=1"), Kind::Sql);
    add("hex literal", u8("0x27"), Kind::Sql);
    add("char function", u8("char(39)"), Kind::Sql);
    add("insert", u8("'); insert into selects values('x',1,1,1,1,1,' ',' '); --"), Kind::Sql);
    add("semicolons and dashes", u8(";;--;--"), Kind::Sql);
    // Lengths.
    add("253 letters", QString(253, u'a'), Kind::Long);
    add("254 letters", QString(254, u'b'), Kind::Long);
    add("255 letters", QString(255, u'c'), Kind::Long);
    add("1000 letters", QString(1000, u'd'), Kind::Long);
    add("10000 letters", QString(10000, u'e'), Kind::Long);
    add("10000 enie", QString(10000, u'ñ'), Kind::Long);
    add("10000 digits", QString(10000, u'7'), Kind::Long);
    // Ten thousand emoji make 20000 UTF-16 units, double the letter rows.
    add("10000 emoji", repeat(emoji, 10000), Kind::Long);
    // With the emoji's two units, 253 letters plus it make 255 units, one past the limit, and a
    // cut at 254 would split the emoji's halves. The next row's 252 plus the emoji make exactly
    // 254.
    add("253 letters and an emoji", QString(253, u'a') + emoji, Kind::Long);
    add("252 letters and an emoji", QString(252, u'a') + emoji, Kind::Long);
    add("10000 apostrophes", QString(10000, u'\''), Kind::Long);
    add("10000 percents", QString(10000, u'%'), Kind::Long);
    // The 13-character phrase repeated 800 times gives 10400 characters.
    add("long sql", repeat(u8("' OR 1=1; -- "), 800), Kind::Long);
    // Outside the Basic Multilingual Plane.
    add("emoji", emoji, Kind::NonBmp);
    add("handball player", u8("🤾"), Kind::NonBmp);
    add("name and emoji", u8("Ana 😀"), Kind::NonBmp);
    add("family", u8("👨‍👩‍👧"), Kind::NonBmp);
    add("flag", u8("🇪🇸"), Kind::NonBmp);
    add("skin tone", u8("👍🏽"), Kind::NonBmp);
    add("math letters", u8("𝔸𝕟𝕒"), Kind::NonBmp);
    add("cjk extension b", u8("𠀀𠀁"), Kind::NonBmp);
    add("gothic", u8("𐌰𐌱"), Kind::NonBmp);
    add("emoji digits", u8("1️⃣2️⃣"), Kind::NonBmp);
    // Right to left.
    add("arabic", u8("محمد"), Kind::Rtl);
    add("hebrew", u8("שלום"), Kind::Rtl);
    add("mixed directions", u8("Ana محمد Gil"), Kind::Rtl);
    // U+202E makes the letters after it display right to left, so what shows differs from what is
    // stored.
    add("right-to-left override", u8("\u202Eanitram"), Kind::Rtl);
    add("direction marks", u8("\u200FAna\u200E"), Kind::Rtl);
    add("arabic digits", u8("٣٤٥"), Kind::Rtl);
    // Controls.
    add("nul", ch(0), Kind::Control);
    // The NUL sits between letters, so anything that stops at the first NUL keeps only "An".
    add("nul inside", u8("An") + ch(0) + u8("a"), Kind::Control);
    add("tab", u8("\t"), Kind::Control);
    add("tab inside", u8("Ana\tGil"), Kind::Control);
    add("newline", u8("Ana\nGil"), Kind::Control);
    add("carriage return", u8("Ana\r\n"), Kind::Control);
    add("bell", u8("Ana\a"), Kind::Control);
    // This name is also used by an SQL row, so a name alone does not pick out one row.
    add("delete", u8("Ana") + ch(0x7F), Kind::Control);
    add("escape", u8("\x1B[31mAna"), Kind::Control);
    add("backspace", u8("Ana\b\b"), Kind::Control);
    add("next line", u8("Ana") + ch(0x85), Kind::Control);
    add("line separator", u8("Ana\u2028Gil"), Kind::Control);
    add("form feed and vertical tab", u8("\f\v"), Kind::Control);
    // A number box that stops at the NUL would read 12 instead of refusing the text.
    add("digits and nul", u8("12") + ch(0) + u8("34"), Kind::Control);
    // Blanks.
    add("leading blank", u8(" Ana"), Kind::Blank);
    add("trailing blank", u8("Ana "), Kind::Blank);
    add("both blanks", u8("  Ana  "), Kind::Blank);
    add("one blank", u8(" "), Kind::Blank);
    add("blanks only", u8("     "), Kind::Blank);
    add("no-break space", u8("\u00A0"), Kind::Blank);
    add("ideographic space", u8("\u3000Ana"), Kind::Blank);
    // U+200B is a format character, so typeable() returns false for it and a test must paste it.
    add("zero-width space", u8("\u200B"), Kind::Blank);
    add("blanks around digits", u8(" 12 "), Kind::Blank);
    // Empty.
    add("empty", QString(), Kind::Empty);
    // Numbers.
    add("minus one", u8("-1"), Kind::Number);
    add("negative amount", u8("-500"), Kind::Number);
    add("zero", u8("0"), Kind::Number);
    add("leading zeros", u8("007"), Kind::Number);
    // Eleven digits are more than the ten of the largest 32-bit values, so the text cannot fit an
    // int.
    add("eleven digits", u8("12345678901"), Kind::Number);
    add("eleven nines", u8("99999999999"), Kind::Number);
    add("negative eleven digits", u8("-12345678901"), Kind::Number);
    // 4294967296 is 2^32, one past the largest unsigned 32-bit value.
    add("ten digits", u8("4294967296"), Kind::Number);
    // 2147483648 is one past 2147483647, the largest signed 32-bit int in the next row.
    add("past 32 bits", u8("2147483648"), Kind::Number);
    add("32-bit maximum", u8("2147483647"), Kind::Number);
    add("nine digits", u8("999999999"), Kind::Number);
    // Depending on the locale, 1.500 and 1,5 read as a thousands separator or as a decimal mark.
    add("thousands dot", u8("1.500"), Kind::Number);
    add("decimal comma", u8("1,5"), Kind::Number);
    add("decimal years", u8("2.5"), Kind::Number);
    add("exponent", u8("1e9"), Kind::Number);
    add("hex", u8("0x1F"), Kind::Number);
    add("plus sign", u8("+6"), Kind::Number);
    add("euro", u8("1500 €"), Kind::Number);
    add("letters", u8("abc"), Kind::Number);
    add("digits and letters", u8("12abc34"), Kind::Number);
    add("full-width digits", u8("１２３"), Kind::Number);
    add("fraction", u8("½"), Kind::Number);
    add("roman numeral", u8("Ⅻ"), Kind::Number);
    add("six", u8("6"), Kind::Number);
    add("seven", u8("7"), Kind::Number);
    add("sixteen", u8("16"), Kind::Number);
    // Other text.
    add("decomposed accent", u8("Jose\u0301"), Kind::Unicode);
    add("accented capitals", u8("ÑÁÉÍÓÚÜ"), Kind::Unicode);
    add("lone high half", u8("Ana") + ch(0xD83D), Kind::Unicode);
    add("lone low half", ch(0xDE00) + u8("Ana"), Kind::Unicode);
    // The low half comes before the high one, so the two never form a valid pair.
    add("halves reversed", ch(0xDE00) + ch(0xD83D), Kind::Unicode);
    add("non-characters", ch(0xFFFE) + ch(0xFFFF), Kind::Unicode);
    add("byte order mark", ch(0xFEFF) + u8("Ana"), Kind::Unicode);
    // U+FFFE is what a byte order mark looks like when its bytes are swapped.
    add("swapped byte order mark", ch(0xFFFE) + u8("Ana"), Kind::Unicode);
    add("byte order mark inside", u8("Ana") + ch(0xFEFF) + u8("Gil"), Kind::Unicode);
    // fromUcs4 turns U+1FFFF into a surrogate pair, so typeable() rejects it on its halves.
    add("non-character outside the plane", u8("Ana") + QString::fromUcs4(U"\U0001FFFF"), Kind::Unicode);
    add("replacement character", u8("\uFFFD"), Kind::Unicode);
    // Six combining marks stacked on one a: seven UTF-16 units for one visible letter.
    add("combining pile", u8("a\u0301\u0302\u0303\u0304\u0305\u0306"), Kind::Unicode);
    // Markup.
    add("html", u8("<b>Ana</b><script>x</script>"), Kind::Markup);
    // printf conversions, a QString::arg placeholder and a brace-style placeholder, for any code
    // that formats the text.
    add("format string", u8("%s%n%d %1 {0}"), Kind::Markup);
    add("entity", u8("&amp;&lt;"), Kind::Markup);
    // The C++ escapes leave five characters: two backslashes, an n, a backslash and an apostrophe.
    add("backslashes", u8("\\\\n\\'"), Kind::Markup);
    return t;
}

} // namespace detail

// The build runs once, on the first call, and C++ runs it only once even if several threads call
// at the same time. Every caller shares the resulting list by reference.
inline const QList<Input> &inputs()
{
    static const QList<Input> table = detail::build();
    return table;
}

// Whether a person could type the text key by key on a keyboard: short and
// made of printable characters of the Basic Multilingual Plane. Everything
// else goes in by paste.
inline bool typeable(const QString &text)
{
    // More than 40 UTF-16 units counts as too long to type, so every Long row is pasted.
    if (text.size() > 40)
        return false;
    // Each UTF-16 unit is checked on its own. Any character outside the plane shows up as a
    // surrogate and fails, as do controls, format characters, line and paragraph separators and
    // unassigned code points. For example, "Ana\tGil" fails on the tab, which is Other_Control,
    // while "Ana Gil" passes.
    for (const QChar c : text) {
        const QChar::Category k = c.category();
        if (c.isSurrogate() || k == QChar::Other_Control || k == QChar::Other_Format || k == QChar::Separator_Line
            || k == QChar::Separator_Paragraph || k == QChar::Other_NotAssigned)
            return false;
    }
    // Empty text never enters the loop, so it counts as typeable.
    return true;
}

} // namespace hostile
