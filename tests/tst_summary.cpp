// The season's summary, as a screen reader hears it: read whole as it
// appears, each club with the caption above it.

#include "drive.h"
#include "finall.h"
#include "gamedb.h"
#include "gamefolder.h"
#include "newcareer.h"
#include "testmode.h"

#include <QAccessible>

using platform::screen;
namespace testing = platform::testing;

class TestSummary : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testmode::on(); }
    void cleanup() { testing::reset(); }

    void readWholeAsItAppears();
};

// The summary is an alert, as a message box is: a screen reader reads the
// texts it shows as it opens, not its caption and OK alone. A caption above
// a club says nothing of its own; the club says it first.
void TestSummary::readWholeAsItAppears()
{
    GameFolder folder;
    QVERIFY(career::startNewCareer("Ana", "Ruiz", 1, "F.C. BARCELONA").ok());
    EXEC_OK("update asobal set puesto_anterior=teams"); // club 16 champion, the user's club last
    QStringList read;
    QStringList shown;
    testing::onNextModal([&](platform::Screen &s) {
        Finall &f = static_cast<Finall &>(s);
        QAccessibleInterface *summary = QAccessible::queryAccessibleInterface(f.window());
        QCOMPARE(summary->role(), QAccessible::AlertMessage);
        for (int i = 0; i < summary->childCount(); ++i) {
            QAccessibleInterface *child = summary->child(i);
            if (child->role() == QAccessible::StaticText && !child->state().invisible &&
                !child->text(QAccessible::Name).isEmpty())
                read << child->text(QAccessible::Name);
        }
        shown = QStringList{f.win->text(), f.uno->text(), f.compra1->text(), f.dos->text(), f.Compra2->text()};
        drive::click(f.cmdOK);
    });
    screen<Finall>().showModal();
    QCOMPARE(shown.size(), 5);
    QCOMPARE(shown.at(3), QStringLiteral("F.C. BARCELONA"));
    QCOMPARE(read, QStringList({"CAMPEÓN DE LA LIGA ASOBAL", shown.at(0), "Desciende: " + shown.at(1),
                                "Compra Plaza: " + shown.at(2), "Desciende: " + shown.at(3),
                                "Compra Plaza: " + shown.at(4), "TUS RESULTADOS", "Posición Alcanzada: 16"}));
}

QTEST_MAIN(TestSummary)
#include "tst_summary.moc"
