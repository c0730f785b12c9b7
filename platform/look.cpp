/*
 * Gives the whole application one look. installLook puts LookStyle, a proxy over Fusion, on the
 * application, sets a palette of the look's colours, and starts a FocusRing that moves a single
 * QFocusFrame onto each control that takes the focus. LookStyle draws that frame as nested square
 * rings and paints enabled group-box captions in the title colour. setInk and setPaper change one
 * control's palette on top of the application's.
 */
#include "look.h"

#include <QApplication>
#include <QFocusFrame>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

namespace platform {

namespace look {

// The colours of the finished screens: a pale blue-grey page, dark ink and
// the dark blue of their titles.
QColor window() { return QColor(232, 238, 246); }
QColor text() { return QColor(16, 24, 40); }
QColor titleText() { return QColor(0, 70, 140); }
QColor highlight() { return QColor(0, 70, 140); }
QColor focusDark() { return QColor(0, 36, 96); }
QColor focusLight() { return QColor(255, 255, 255); }

// Only WindowText changes, set in every colour group at once, so a turned-off control keeps this
// ink too.
void setInk(QWidget &control, const QColor &ink)
{
    QPalette pal = control.palette();
    pal.setColor(QPalette::WindowText, ink);
    control.setPalette(pal);
}

namespace {

// Without auto-fill the Window colour is not painted behind the control, and the paper would not
// show.
void fillWith(QWidget &control, const QColor &paper)
{
    QPalette pal = control.palette();
    pal.setColor(QPalette::Window, paper);
    control.setPalette(pal);
    control.setAutoFillBackground(true);
}

} // namespace

void setPaper(QWidget &control, const QColor &paper)
{
    // The game's ink group by group, so a control turned off still reads as off.
    const QPalette game = QApplication::palette(&control);
    QPalette pal = control.palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        pal.setColor(group, QPalette::WindowText, game.color(group, QPalette::WindowText));
    control.setPalette(pal);
    fillWith(control, paper);
}

// Ink first, then paper: each call reads the palette the one before it set, so neither undoes the
// other.
void setPaper(QWidget &control, const QColor &paper, const QColor &ink)
{
    setInk(control, ink);
    fillWith(control, paper);
}

} // namespace look

namespace {

class LookStyle : public QProxyStyle {
public:
    LookStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        // These margins set how far the focus frame reaches past the control's edges; the rings
        // below fill five pixels in from the frame's outer edge.
        if (metric == PM_FocusFrameHMargin || metric == PM_FocusFrameVMargin)
            return look::FocusMargin;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        switch (hint) {
        // The frame is stacked above its control, so a picture the control draws cannot cover it.
        case SH_FocusFrame_AboveWidget:
            return 1;
        case SH_FocusFrame_Mask:
            return 0;
        case SH_GroupBox_TextLabelColor:
            return int(look::titleText().rgb());
        default:
            return QProxyStyle::styleHint(hint, option, widget, returnData);
        }
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override
    {
        // A frame's caption in the titles' colour; the frame itself as before.
        if (control == CC_GroupBox && option->state & State_Enabled) {
            if (const auto *box = qstyleoption_cast<const QStyleOptionGroupBox *>(option)) {
                // Only the copy carries the title colour; the caller's option is left as it was.
                QStyleOptionGroupBox titled(*box);
                titled.palette.setColor(QPalette::WindowText, look::titleText());
                QProxyStyle::drawComplexControl(control, &titled, painter, widget);
                return;
            }
        }
        // Disabled group boxes are drawn by Fusion untouched, keeping their disabled caption
        // colour.
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        if (element != CE_FocusFrame) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        // From the outside in: light, dark over the control's own edge, light;
        // square and unblended, so no picture or colour behind hides it.
        const QRect r = option->rect;
        // Fills a band `width` wide just inside `outer`. The top and bottom bands span the full
        // width; the side bands cover only the rows between them, so no pixel is filled twice. For
        // an outer rect of 100×50 at (0,0) with width 3, the bands cover rows 0..2 and 47..49, and
        // columns 0..2 and 97..99.
        const auto ring = [painter](const QRect &outer, int width, const QColor &colour) {
            const QRect inner = outer.adjusted(width, width, -width, -width);
            painter->fillRect(QRect(outer.left(), outer.top(), outer.width(), width), colour);
            painter->fillRect(QRect(outer.left(), inner.bottom() + 1, outer.width(), width), colour);
            painter->fillRect(QRect(outer.left(), inner.top(), width, inner.height()), colour);
            painter->fillRect(QRect(inner.right() + 1, inner.top(), width, inner.height()), colour);
        };
        ring(r, 1, look::focusLight());
        // Each ring starts where the last one ended: 1, then 3, then 1 pixels, five in all.
        ring(r.adjusted(1, 1, -1, -1), 3, look::focusDark());
        ring(r.adjusted(4, 4, -4, -4), 1, look::focusLight());
    }
};

QPalette lookPalette(QPalette pal)
{
    const QColor disabledText(96, 102, 112);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool off = group == QPalette::Disabled;
        pal.setColor(group, QPalette::Window, look::window());
        pal.setColor(group, QPalette::WindowText, off ? disabledText : look::text());
        pal.setColor(group, QPalette::Text, off ? disabledText : look::text());
        pal.setColor(group, QPalette::ButtonText, off ? disabledText : look::text());
        pal.setColor(group, QPalette::Base, off ? look::window() : QColor(Qt::white));
        pal.setColor(group, QPalette::AlternateBase, QColor(238, 242, 248));
        pal.setColor(group, QPalette::Highlight, look::highlight());
        pal.setColor(group, QPalette::HighlightedText, Qt::white);
        pal.setColor(group, QPalette::PlaceholderText, disabledText);
        pal.setColor(group, QPalette::ToolTipBase, QColor(255, 255, 225));
        pal.setColor(group, QPalette::ToolTipText, look::text());
    }
    return pal;
}

// Keeps one focus ring around whichever control has the focus, on every
// screen, whatever draws the control (pictures included).
class FocusRing : public QObject {
public:
    explicit FocusRing(QObject *parent) : QObject(parent)
    {
        // focusChanged gives the newly focused widget, or null when the focus leaves the
        // application.
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { follow(now); });
    }

private:
    void follow(QWidget *now)
    {
        // Windows and widgets without a parent get no ring; the frame is detached but kept for the
        // next control.
        if (!now || now->isWindow() || !now->parentWidget()) {
            if (m_frame)
                m_frame->setWidget(nullptr);
            return;
        }
        // Made in the window of the first control to get the focus. The QPointer turns null once
        // the frame is deleted with a parent, and a new one is made then.
        if (!m_frame)
            m_frame = new QFocusFrame(now->window());
        m_frame->setWidget(now);
    }

    QPointer<QFocusFrame> m_frame;
};

} // namespace

void installLook()
{
    // A second call would put on another style and start a second ring follower with its own
    // frame.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QApplication::setStyle(new LookStyle);
    // Read after setStyle, so the standard palette comes from LookStyle and through it from
    // Fusion.
    QApplication::setPalette(lookPalette(QApplication::style()->standardPalette()));
    // Owned by the application object, so qApp must already exist when this runs.
    new FocusRing(qApp);
}

} // namespace platform
