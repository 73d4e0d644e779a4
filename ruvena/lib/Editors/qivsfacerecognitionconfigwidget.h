#pragma once
// The face-recognition scenario editor of a channel: the face-recognition rule only (similarity, most
// candidates); no video. Form "QIvsFaceRecognitionConfigWidget.ui".
#include "Editors/qivsfacebaseconfigwidget.h"

class QIvsFaceRecognitionConfigWidget : public QIvsFaceBaseConfigWidget
{
    Q_OBJECT
public:
    explicit QIvsFaceRecognitionConfigWidget(QWidget* parent = nullptr);
};
