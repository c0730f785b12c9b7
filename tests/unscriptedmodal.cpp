// Not a test of the suite: a test that forgets a script, as a test of the
// game could, by showing a screen modally with none queued for it.
// tst_runtime runs it and reads how Qt Test reports that failure.

#include "screen.h"
#include "testmode.h"

#include <QTest>

class Lone : public platform::Screen {
    Q_OBJECT

protected:
    void build(QWidget *form) override { form->resize(160, 60); }
};

class UnscriptedModal : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testmode::on(); }
    void cleanup() { platform::testing::reset(); }

    void shows_data()
    {
        QTest::addColumn<int>("unused");
        QTest::newRow("first") << 1;
        QTest::newRow("second") << 2;
    }
    void shows() { platform::screen<Lone>().showModal(); }
    void showsOnce() { platform::screen<Lone>().showModal(); }
};

QTEST_MAIN(UnscriptedModal)
#include "unscriptedmodal.moc"
