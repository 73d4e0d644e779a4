#pragma once

#include <QList>
#include <QWidget>

#include "View/splitinfo.h"

class CustomSplit;

namespace MeridComponent {
class SplitToolBar;
}

// A small bar for choosing the window layout of a split-window area: a button for each of the three
// favourite layouts and a button that opens a popup with every normal and custom layout and the custom
// layout editor. The chosen layout is sent whole, copied from the window-split store.
class QSplitControl : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kFavouriteCount = 3;

    explicit QSplitControl(QWidget* parent = nullptr);
    ~QSplitControl() override;

    // Split type 0 to 8 to its window count; any other value shows as 4 windows.
    static int GetWndCountOfType(int splitType);
    // A window count to the split mode of the store's normal layouts; -1 for a count without one.
    static int GetSplitModeOfCount(int windowCount);

    QList<int> Favourites() const { return m_likes; }
    MeridComponent::SplitToolBar* ToolBar() const { return m_toolBar; }
    CustomSplit* Popup() const { return m_popup; }

signals:
    void SignalChangeSplit(SplitInfo_t info);

public slots:
    void OnLikeSplit(int splitType, int windowCount);
    void OnEditSplit();
    void OnNormalSplit(int windowCount);
    void OnCustomSplit(int customId);
    void OnShowPopup();

private:
    void LoadFavourites();
    void SaveFavourites();
    void ShowFavourites();

    MeridComponent::SplitToolBar* m_toolBar = nullptr;
    CustomSplit* m_popup = nullptr;
    QList<int> m_likes;
};
