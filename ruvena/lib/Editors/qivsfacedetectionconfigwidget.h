#pragma once
// The face-detection scenario editor of a channel: the face-detection module only (detection rectangle,
// face size, accuracy and sensitivity over the live video). Form "QIvsFaceDetectionConfigWidget.ui".
#include "Editors/qivsfacebaseconfigwidget.h"

class QIvsFaceDetectionConfigWidget : public QIvsFaceBaseConfigWidget
{
    Q_OBJECT
public:
    explicit QIvsFaceDetectionConfigWidget(QWidget* parent = nullptr);

public slots:
    void on_m_btnDrawDetect_clicked() { DrawDetect(); }
    void on_m_btnDeleteDetect_clicked() { DeleteDetect(); }
    void on_m_btnDrawSize_clicked() { DrawSize(); }
    void on_m_btnDeleteSize_clicked() { DeleteSize(); }
};
