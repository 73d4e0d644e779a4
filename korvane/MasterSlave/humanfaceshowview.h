#pragma once

#include "MasterSlave/humanpicshowview.h"

// The face strip's view: a column that scrolls vertically only.
class HumanFaceShowView : public HumanPicShowView
{
    Q_OBJECT
public:
    explicit HumanFaceShowView(QWidget* parent = nullptr);

protected:
    int64_t PictureCounter() const override;
};
