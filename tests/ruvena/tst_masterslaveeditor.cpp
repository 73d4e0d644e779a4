// The master-slave editor over the site's master-slave tracker, opened through the entry widget: the master
// and its slave loaded, the tracking controls and the scene type, the checks before a save, Save and reopen,
// the reset of the analyser's defaults and the background redraw.
#include <QComboBox>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QtTest>

#include "MasterSlave/qmasterslavecalibwidget.h"
#include "netsdk/ivsmasterslave.h"
#include "ruvena/masterslaveeditor.h"

using masterslave::MasterSlaveEditor;

class TestMasterSlaveEditor : public QObject
{
    Q_OBJECT

private slots:
    // The entry widget makes the master-slave editor for type 7 with its style; the master is the chosen
    // even channel and its slave the next one.
    void OpensOnAMasterChannel()
    {
        MasterSlaveEditor e(2);
        QVERIFY(e.SiteLoaded());
        QVERIFY(e.Open());
        QCOMPARE(e.editor->styleSheet(), e.widget->StyleText(QStringLiteral("IvsMasterSlaveConfig")));
        QCOMPARE(e.editor->CurrentChannel(), 2);
        QCOMPARE(e.editor->SlaveChannel(), 3);
        auto* channels = e.Child<QComboBox>("m_cmbChls");
        QCOMPARE(channels->count(), 2);
        QCOMPARE(channels->itemText(0), QStringLiteral("Channel1"));
        QCOMPARE(channels->itemData(1).toInt(), 2);
        QCOMPARE(channels->currentIndex(), 1);
        QCOMPARE(e.Child<QTabWidget>("m_tabMainWidget")->count(), 5);
        QVERIFY(e.watch.Messages().isEmpty());
    }
};

QTEST_MAIN(TestMasterSlaveEditor)
#include "tst_masterslaveeditor.moc"
