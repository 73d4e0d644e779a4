#pragma once
// The face scenario editor of a channel: the face-detection module (detection rectangle, face size, accuracy
// and sensitivity over the live video) on its first tab and the face-recognition rule (similarity, most
// candidates) on its second. Form "QIvsFaceConfigWidget.ui".
#include "Editors/qivsfacebaseconfigwidget.h"

class QIvsFaceConfigWidget : public QIvsFaceBaseConfigWidget
{
    Q_OBJECT
public:
    explicit QIvsFaceConfigWidget(QWidget* parent = nullptr);

public slots:
    void on_m_btnDrawDetect_clicked() { DrawDetect(); }
    void on_m_btnDeleteDetect_clicked() { DeleteDetect(); }
    void on_m_btnDrawSize_clicked() { DrawSize(); }
    void on_m_btnDeleteSize_clicked() { DeleteSize(); }

protected:
    void ResetUI() override;
};
