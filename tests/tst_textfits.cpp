// Whether a caption has room to show whole, and the shrinking of one that
// has not: each case sized to the pixel its text needs, worked out here from
// the font's metrics, and then one pixel short of it.

#include "fit.h"
#include "look.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTextLayout>
#include <QtMath>

#include <memory>

namespace {

enum class Caption {
    Plain,     // one line of plain text
    Wrapped,   // three words wrapped on two lines
    LongWord,  // a wrapped label whose one word cannot wrap
    Buddy,     // an & that marks a shortcut: not drawn, takes no room
    NoBuddy,   // an & on a label with no buddy: drawn as it is
    Rich,      // rich text, part of it bold
    Indented,  // an indent on the side the text is aligned to
    Padded,    // a style sheet's border and padding
    Button,    // a push button's caption with a shortcut
    IconButton // a push button with an icon beside its caption
};

const QString kPlain = QStringLiteral("CAJA ESPAÑA ADEMAR DE LEÓN");
const QString kWord = QStringLiteral("LARGO");
const QString kLongWord = QStringLiteral("ANTICONSTITUCIONALMENTE");
const QString kRich = QStringLiteral("<b>NEGRITA</b> normal");
// A style sheet's box: 2 px of border and 3 and 8 px of padding.
const QString kBox = QStringLiteral("border: 2px solid black; padding: 3px 8px;");
constexpr int kBoxWidth = 2 * (2 + 8);
constexpr int kBoxHeight = 2 * (2 + 3);
constexpr int kIcon = 24;
constexpr int kIconSpacing = 4;

QFont captionFont()
{
    QFont f = QApplication::font();
    f.setPixelSize(15);
    return f;
}

QIcon icon()
{
    QPixmap p(kIcon, kIcon);
    p.fill(Qt::darkGreen);
    return QIcon(p);
}

std::unique_ptr<QWidget> make(Caption caption)
{
    std::unique_ptr<QWidget> w;
    switch (caption) {
    case Caption::Plain:
        w = std::make_unique<QLabel>(kPlain);
        break;
    case Caption::Wrapped:
    case Caption::LongWord: {
        auto label = std::make_unique<QLabel>(caption == Caption::Wrapped ? QStringList(3, kWord).join(u' ') : kLongWord);
        label->setWordWrap(true);
        w = std::move(label);
        break;
    }
    case Caption::Buddy:
    case Caption::NoBuddy: {
        auto label = std::make_unique<QLabel>(QStringLiteral("&Nombre"));
        if (caption == Caption::Buddy)
            label->setBuddy(new QWidget(label.get()));
        w = std::move(label);
        break;
    }
    case Caption::Rich:
        w = std::make_unique<QLabel>(kRich);
        break;
    case Caption::Indented: {
        auto label = std::make_unique<QLabel>(kPlain);
        label->setIndent(6);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        w = std::move(label);
        break;
    }
    case Caption::Padded:
        w = std::make_unique<QLabel>(kPlain);
        w->setStyleSheet(kBox);
        break;
    case Caption::Button:
    case Caption::IconButton: {
        auto button = std::make_unique<QPushButton>(QStringLiteral("&Seguir"));
        button->setStyleSheet(QStringLiteral("QPushButton { %1 }").arg(kBox));
        if (caption == Caption::IconButton) {
            button->setIcon(icon());
            button->setIconSize(QSize(kIcon, kIcon));
        }
        w = std::move(button);
        break;
    }
    }
    w->setFont(captionFont());
    w->ensurePolished();
    return w;
}

// What a text takes, laid out by the font's own text layout: its widest
// line and the height of its lines; the first `boldUpTo` letters in bold.
QSize laidOut(const QString &text, const QFont &font, int boldUpTo = 0)
{
    QTextLayout layout(text, font);
    if (boldUpTo > 0) {
        QTextLayout::FormatRange range;
        range.start = 0;
        range.length = boldUpTo;
        range.format.setFontWeight(QFont::Bold);
        layout.setFormats({range});
    }
    qreal widest = 0;
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(1e6);
        widest = std::max(widest, line.naturalTextWidth());
        height += line.height();
    }
    layout.endLayout();
    return {qCeil(widest), qCeil(height)};
}

// The least size that shows the caption whole in this font.
QSize exactSize(Caption caption, const QFont &font)
{
    // A framed label with no indent of its own indents by half an "x".
    const int framedIndent = QFontMetrics(font).horizontalAdvance(u'x') / 2;
    switch (caption) {
    case Caption::Plain:
        return laidOut(kPlain, font);
    case Caption::Wrapped: {
        const QSize line = laidOut(kWord + u' ' + kWord, font);
        return {line.width(), 2 * line.height()};
    }
    case Caption::LongWord:
        return laidOut(kLongWord, font);
    case Caption::Buddy:
        return laidOut(QStringLiteral("Nombre"), font);
    case Caption::NoBuddy:
        return laidOut(QStringLiteral("&Nombre"), font);
    case Caption::Rich:
        return laidOut(QStringLiteral("NEGRITA normal"), font, 7);
    case Caption::Indented:
        return laidOut(kPlain, font) + QSize(6, 0);
    case Caption::Padded:
        return laidOut(kPlain, font) + QSize(kBoxWidth + framedIndent, kBoxHeight);
    case Caption::Button:
        return laidOut(QStringLiteral("Seguir"), font) + QSize(kBoxWidth, kBoxHeight);
    case Caption::IconButton: {
        const QSize text = laidOut(QStringLiteral("Seguir"), font);
        return {text.width() + kIconSpacing + kIcon + kBoxWidth, std::max(text.height(), kIcon) + kBoxHeight};
    }
    }
    return {};
}

qreal fontSize(const QFont &f) { return f.pointSizeF() > 0 ? f.pointSizeF() : f.pixelSize(); }

const std::pair<const char *, Caption> kCaptions[] = {
    {"plain", Caption::Plain},     {"word wrap", Caption::Wrapped},     {"long word", Caption::LongWord},
    {"& with buddy", Caption::Buddy}, {"& without buddy", Caption::NoBuddy}, {"rich text", Caption::Rich},
    {"indent", Caption::Indented}, {"style sheet box", Caption::Padded}, {"button", Caption::Button},
    {"button with icon", Caption::IconButton},
};

} // namespace

class TestTextFits : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void textFits_data();
    void textFits();
    void shrinkToFit_data();
    void shrinkToFit();
};

void TestTextFits::initTestCase()
{
    // The game's own style measures the buttons.
    platform::installLook();
}

void TestTextFits::textFits_data()
{
    QTest::addColumn<Caption>("caption");
    QTest::addColumn<QSize>("slack");
    QTest::addColumn<bool>("fits");
    for (const auto &[name, caption] : kCaptions) {
        QTest::addRow("%s, exact", name) << caption << QSize(0, 0) << true;
        QTest::addRow("%s, 1 px short in width", name) << caption << QSize(-1, 0) << false;
        QTest::addRow("%s, 1 px short in height", name) << caption << QSize(0, -1) << false;
    }
}

void TestTextFits::textFits()
{
    QFETCH(Caption, caption);
    QFETCH(QSize, slack);
    QFETCH(bool, fits);
    const std::unique_ptr<QWidget> w = make(caption);
    const QSize size = exactSize(caption, w->font()) + slack;
    w->resize(size);
    QCOMPARE(w->size(), size);
    QCOMPARE(platform::fit::textFits(*w), fits);
}

void TestTextFits::shrinkToFit_data()
{
    QTest::addColumn<Caption>("caption");
    QTest::addColumn<QSize>("slack");
    QTest::addColumn<bool>("shrinks");
    QTest::addColumn<bool>("fitsAfter");
    for (const auto &[name, caption] : kCaptions) {
        QTest::addRow("%s, room to spare", name) << caption << QSize(4, 4) << false << true;
        QTest::addRow("%s, 3 px narrow", name) << caption << QSize(-3, 0) << true << true;
        // A smaller type does not make a button with a taller icon lower.
        QTest::addRow("%s, 1 px low", name) << caption << QSize(0, -1) << true << (caption != Caption::IconButton);
        // Never below 80 % of its size, however little room it has.
        QTest::addRow("%s, half as wide", name) << caption << QSize(-1000, 0) << true << false;
    }
}

void TestTextFits::shrinkToFit()
{
    QFETCH(Caption, caption);
    QFETCH(QSize, slack);
    QFETCH(bool, shrinks);
    QFETCH(bool, fitsAfter);
    const std::unique_ptr<QWidget> w = make(caption);
    const qreal start = fontSize(w->font());
    QSize size = exactSize(caption, w->font()) + slack;
    if (slack.width() == -1000)
        size.setWidth(exactSize(caption, w->font()).width() / 2);
    w->resize(size);
    platform::fit::shrinkToFit(*w, 0.8);
    const qreal now = fontSize(w->font());
    QCOMPARE(now < start, shrinks);
    QVERIFY2(now >= start * 0.8, qPrintable(QStringLiteral("%1 from %2").arg(now).arg(start)));
    // Judged by the font's own measure, not by the check that shrank it.
    const QSize needed = exactSize(caption, w->font());
    const bool fitsNow = needed.width() <= size.width() && needed.height() <= size.height();
    QVERIFY2(fitsNow == fitsAfter, qPrintable(QStringLiteral("needs %1x%2 in %3x%4 at %5 (from %6)")
                                                  .arg(needed.width())
                                                  .arg(needed.height())
                                                  .arg(size.width())
                                                  .arg(size.height())
                                                  .arg(now)
                                                  .arg(start)));
}

QTEST_MAIN(TestTextFits)
#include "tst_textfits.moc"
