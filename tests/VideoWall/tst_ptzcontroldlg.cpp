// The "Ptz Control" dialog of a wall window against the site's speed dome: its live preview opens with the
// dialog and ends however the dialog ends, the panel's gestures and a drawn rectangle steer the dome,
// preset names go to the configuration folder's file only once the dome took the preset, and the
// live-view and PTZ rights each gate their half.
#include <cmath>
#include <memory>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>
#include <QtTest>

#include "RealPlayCtrl/Ptz/ptzbtns.h"
#include "RealPlayCtrl/liveplayfixture.h"
#include "VideoWall/presetnamefile.h"
#include "VideoWall/ptzcontroldlg.h"
#include "VideoWall/ptzwidget.h"
#include "VideoWall/showpreviewwidget.h"
#include "VideoWall/presetnaming.h"
#include "VideoWall/walldomefixture.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxmodalhook.h"
#include "sim/simframe.h"

namespace {

using namespace WallDome;

QPoint SectorPoint(PTZBtns* pad, int sector)
{
    const double angle = sector * M_PI / 4;
    const QPoint c = pad->Center();
    return QPoint(c.x() + int(std::lround(40 * std::sin(angle))), c.y() - int(std::lround(40 * std::cos(angle))));
}

void SendMouse(QWidget* w, QEvent::Type type, const QPoint& pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, w->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

QByteArray DialogFileText()
{
    QFile file(PresetNameFile::DialogFilePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestPtzControlDlg : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void previewShowsTheDomeAndEndsWithTheDialog();
    void previewEndsHoweverTheDialogEnds_data();
    void previewEndsHoweverTheDialogEnds();
    void gesturesSteerTheDome();
    void presetNamesFollowTheDome();
    void rightsGateTheirHalf_data();
    void rightsGateTheirHalf();

private:
    void GrantOnDome(quint32 rights);
    // A shown dialog on the dome's channel.
    PTZControlDlg* OpenDialog();
    template <typename T = QToolButton>
    T* Child(const char* name) const
    {
        return m_dialog->Panel()->findChild<T*>(QString::fromLatin1(name));
    }

    std::unique_ptr<LivePlayFixture> m_live;
    PTZControlDlg* m_dialog = nullptr;
};

void TestPtzControlDlg::init()
{
    m_live.reset(new LivePlayFixture);
    QVERIFY(m_live->site.Loaded());
    Domes()->Reset();
    m_live->AddSdkDevice(kDomeId, kDomeSerial, kDomeAddress, 1);
    TalClientApp().m_pSdkEntity = m_live->login.entity;
    TalClientApp().m_pRealStreamComponent = m_live->stream;
    TalClientApp().m_pRenderComponent = m_live->render;
    m_live->LogIn(false);
}

void TestPtzControlDlg::cleanup()
{
    delete m_dialog;
    m_dialog = nullptr;
    TalClientApp().m_pRealStreamComponent = nullptr;
    TalClientApp().m_pRenderComponent = nullptr;
    TalClientApp().m_pSdkEntity = nullptr;
    Domes()->Reset();
    m_live.reset();
}

void TestPtzControlDlg::GrantOnDome(quint32 rights)
{
    GrantOperator(m_live->login, kChannel, rights);
}

PTZControlDlg* TestPtzControlDlg::OpenDialog()
{
    m_dialog = new PTZControlDlg(kChannel, nullptr);
    m_dialog->show();
    if (!QTest::qWaitForWindowExposed(m_dialog))
        qWarning("dialog not exposed");
    return m_dialog;
}

void TestPtzControlDlg::previewShowsTheDomeAndEndsWithTheDialog()
{
    GrantOnDome(4 | 16);
    m_dialog = new PTZControlDlg(kChannel, nullptr);
    QCOMPARE(m_dialog->GetTitle(), QStringLiteral("Ptz Control"));
    QCOMPARE(m_dialog->size(), QSize(760, 500));
    QCOMPARE(m_live->stream->GetSessionCount(), 1);

    MessageBoxAnswerer& boxes = m_live->login.env.Boxes();
    bool shown = false;
    bool stayedOnNo = false;
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* dialog) {
        Sim::FrameTag tag;
        shown = QTest::qWaitFor([&] {
            return Sim::DecodeFrameTag(m_dialog->Preview()->grab().toImage(), &tag) &&
                   tag.deviceHash == Sim::DeviceHash(QString::fromLatin1(kDomeSerial));
        }, KorvaneTest::WaitMs(5000));
        // A look at the dialog in the client's skin.
        QFile css(QStringLiteral("./Skin/theme1/Tal_Style.css"));
        if (css.open(QIODevice::ReadOnly))
            qApp->setStyleSheet(QString::fromUtf8(css.readAll()));
        QDir().mkpath(KorvaneTestEnv::ArtefactDir());
        dialog->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/ptzcontroldlg.png"));
        qApp->setStyleSheet(QString());
        // Escape asks first; "no" keeps the dialog and its video.
        boxes.QueueAnswer(LXGUI::LXMessageBox::Cancel);
        QTest::keyClick(dialog, Qt::Key_Escape);
        stayedOnNo = dialog->isVisible() && m_live->stream->GetSessionCount() == 1 &&
                     m_dialog->Preview()->updatesEnabled();
        boxes.QueueAnswer(LXGUI::LXMessageBox::Ok);
        QTest::keyClick(dialog, Qt::Key_Escape);
        return dialog->result();
    });
    QCOMPARE(m_dialog->exec(), 0);
    QVERIFY(shown);
    QVERIFY(stayedOnNo);
    QCOMPARE(boxes.LastText(), QStringLiteral("Are you sure to close PTZ?"));
    QCOMPARE(m_live->stream->GetSessionCount(), 0);
    QVERIFY(!m_dialog->Preview()->IsPreviewOpen());
}

void TestPtzControlDlg::previewEndsHoweverTheDialogEnds_data()
{
    QTest::addColumn<int>("way");
    QTest::newRow("rejected") << 0;
    QTest::newRow("accepted") << 1;
    QTest::newRow("window closed") << 2;
    QTest::newRow("deleted while shown") << 3;
}

void TestPtzControlDlg::previewEndsHoweverTheDialogEnds()
{
    QFETCH(int, way);
    GrantOnDome(16);
    OpenDialog();
    QCOMPARE(m_live->stream->GetSessionCount(), 1);
    switch (way) {
    case 0:
        m_dialog->reject();
        break;
    case 1:
        m_dialog->accept();
        break;
    case 2:
        m_dialog->close();
        break;
    default:
        delete m_dialog;
        m_dialog = nullptr;
        break;
    }
    QCOMPARE(m_live->stream->GetSessionCount(), 0);
}

void TestPtzControlDlg::gesturesSteerTheDome()
{
    GrantOnDome(4 | 16);
    OpenDialog();
    Domes()->Turn(kDomeSerial, 0, 180.0, 45.0, 1.0);

    // The pad's right sector turns the dome right while held.
    auto* pad = Child<PTZBtns>("wgtPTZBtns");
    const double before = Now().pan;
    QTest::mousePress(pad, Qt::LeftButton, Qt::NoModifier, SectorPoint(pad, 2));
    QVERIFY(Domes()->IsMoving(kDomeSerial, 0));
    QTRY_VERIFY(Now().pan > before + 0.5);
    QTest::mouseRelease(pad, Qt::LeftButton, Qt::NoModifier, SectorPoint(pad, 2));
    QVERIFY(!Domes()->IsMoving(kDomeSerial, 0));

    // Auto-rotate starts and stops the dome's run.
    m_dialog->Panel()->SwitchAutoRotate();
    QVERIFY(Domes()->FunctionsOf(kDomeSerial, 0).autoRotating);
    m_dialog->Panel()->SwitchAutoRotate();
    QVERIFY(!Domes()->FunctionsOf(kDomeSerial, 0).autoRotating);

    // 3D: a rectangle drawn on the preview's right half turns the dome there and zooms in.
    Domes()->Turn(kDomeSerial, 0, 100.0, 40.0, 1.0);
    QTest::mouseClick(Child("m_pBtnPositionOn"), Qt::LeftButton);
    ShowPreviewWidget* preview = m_dialog->Preview();
    QVERIFY(preview->PositionMode());
    const int w = preview->width();
    const int h = preview->height();
    const QPoint from(w / 2 + w / 4, h / 4), to(w, h * 3 / 4); // centre at 7/8 of the width: x = 6144
    SendMouse(preview, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    SendMouse(preview, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    SendMouse(preview, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    QTRY_VERIFY(Now().pan > 110.0);
    QVERIFY(Now().zoom > 1.5);

    // Closing with positioning on switches it off on the panel and the preview first.
    m_live->login.env.Boxes().QueueAnswer(LXGUI::LXMessageBox::Ok);
    m_dialog->OnCloseBtmClicked();
    QVERIFY(!preview->PositionMode());
    QVERIFY(Child("m_pBtnPositionOn") != nullptr);
    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(m_live->stream->GetSessionCount(), 0);
}

void TestPtzControlDlg::presetNamesFollowTheDome()
{
    GrantOnDome(4 | 16);
    const QString channel = QString::fromStdString(kChannel);
    // Names kept before: the dialog shows them and keeps the other channels' lines when it rewrites.
    {
        PresetNameFile names(PresetNameFile::DialogFilePath());
        names.SetName(QStringLiteral("7$1$0$2"), 0, QStringLiteral("Other"));
        names.SetName(channel, 1, QStringLiteral("Yard"));
        QVERIFY(names.Save());
    }
    OpenDialog();
    auto* presets = Child<QComboBox>("pCmbPreset");
    QCOMPARE(presets->count(), 128);
    QCOMPARE(presets->itemText(0), QStringLiteral("1"));
    QCOMPARE(presets->itemText(1), QStringLiteral("2 Yard"));

    Domes()->Turn(kDomeSerial, 0, 90.0, 30.0, 1.0);
    QVERIFY(NamePreset(m_dialog->Panel(), 11, QStringLiteral("Front gate")));
    QVERIFY(Domes()->Presets(kDomeSerial, 0).count(12));
    // Channels in the order of their identifiers' text.
    QCOMPARE(DialogFileText(), (channel + ",1,Yard\n" + channel + ",11,Front gate\n" + "7$1$0$2,0,Other\n").toUtf8());
    QCOMPARE(presets->itemText(11), QStringLiteral("12 Front gate"));

    Domes()->Turn(kDomeSerial, 0, 10.0, 10.0, 1.0);
    m_dialog->Panel()->LocatePresetAt(11);
    QCOMPARE(Domes()->LastPreset(kDomeSerial, 0), 12);
    QVERIFY(std::abs(Now().pan - 90.0) < 0.5);

    // The dome refuses: nothing is stored and the list shows the stored name again.
    const QByteArray stored = DialogFileText();
    Domes()->RefuseNext("PtzPrePointOperation");
    QVERIFY(NamePreset(m_dialog->Panel(), 1, QStringLiteral("Renamed")));
    QCOMPARE(DialogFileText(), stored);
    QCOMPARE(presets->itemText(1), QStringLiteral("2 Yard"));

    // Delete asks; "no" sends nothing, "yes" removes the preset and its line.
    presets->setCurrentIndex(11);
    QTest::mouseClick(Child("btnPresetSetStart"), Qt::LeftButton);
    MessageBoxAnswerer& boxes = m_live->login.env.Boxes();
    boxes.QueueAnswer(LXGUI::LXMessageBox::Cancel);
    QTest::mouseClick(Child("btnPresetSetDelete"), Qt::LeftButton);
    QCOMPARE(boxes.LastText(), QStringLiteral("Are you sure to clear preset?"));
    QVERIFY(Domes()->Presets(kDomeSerial, 0).count(12));
    QCOMPARE(DialogFileText(), stored);
    boxes.QueueAnswer(LXGUI::LXMessageBox::Ok);
    QTest::mouseClick(Child("btnPresetSetDelete"), Qt::LeftButton);
    QVERIFY(!Domes()->Presets(kDomeSerial, 0).count(12));
    QCOMPARE(DialogFileText(), (channel + ",1,Yard\n" + "7$1$0$2,0,Other\n").toUtf8());
    QVERIFY(Child("btnPresetSetStart") != nullptr); // back out of set mode
    // The program folder's file of the left bar is not the dialog's.
    QVERIFY(!QFile::exists(PresetNameFile::LeftBarFilePath()));
}

void TestPtzControlDlg::rightsGateTheirHalf_data()
{
    QTest::addColumn<quint32>("rights");
    QTest::addColumn<bool>("video");
    QTest::addColumn<bool>("steers");
    QTest::newRow("none") << quint32(0) << false << false;
    QTest::newRow("live view only") << quint32(16) << true << false;
    QTest::newRow("PTZ only") << quint32(4) << false << true;
    QTest::newRow("both") << quint32(4 | 16) << true << true;
}

void TestPtzControlDlg::rightsGateTheirHalf()
{
    QFETCH(quint32, rights);
    QFETCH(bool, video);
    QFETCH(bool, steers);
    GrantOnDome(rights);
    OpenDialog();
    QCOMPARE(m_live->stream->GetSessionCount(), video ? 1 : 0);
    QCOMPARE(m_dialog->Preview()->IsPreviewOpen(), video);

    Domes()->Turn(kDomeSerial, 0, 180.0, 45.0, 1.0);
    auto* pad = Child<PTZBtns>("wgtPTZBtns");
    QTest::mousePress(pad, Qt::LeftButton, Qt::NoModifier, SectorPoint(pad, 0));
    QCOMPARE(Domes()->IsMoving(kDomeSerial, 0), steers);
    QTest::mouseRelease(pad, Qt::LeftButton, Qt::NoModifier, SectorPoint(pad, 0));
    Child<QLineEdit>("editPresetName")->setText(QStringLiteral("Gate"));
    m_dialog->Panel()->SavePresetAt(0);
    QCOMPARE(Domes()->Presets(kDomeSerial, 0).count(1) == 1, steers);
    QCOMPARE(QFile::exists(PresetNameFile::DialogFilePath()), steers);
}

QTEST_MAIN(TestPtzControlDlg)
#include "tst_ptzcontroldlg.moc"
