#pragma once

#include "databound.h"
#include "itemkeys.h"
#include "wholelines.h"

#include <QAbstractItemView>
#include <QKeyEvent>

#include <algorithm>

namespace platform {

// A data-bound grid or list, read only, whose rows are picked one at a
// time: by a click, or by Return, Enter or Space on the cursor's row (the
// arrows only move the cursor). `View` is the toolkit's item view it is.
template <class View>
class DataView : public DataBound<View> {
public:
    void keyboardSearch(const QString &search) override
    {
        const KeepChosenRow kept(*this);
        View::keyboardSearch(search);
    }

    // The row picked last; an empty record when none has been picked since
    // the rows were last shown.
    QSqlRecord pickedRow() const { return this->rowAt(m_picked); }
    // Its position from 0, -1 when none.
    int pickedIndex() const { return m_picked; }

protected:
    explicit DataView(QWidget *parent) : DataBound<View>(parent)
    {
        this->setEditTriggers(QAbstractItemView::NoEditTriggers);
        this->setSelectionMode(QAbstractItemView::SingleSelection);
        this->setItemDelegate(new WholeLines(this));
        holdCursorWhileFocused(*this);
        QObject::connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
            if (index.isValid())
                m_picked = index.row();
            picked();
        });
    }

    // A row was picked, by a click (perhaps on no row) or a key.
    virtual void picked() = 0;

    void showRows() override
    {
        KeepCursorRow cursor(*this);
        const QSqlRecord was = this->rowAt(cursor.row());
        DataBound<View>::showRows();
        m_picked = -1;
        // The cursor stays with the row it was on where that row is still shown.
        if (was.isEmpty())
            return;
        const Rows &now = this->rowsModel()->rows();
        if (const auto found = std::find(now.begin(), now.end(), was); found != now.end())
            cursor.follow(int(found - now.begin()));
    }

    // Rows shown under other fields leave none picked.
    void forgetPick() { m_picked = -1; }

    void keyPressEvent(QKeyEvent *event) override
    {
        switch (pickWithKey(*this, *event, m_picked)) {
        case KeyPick::Row:
            picked();
            return;
        case KeyPick::Nothing:
            return;
        case KeyPick::None:
            break;
        }
        View::keyPressEvent(event);
    }

    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                         const QEvent *event = nullptr) const override
    {
        return keyboardSelection(event, View::selectionCommand(index, event));
    }

private:
    int m_picked = -1;
};

} // namespace platform
