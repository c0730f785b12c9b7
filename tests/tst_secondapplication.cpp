// The speech layer lives with the application object. A second one, made
// once the first has gone, speaks as the first did: a reply is heard, the
// game's own interfaces answer for its controls, a key is answered and a
// control that comes into view is met afresh. Its own main makes the
// application object twice and runs the same tests with each.

#include "keys.h"
#include "readerlog.h"
#include "speaker.h"
#include "testmode.h"
#include "testseam.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QTest>

using keys::settle;
namespace testing = platform::testing;

class TestSecondApplication : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { testing::reset(); }
    void replyHeard();
    void keyAnswered();
    void comboReadByItsPurpose();
    void controlMetAfreshOnView();
};

void TestSecondApplication::replyHeard()
{
    Speaker s;
    s.show();
    QVERIFY(settle(s.window()));
    while (testing::readerDone(s.window())) {
    }
    ReaderLog listener;
    s.reply("Hecho");
    QCOMPARE(listener.said(), QStringList{"Hecho"});
}

void TestSecondApplication::keyAnswered()
{
    Speaker s;
    s.show();
    QVERIFY(settle(s.window()));
    while (testing::readerDone(s.window())) {
    }
    int held = 0;
    testing::watchReader([&](QWidget *window, int) { held += window == s.window(); });
    QTest::keyClick(s.button, Qt::Key_Space);
    testing::watchReader({});
    QVERIFY(held > 0);
}

void TestSecondApplication::comboReadByItsPurpose()
{
    // Installed before the control is made, as every screen's window does:
    // naming the combo has the toolkit make its interface at once, and that
    // one stays for the combo's life.
    platform::installAccessibility();
    QComboBox combo;
    combo.addItems({"6-0", "5-1"});
    combo.setAccessibleName("Táctica Defensiva");
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&combo);
    QVERIFY(iface);
    QCOMPARE(iface->text(QAccessible::Name), QString("Táctica Defensiva: 6-0"));
}

void TestSecondApplication::controlMetAfreshOnView()
{
    Speaker s;
    s.load();
    QAccessibleInterface *hidden = QAccessible::queryAccessibleInterface(s.button.get());
    QVERIFY(hidden);
    const QAccessible::Id before = QAccessible::uniqueId(hidden);
    s.show();
    QVERIFY(settle(s.window()));
    QVERIFY(!QAccessible::accessibleInterface(before));
}

int main(int argc, char **argv)
{
    for (int round = 1; round <= 2; ++round) {
        QApplication app(argc, argv);
        testmode::on();
        TestSecondApplication test;
        if (const int failed = QTest::qExec(&test, argc, argv))
            return failed;
        // What the tests discarded goes with this application object.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return 0;
}

#include "tst_secondapplication.moc"
