/*
 * Decides whether a typed name can be stored, and strips the characters that would not survive
 * storage. strayAt judges one UTF-16 unit together with its neighbours. withoutStrays and
 * nameFault both walk the text unit by unit on top of it. nameFault reports control characters and
 * strays in the order they appear, and length only after both, so a 300-character name holding a
 * tab is reported as Control.
 */
#include "typedtext.h"

#include "schema.h"

namespace typedtext {

namespace {

// Control characters of both ranges, and the two separators that break a
// line although they are not controls.
bool isControl(QChar c)
{
    const QChar::Category k = c.category();
    return k == QChar::Other_Control || k == QChar::Separator_Line || k == QChar::Separator_Paragraph;
}

// The mask catches every code point whose low 16 bits are FFFE or FFFF, e.g. U+FFFF or U+1FFFE, in
// every plane at once.
bool isNonCharacter(char32_t cp) { return (cp >= 0xFDD0 && cp <= 0xFDEF) || (cp & 0xFFFE) == 0xFFFE; }

constexpr char16_t kByteOrderMark = 0xFEFF;

} // namespace

bool strayAt(const QString &text, qsizetype i)
{
    const QChar c = text.at(i);
    // A high half is a stray when no low half follows it, or when the pair it forms is a
    // non-character.
    if (c.isHighSurrogate()) {
        if (i + 1 >= text.size() || !text.at(i + 1).isLowSurrogate())
            return true;
        return isNonCharacter(QChar::surrogateToUcs4(c, text.at(i + 1)));
    }
    // A low half is a stray when no high half precedes it, or when its pair was already judged a
    // stray. Both halves of U+10FFFF are therefore dropped together.
    if (c.isLowSurrogate())
        return i == 0 || !text.at(i - 1).isHighSurrogate() || strayAt(text, i - 1);
    return c.unicode() == kByteOrderMark || isNonCharacter(c.unicode());
}

QString withoutStrays(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!strayAt(text, i))
            out.append(text.at(i));
    return out;
}

Fault nameFault(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isControl(text.at(i)))
            return Fault::Control;
        if (strayAt(text, i))
            return Fault::Invalid;
    }
    // Counted in UTF-16 units, so a character outside the Basic Multilingual Plane counts as two.
    if (text.size() > schema::TextLimit)
        return Fault::TooLong;
    return Fault::None;
}

Fault namesFault(const QString &first, const QString &second)
{
    const Fault f = nameFault(first);
    return f != Fault::None ? f : nameFault(second);
}

QString faultText(Fault fault)
{
    switch (fault) {
    case Fault::None:
        return {};
    case Fault::Control:
        return QStringLiteral("El nombre y los apellidos no pueden llevar tabuladores, saltos de línea ni otros "
                              "caracteres de control. Escríbelos de nuevo.");
    case Fault::Invalid:
        return QStringLiteral("El nombre o los apellidos llevan un carácter que no se puede guardar. "
                              "Escríbelos de nuevo.");
    case Fault::TooLong:
        return QStringLiteral("El nombre y los apellidos no pueden pasar de %1 caracteres.").arg(schema::TextLimit);
    }
    return {};
}

} // namespace typedtext
