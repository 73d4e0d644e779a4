#pragma once

#include <QEvent>
#include <QList>
#include <QPoint>
#include <QString>

class QMasterSlaveCfgDlgCommNew;
class QRealPlayCtrl;
class QRealRightBar;

// Where the site's dome looks now, in location units (tenths of a degree).
QPoint SiteDomeLocation(const char* serial);
// A mouse event to window wnd of a video area, at a point of that window's play surface.
void MouseOnVideoWindow(QRealPlayCtrl* video, int wnd, QEvent::Type type, const QPoint& at, Qt::MouseButton button,
                        Qt::MouseButtons held);
// Window 0 of the video area plays.
bool VideoPlays(QRealPlayCtrl* video);

// The operator calibrates a dome against a kind-1 master in "Smart Track Config" of the master's node in the
// live view's device tree: a plan with the dome, two groups of four points (each point's markers dragged on
// both videos, the dome steered in its own video), then OK. Failures are reported through QtTest; the caller
// looks at QTest::currentTestFailed() afterwards.
class NewCalibrationRun
{
public:
    NewCalibrationRun(const char* masterName, const char* domeName, const char* domeSerial);

    // The screen with the dialog and its markers is saved there before OK when a path is given.
    void Run(QRealRightBar* bar, const QString& screenshot = QString());
    bool Shown() const { return m_shown; }
    // Where the dome looked for each point taken, in order.
    const QList<QPoint>& DomePositions() const { return m_domePositions; }

private:
    void Calibrate(QMasterSlaveCfgDlgCommNew* dialog, const QString& screenshot);
    void PickDome(QMasterSlaveCfgDlgCommNew* dialog);
    void SteerDome(QMasterSlaveCfgDlgCommNew* dialog, const QPoint& offset);
    void AddPoint(QMasterSlaveCfgDlgCommNew* dialog, const QPoint& masterOffset, const QPoint& domeOffset);

    const QString m_masterName;
    const QString m_domeName;
    const char* const m_domeSerial;
    bool m_shown = false;
    QList<QPoint> m_domePositions;
};
