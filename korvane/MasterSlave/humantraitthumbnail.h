#pragma once

#include "MasterSlave/humanpicthumbnail.h"

class HumanTraitShowView;

// The human-trait strip: a row of single-picture items inside the human-trait panel.
class HumanTraitThumbnail : public HumanPicThumbnail
{
    Q_OBJECT
public:
    explicit HumanTraitThumbnail(QWidget* parent = nullptr);

    void AddNewestPicture() override;

private:
    void SetupUi();

    HumanTraitShowView* m_showArea = nullptr;
};
