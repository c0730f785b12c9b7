// The rows of the game's lists and grids show a line of their font whole,
// accents over capitals and descenders included, whatever font they end up
// with: the one they were made with, one set later, a style sheet's, or the
// smaller one a screen scaled down to fit gives them.

#include "colorlist.h"
#include "datagrid.h"
#include "datalist.h"
#include "datasource.h"
#include "fit.h"
#include "look.h"
#include "picklist.h"
#include "rowprobe.h"

#include <QApplication>
#include <QTest>

#include <memory>

namespace {

enum class Kind { DataList, PickList, ColorList, DataGrid };
enum class Change { AsMade, FontAfter, StyleSheetAfter, ParentStyleSheet, ScaledDown, ScaledFar };

QAbstractItemView *make(Kind kind, QWidget *parent)
{
    switch (kind) {
    case Kind::DataList:
        return new platform::DataList(parent);
    case Kind::PickList:
        return new platform::PickList(parent);
    case Kind::ColorList:
        return new platform::ColorList(parent);
    case Kind::DataGrid:
        return new platform::DataGrid(parent);
    }
    return nullptr;
}

} // namespace

class TestWholeRows : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void rowsWhole_data();
    void rowsWhole();
};

void TestWholeRows::initTestCase()
{
    // The game's own style draws the rows.
    platform::installLook();
}

void TestWholeRows::rowsWhole_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<Change>("change");
    const std::pair<const char *, Kind> kinds[] = {{"DataList", Kind::DataList},
                                                   {"PickList", Kind::PickList},
                                                   {"ColorList", Kind::ColorList},
                                                   {"DataGrid", Kind::DataGrid}};
    const std::pair<const char *, Change> changes[] = {{"as made", Change::AsMade},
                                                       {"font set after", Change::FontAfter},
                                                       {"style sheet after", Change::StyleSheetAfter},
                                                       {"parent's style sheet", Change::ParentStyleSheet},
                                                       {"scaled to 0.8", Change::ScaledDown},
                                                       {"scaled to 0.6", Change::ScaledFar}};
    for (const auto &[kindName, kind] : kinds)
        for (const auto &[changeName, change] : changes)
            QTest::addRow("%s, %s", kindName, changeName) << kind << change;
}

void TestWholeRows::rowsWhole()
{
    QFETCH(Kind, kind);
    QFETCH(Change, change);
    QWidget form;
    form.resize(420, 320);
    QAbstractItemView *view = make(kind, &form);
    view->setGeometry(10, 10, 360, 280);
    view->setAccessibleName(QStringLiteral("probe"));
    switch (change) {
    case Change::AsMade:
        break;
    case Change::FontAfter: {
        QFont big = view->font();
        big.setPixelSize(21);
        big.setBold(true);
        view->setFont(big);
        break;
    }
    case Change::StyleSheetAfter:
        view->setStyleSheet(QStringLiteral("font-size: 23px;"));
        break;
    case Change::ParentStyleSheet:
        form.setStyleSheet(QStringLiteral("QAbstractItemView { font: bold 19px; }"));
        break;
    case Change::ScaledDown:
    case Change::ScaledFar: {
        // A design font of the view's own, as a screen's heading list has.
        QFont design = view->font();
        design.setPixelSize(17);
        view->setFont(design);
        platform::fit::scaleForm(form, change == Change::ScaledDown ? 0.8 : 0.6);
        break;
    }
    }
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    QStringList faults;
    QVERIFY(rowprobe::measureRows(view, QStringLiteral("probe"), faults));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n  "))));
}

QTEST_MAIN(TestWholeRows)
#include "tst_wholerows.moc"
