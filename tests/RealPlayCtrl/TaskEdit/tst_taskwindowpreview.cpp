// The task editor's preview calls an entry's preset only for an operator who may steer that camera.

#include <QPushButton>

#include "RealPlayCtrl/qrealplayctrl.h"
#include <QtTest>

#include "RealPlayCtrl/Ptz/ptzrig.h"
#include "RealPlayCtrl/TaskEdit/qchnlmodel.h"
#include "RealPlayCtrl/TaskEdit/qchnlview.h"
#include "RealPlayCtrl/TaskEdit/qtaskwindow.h"

// Plays one dome camera's entry from the task window and compares the camera control calls the rig
// has recorded with the row's list. The operator's rights on that channel are set before the
// window is built, and the preset is entered before play is clicked. The video must open whatever
// the rights are.
class TestTaskWindowPreview : public QObject
{
    Q_OBJECT
private slots:
    void presetOnlyWithThePtzRight_data();
    void presetOnlyWithThePtzRight();
};

void TestTaskWindowPreview::presetOnlyWithThePtzRight_data()
{
    QTest::addColumn<int>("rights");
    QTest::addColumn<QStringList>("calls");
    QTest::newRow("live view only") << 16 << QStringList();
    // 16 | 4 is 20: live view and camera control together. The speed is set before the preset is
    // called, and the space after the 2 belongs to the recorded text.
    QTest::newRow("with ptz") << (16 | 4) << QStringList{QStringLiteral("SetPtzSpeed 4"), QStringLiteral("GotoPrePoint 2 ")};
}

void TestTaskWindowPreview::presetOnlyWithThePtzRight()
{
    QFETCH(int, rights);
    QFETCH(QStringList, calls);
    PtzRig rig(false);
    rig.live->login.users->SetUserChannelRight(rig.live->login.users->GetUserIdByName("op"), PtzRig::Dome().constData(),
                                              rights);
    QTaskWindow window;
    window.SetTask(QStringLiteral("Tour"), QString());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.BindIpc(PtzRig::kDomeId, -1);
    QChnlModel* model = window.TableModel();
    QCOMPARE(model->rowCount(), 1);
    QVERIFY(model->setData(model->index(0, QChnlModel::ColPreset), QStringLiteral("2")));
    // Drops what was recorded while the entry was set up, so only the calls made by the play click
    // are compared.
    rig.ptz->Clear();

    // The buttons of this column sit in a widget placed on the cell, so they are reached through
    // indexWidget and not through the model.
    QWidget* cell = window.Table()->indexWidget(model->index(0, QChnlModel::ColOperation));
    QVERIFY(cell);
    auto* play = cell->findChild<QPushButton*>(QStringLiteral("btnPlay"));
    QVERIFY(play);
    QTest::mouseClick(play, Qt::LeftButton);
    QCOMPARE(rig.ptz->Calls(), calls);
    // The preview panel opens with the video either way.
    QVERIFY(window.PreviewButton()->isChecked());
    QVERIFY(window.Preview()->isVisible());
}

QTEST_MAIN(TestTaskWindowPreview)
#include "tst_taskwindowpreview.moc"
