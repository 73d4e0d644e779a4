#pragma once

#include <functional>

#include <QEvent>
#include <QList>
#include <QPoint>
#include <QString>

class QCalibrationCoverWidget;
class QDialog;
class QMasterSlaveCalibrationFrame;
class QMasterSlaveCfgDlgCommNew;
class QRealPlayCtrl;
class QSpComBox;

// What an operator does in the master-slave calibration dialogs, for end-to-end tests.

// Where channel 0 of the simulated speed dome of that serial looks now, as the device reports it (pan, tilt).
QPoint DomeLocation(const char* serial);
// A mouse event to window wnd of a video area, at a point of that window's play surface.
void MouseOnVideoWindow(QRealPlayCtrl* video, int wnd, QEvent::Type type, const QPoint& at, Qt::MouseButton button,
                        Qt::MouseButtons held);
// Window 0 of a video area plays.
bool VideoPlays(QRealPlayCtrl* video);
// Window 0 of a video area is in mouse-PTZ mode.
bool SteersByMouse(QRealPlayCtrl* video);
// Drags a marker by its middle; the point it stands for afterwards.
QPoint DragMarker(QCalibrationCoverWidget* marker, const QPoint& offset);
// Opens the channel picker and clicks the dome of that name in its tree; false when it did not become the
// picker's channel.
bool PickDome(QSpComBox* picker, const QString& name);
// Drags with the left button across window 0 of the dome's video until the dome has turned, then lets go
// (a click of the rocker that stops it); false when it did not turn or did not stop within 10 s.
bool SteerDome(QRealPlayCtrl* video, const char* serial, const QPoint& offset);
// On the calibration page: Append, both markers of the new point dragged by their offsets, the point
// confirmed; domeAt gets the dome's position at the confirmation. A step that does not happen fails the
// running test.
void MarkPoint(QMasterSlaveCalibrationFrame* dialog, const char* domeSerial, const QPoint& masterOffset,
               const QPoint& domeOffset, QPoint* domeAt);
// Live View from the home page, a right click on the master's node of its device tree and "Smart Track
// Config": each modal dialog that comes up is offered to calibrate, which drives it and returns true when it
// was the calibration dialog; the others run as usual. False when no calibration dialog was driven.
bool CalibrateFromDeviceTree(const QString& masterName, const std::function<bool(QDialog*)>& calibrate);
// The kind-1 calibration as the operator does it: a plan with the dome of that name, two groups of four points
// (each point's markers dragged on both videos, the dome steered in its own video), then OK. domePositions
// gets where the dome looked for each point; the screen with the dialog and its markers is saved to
// screenshot before OK when one is given. A step that does not happen fails the running test.
void CalibrateNewDialog(QMasterSlaveCfgDlgCommNew* dialog, const QString& masterName, const QString& domeName,
                        const char* domeSerial, QList<QPoint>* domePositions, const QString& screenshot = QString());
