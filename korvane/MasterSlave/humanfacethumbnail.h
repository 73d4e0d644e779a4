#pragma once

#include "MasterSlave/humanpicthumbnail.h"

class QLabel;
class PixmapButtonEx;
class HumanFaceShowView;

// The face strip: a column of person-and-face items under a header with the Attributes switch and the
// Clear button, which empties both strips of the window.
class HumanFaceThumbnail : public HumanPicThumbnail
{
    Q_OBJECT
public:
    explicit HumanFaceThumbnail(QWidget* parent = nullptr);

    void AddNewestPicture() override;

    PixmapButtonEx* AttributesButton() const { return m_btnAttri; }
    PixmapButtonEx* ClearButton() const { return m_btnClear; }

signals:
    void SignalClearDir();
    void SignalShowStyleChanged();

public slots:
    void OnClearPicture() override;
    void OnShowStyleChanged() override;

private:
    void SetupUi();
    // The Attributes switch in its closed (attributes hidden) or open look.
    void ShowSwitchImages(bool open);

    PixmapButtonEx* m_btnAttri = nullptr;
    QLabel* m_lblAttri = nullptr;
    PixmapButtonEx* m_btnClear = nullptr;
    QLabel* m_lblClear = nullptr;
    HumanFaceShowView* m_showArea = nullptr;
};
