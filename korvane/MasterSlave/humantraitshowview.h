#pragma once

#include "MasterSlave/humanpicshowview.h"

// The human-trait strip's view: a row; the mouse wheel scrolls it sideways.
class HumanTraitShowView : public HumanPicShowView
{
    Q_OBJECT
public:
    explicit HumanTraitShowView(QWidget* parent = nullptr);

protected:
    int64_t PictureCounter() const override;
    void wheelEvent(QWheelEvent* event) override;
};
