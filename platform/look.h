#pragma once

#include <QColor>

class QWidget;

namespace platform {

// The game's one look for everything a screen does not colour itself: window
// and frame backgrounds, plain buttons, boxes, lists and grids, and the
// keyboard focus. Colours a screen sets on its own controls (by palette or by
// style sheet) stay theirs: the look is a palette and a style, never an
// application-wide style sheet, which would override them.
void installLook();

namespace look {

QColor window();     // plain screen backgrounds
QColor text();       // text on them, in boxes and in grids
QColor titleText();  // titles and frame captions
QColor highlight();  // the picked row of a list or grid

// The focus ring: a dark band between two light ones, so that it stands out
// on light and dark surroundings alike.
QColor focusDark();
QColor focusLight();
// How far the ring reaches outside the focused control.
constexpr int FocusMargin = 3;

// A control's own text colour, through its palette. Where a colour is all a
// control changes, a style sheet would restyle it at each of its screen's
// loads, some every week.
void setInk(QWidget &control, const QColor &ink);
// A control's own paper, through its palette, for the same reason. On paper
// of its own a control is written in the game's text colour, whatever ink the
// surface around it draws with, unless it is given an ink of its own.
void setPaper(QWidget &control, const QColor &paper);
void setPaper(QWidget &control, const QColor &paper, const QColor &ink);

} // namespace look

} // namespace platform
