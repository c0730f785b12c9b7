#pragma once

#include <QWidget>

namespace platform {

// A piece of news as a screen reader meets it: never drawn and never
// focused, named with the news and shown to have it said (Orca speaks a
// notification as it appears). Hidden until then, so that a reader's
// review of the window finds nothing empty here.
class Notification : public QWidget {
    Q_OBJECT

public:
    explicit Notification(QWidget *window);
};

} // namespace platform
