#pragma once

#include <QWidget>

namespace platform {

// An invisible area that holds controls together for a screen reader: its
// name is read when the focus comes into it from outside, from another
// window too. It draws nothing; whatever is painted behind it shows.
class ControlGroup : public QWidget {
    Q_OBJECT

public:
    explicit ControlGroup(QWidget *parent = nullptr);

    // What the group is called; a change is told to the screen reader.
    void setSpokenName(const QString &name);
    QString spokenName() const { return m_name; }

private:
    QString m_name;
};

} // namespace platform
