// The calibration dialogs' preview pane playing a channel of the simulated site, offscreen: digital zoom
// switched by its overlay button, a rectangle drawn, a drag and the wheel, each read back as the visible part
// of the picture in the normalised 8192 x 8192 space; the channel's video state and the mouse entering and
// leaving the pane.

#include <memory>

#include <QImage>
#include <QSignalSpy>
#include <QtTest>

#include "MasterSlave/qspviewwidget.h"
#include "RealPlayCtrl/liveplayfixture.h"
#include "RealPlayCtrl/qrealplaybtns.h"
#include "RealPlayCtrl/qsingleplaymnger.h"
#include "RealPlayCtrl/qvideowindow.h"
#include "View/Common/pixmapbuttonex.h"

namespace {

// The last visible part the pane reported.
QRect LastZoom(const QSignalSpy& spy)
{
    return spy.isEmpty() ? QRect() : spy.last().at(0).toRect();
}

bool Near(const QRect& actual, const QRect& expected, int tolerance)
{
    return qAbs(actual.x() - expected.x()) <= tolerance && qAbs(actual.y() - expected.y()) <= tolerance &&
           qAbs(actual.width() - expected.width()) <= tolerance &&
           qAbs(actual.height() - expected.height()) <= tolerance;
}

QString Describe(const QRect& r)
{
    return QStringLiteral("(%1, %2, %3 x %4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class TestQSpViewWidget : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void zoomToRectangle();
    void digitalZoomReportsTheVisiblePart();
    void videoStateOfItsOwnChannelOnly();
    void mouseEnteringAndLeaving();

private:
    QWidget* Surface() const { return LivePlayFixture::Surface(m_pane.get(), 0); }
    QRealPlayBtns* Bar() const { return m_pane->GetVideoPlayDlg()->GetPlayBtns(); }
    // Presses the window's overlay button 4 as the operator does: the bar shows while the pointer rests.
    void PressZoomButton();
    // A drag with the left button on the window's surface, between two points of the surface.
    void Drag(const QPoint& from, const QPoint& to);
    // Opens the recorder's channel in the pane and waits until its frames show.
    void PlayChannel();
    bool SurfaceHasPictureProportions() const;

    std::unique_ptr<LivePlayFixture> m_live;
    std::unique_ptr<QSpViewWidget> m_pane;
    QByteArray m_channel;
};

void TestQSpViewWidget::init()
{
    m_live.reset(new LivePlayFixture);
    QVERIFY(m_live->site.Loaded());
    // The overlay bar reads its button pictures from the program folder.
    m_live->login.env.UseAsProgramFolder();
    m_live->LogIn(true);
    QSpViewWidget::Components components;
    components.realStream = m_live->stream;
    components.render = m_live->render;
    components.sdkEntity = m_live->login.entity;
    m_pane.reset(new QSpViewWidget(components));
    m_pane->resize(640, 480);
    m_pane->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_pane.get()));
    m_channel = LivePlayFixture::Channel(2);
}

void TestQSpViewWidget::cleanup()
{
    m_pane.reset();
    m_live.reset();
}

void TestQSpViewWidget::PlayChannel()
{
    QCOMPARE(m_pane->OpenChannel(m_channel), 0);
    QCOMPARE(m_pane->GetChannel(), m_channel);
    QTRY_COMPARE(LivePlayFixture::Record(m_pane.get(), 0).nState, 1);
    QTRY_COMPARE(LivePlayFixture::ChannelShown(m_pane.get(), 0), 2);
    // The surface takes the picture's proportions (638 x 478 becomes 638 x 358) when the window learns the
    // picture's size, which on a busy machine comes well after the first frame showed: the tests aim at the
    // surface once it has them.
    QTRY_VERIFY_WITH_TIMEOUT(SurfaceHasPictureProportions(), 15000);
}

bool TestQSpViewWidget::SurfaceHasPictureProportions() const
{
    const QImage picture = m_live->render->GetShownFrame(LivePlayFixture::Record(m_pane.get(), 0).nPlayPort);
    const QWidget* surface = Surface();
    if (picture.isNull() || surface == nullptr || surface->width() <= 0)
        return false;
    return qAbs(surface->height() - surface->width() * picture.height() / picture.width()) <= 2;
}

void TestQSpViewWidget::PressZoomButton()
{
    QTest::mouseMove(Surface(), Surface()->rect().center());
    QTRY_VERIFY(Bar()->isVisible());
    PixmapButtonEx* button = Bar()->GetBtn(4);
    QVERIFY(button != nullptr && button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
}

void TestQSpViewWidget::Drag(const QPoint& from, const QPoint& to)
{
    QWidget* surface = Surface();
    QTest::mousePress(surface, Qt::LeftButton, Qt::NoModifier, from);
    QMouseEvent move(QEvent::MouseMove, to, surface->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(surface, &move);
    QTest::mouseRelease(surface, Qt::LeftButton, Qt::NoModifier, to);
}

void TestQSpViewWidget::zoomToRectangle()
{
    PlayChannel();
    QSignalSpy zoom(m_pane.get(), &QSpViewWidget::onZoom);
    QCOMPARE(m_pane->ZoomToRect(0, 40, 30, 40, 90), -1);
    QCOMPARE(m_pane->ZoomToRect(0, 40, 30, 90, 30), -1);
    QVERIFY(zoom.isEmpty());
    QCOMPARE(LivePlayFixture::Record(m_pane.get(), 0).bEZoom, 0);

    // A real one (a dialog showing one scene of the picture) zooms there and reports it at once.
    const int w = Surface()->width();
    const int h = Surface()->height();
    QCOMPARE(m_pane->ZoomToRect(0, 0, 0, w / 2, h / 2), 0);
    QCOMPARE(zoom.count(), 1);
    QVERIFY2(Near(LastZoom(zoom), QRect(0, 0, 4096, 4096), 200), qPrintable(Describe(LastZoom(zoom))));
}

void TestQSpViewWidget::digitalZoomReportsTheVisiblePart()
{
    PlayChannel();
    QSignalSpy zoom(m_pane.get(), &QSpViewWidget::onZoom);
    const int w = Surface()->width();
    const int h = Surface()->height();

    // Outside digital zoom a drag reports nothing.
    Drag(QPoint(w / 4, h / 4), QPoint(w * 3 / 4, h * 3 / 4));
    QCoreApplication::processEvents();
    QVERIFY(zoom.isEmpty());

    PressZoomButton();
    QTRY_COMPARE(LivePlayFixture::Record(m_pane.get(), 0).bEZoom, 1);
    QVERIFY(Bar()->GetBtn(4)->IsFirstPixmapGroup());

    // A rectangle over the middle half shows that half, zoomed once.
    Drag(QPoint(w / 4, h / 4), QPoint(w * 3 / 4, h * 3 / 4));
    QTRY_VERIFY(!zoom.isEmpty());
    const QRect middle(2048, 2048, 4096, 4096);
    QVERIFY2(Near(LastZoom(zoom), middle, 200), qPrintable(Describe(LastZoom(zoom))));

    // A drag of the zoomed picture moves the visible part, keeping its size.
    const int before = zoom.count();
    Drag(QPoint(w / 2, h / 2), QPoint(w / 2 - w / 8, h / 2));
    QTRY_VERIFY(zoom.count() > before);
    const QRect moved = LastZoom(zoom);
    QVERIFY2(qAbs(moved.x() - middle.x()) > 400 && qAbs(moved.y() - middle.y()) <= 200 &&
                 qAbs(moved.width() - middle.width()) <= 200,
             qPrintable(Describe(moved)));

    // The wheel zooms the area further in; the report follows it.
    const int beforeWheel = zoom.count();
    QWidget* pane = m_pane->GetVideoPlayDlg()->GetVideoWindow()->GetPane(0);
    const QPoint middleOfPane = pane->mapFromGlobal(Surface()->mapToGlobal(QPoint(w / 2, h / 2)));
    QWheelEvent wheel(QPointF(middleOfPane), QPointF(pane->mapToGlobal(middleOfPane)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(pane, &wheel);
    QTRY_VERIFY(zoom.count() > beforeWheel);
    QVERIFY2(LastZoom(zoom).width() < moved.width(), qPrintable(Describe(LastZoom(zoom))));

    // Switched off: the whole picture at once; the button stays checked until the queued state arrives.
    PressZoomButton();
    QCOMPARE(LastZoom(zoom), QRect(0, 0, 8192, 8192));
    QVERIFY(Bar()->GetBtn(4)->IsFirstPixmapGroup());
    QTRY_VERIFY(!Bar()->GetBtn(4)->IsFirstPixmapGroup());
    QCOMPARE(LivePlayFixture::Record(m_pane.get(), 0).bEZoom, 0);
}

void TestQSpViewWidget::videoStateOfItsOwnChannelOnly()
{
    QSignalSpy result(m_pane.get(), &QSpViewWidget::openVideoResult);
    PlayChannel();
    QTRY_COMPARE(result.count(), 1);
    QCOMPARE(result.at(0).at(0).toBool(), false); // the first frame

    // The window area reports another channel's state: the pane stays silent.
    m_pane->GetVideoPlayDlg()->NotifyVideoStateChanged(LivePlayFixture::Channel(3).constData(), 1);
    QCOMPARE(result.count(), 1);
    m_pane->GetVideoPlayDlg()->NotifyVideoStateChanged(m_channel.constData(), 2);
    QCOMPARE(result.count(), 2);
    QCOMPARE(result.at(1).at(0).toBool(), true);
}

void TestQSpViewWidget::mouseEnteringAndLeaving()
{
    QSignalSpy mouse(m_pane.get(), &QSpViewWidget::hasMouseChange);
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(m_pane.get(), &enter);
    QVERIFY(m_pane->HasMouse());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(m_pane.get(), &leave);
    QVERIFY(!m_pane->HasMouse());
    QCOMPARE(mouse.count(), 2);
    QCOMPARE(mouse.at(0).at(0).toBool(), true);
    QCOMPARE(mouse.at(1).at(0).toBool(), false);
}

QTEST_MAIN(TestQSpViewWidget)
#include "tst_qspviewwidget.moc"
