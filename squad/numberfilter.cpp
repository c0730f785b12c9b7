#include "numberfilter.h"

#include "amounts.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>

namespace amounts = squad::amounts;

NumberFilter *NumberFilter::attach(QLineEdit *box, Kind kind) { return new NumberFilter(box, kind); }

void NumberFilter::setScreenText(QLineEdit *box, const QString &text)
{
    if (auto *filter = box->findChild<NumberFilter *>(QString(), Qt::FindDirectChildrenOnly))
        filter->setOwnText(text);
    else
        box->setText(text);
}

NumberFilter::NumberFilter(QLineEdit *box, Kind kind) : QObject(box), m_box(box), m_kind(kind)
{
    box->installEventFilter(this);
    // Not textEdited: a screen reader sets the text the way code does, and
    // its text must be filtered like a paste.
    connect(box, &QLineEdit::textChanged, this, &NumberFilter::changed);
}

void NumberFilter::setOwnText(const QString &text)
{
    const QScopedValueRollback<bool> own(m_settingOwnText, true);
    m_box->setText(text);
}

int NumberFilter::maxDigits() const
{
    return m_kind == Kind::Amount ? amounts::MaxDigits : amounts::SearchNumberDigits;
}

// The digits the box keeps when a typed key replaces the selection.
int NumberFilter::digitsKeptByKey() const
{
    QString kept = m_box->text();
    if (m_box->hasSelectedText())
        kept.remove(m_box->selectionStart(), m_box->selectedText().size());
    return int(amounts::FilterString(kept, amounts::Digits).size());
}

bool NumberFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_box && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        // Keys without text (arrows, Home), control keys and shortcuts such
        // as Ctrl+V are the box's own; what they bring in is filtered after.
        const bool shortcut = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        if (!shortcut && !text.isEmpty() && text.at(0).unicode() >= 32 && text.at(0).unicode() != 127) {
            int keyAscii = text.at(0).unicode();
            amounts::solonumeros(keyAscii);
            if (keyAscii == 0 || digitsKeptByKey() >= maxDigits())
                return true;
        }
    } else if (watched == m_box && event->type() == QEvent::FocusOut) {
        left();
    }
    return QObject::eventFilter(watched, event);
}

void NumberFilter::changed()
{
    if (m_settingOwnText)
        return;
    const QString text = m_box->text();
    QString digits = amounts::FilterString(text, amounts::Digits);
    if (digits.isEmpty() && m_kind == Kind::Amount) {
        setOwnText(amounts::DefaultAmount);
        m_box->selectAll();
        return;
    }
    // Pasted digits alone can still be too many: the box keeps as many as its
    // kind allows, so what it shows is the number its screen reads.
    if (digits == text && digits.size() <= maxDigits())
        return;
    // Pasted text, or text a screen reader put in: its digits stay, where
    // the cursor was among them.
    const int cursor = int(amounts::FilterString(text.left(m_box->cursorPosition()), amounts::Digits).size());
    digits.truncate(maxDigits());
    setOwnText(digits);
    m_box->setCursorPosition(qMin(cursor, int(digits.size())));
}

void NumberFilter::left()
{
    if (m_kind == Kind::Amount) {
        const QString digits = amounts::FilterString(m_box->text(), amounts::Digits);
        setOwnText(digits.isEmpty() ? amounts::DefaultAmount : amounts::precios(digits));
    } else if (m_box->text().isEmpty()) {
        setOwnText(QStringLiteral("0"));
    }
}
