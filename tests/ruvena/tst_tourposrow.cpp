// The tour row: choosing scenes by identifier and by entry, and the change signal with its row.
#include <QComboBox>
#include <QSignalSpy>
#include <QtTest>

#include "Dialogs/qtourpositemwidget.h"

// The scenes are declared before the row and outlive it, since the row hands back the very
// pointers it was given.
class TestTourPosRow : public QObject
{
    Q_OBJECT

private slots:
    void ScenesAreChosenByTheirEntries()
    {
        TourSceneEntry scenes[3] = {{4, QStringLiteral("Gate")}, {7, QStringLiteral("Yard")}, {9, QStringLiteral("Road")}};
        QTourPosItemWidget row;
        for (TourSceneEntry& scene : scenes)
            row.AddScene(&scene);
        row.SetIndex(5);
        QSignalSpy changed(&row, &QTourPosItemWidget::SceneChanged);

        // The return value does not tell whether the scene was found: the unknown identifier 8
        // below also gives 0, but clears the selection.
        QCOMPARE(row.SelectSceneById(9), 0);
        QCOMPARE(row.GetCurrentScene(), &scenes[2]);
        QCOMPARE(changed.count(), 1);
        // The signal carries the row's index, 5, then the entry's position, 2.
        QCOMPARE(changed.takeFirst(), (QList<QVariant>{5, 2}));

        QCOMPARE(row.SelectSceneById(8), 0);
        QCOMPARE(row.GetCurrentSceneIndex(), -1);
        QCOMPARE(row.GetCurrentScene(), nullptr);

        row.SelectScene(&scenes[1]);
        QCOMPARE(row.GetCurrentScene()->nId, 7);
        scenes[1].strName = QStringLiteral("Back yard");
        row.UpdateSceneText(1);
        QCOMPARE(row.findChild<QComboBox*>(QStringLiteral("m_cmbTourScene"))->itemText(1), QStringLiteral("Back yard"));
        // Removing an entry ahead of the selected one moves its index from 1 to 0, while the
        // selected scene stays the same.
        row.RemoveSceneEntry(&scenes[0]);
        QCOMPARE(row.GetCurrentScene(), &scenes[1]);
        QCOMPARE(row.GetCurrentSceneIndex(), 0);
    }
};

QTEST_MAIN(TestTourPosRow)
#include "tst_tourposrow.moc"
