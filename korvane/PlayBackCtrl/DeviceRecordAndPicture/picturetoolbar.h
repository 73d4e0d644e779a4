#pragma once

#include <QWidget>

class QHBoxLayout;
class QLabel;
class QTimer;
class QToolButton;
namespace Facetta {
class LXImpPushButton;
}
namespace LXGUI {
class LXComboBox;
class LXSwitchButton;
}

// The widgets of the picture toolbar, by the object names its owners reach them by.
struct PictureToolBarForm
{
    QHBoxLayout* horizontalLayout = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QHBoxLayout* horizontalLayout_3 = nullptr;
    QToolButton* btnOpenDownLoadDlg = nullptr;
    Facetta::LXImpPushButton* btnPrevious = nullptr;
    Facetta::LXImpPushButton* btnNextPicture = nullptr;
    QLabel* lblAutoPlay = nullptr;
    LXGUI::LXSwitchButton* btnAutoPlay = nullptr;
    LXGUI::LXComboBox* cbxAutoPlayIntervalTime = nullptr;
    QToolButton* btnFullScreen = nullptr;
};

// The strip below a picture viewer: export progress, previous and next, the slide show with its interval and
// full screen. It only reports; its owner decides what the buttons mean and enables previous and next.
class PictureToolBar : public QWidget
{
    Q_OBJECT
public:
    explicit PictureToolBar(QWidget* parent = nullptr);

    void SetPreviousDisabled(bool disabled);
    void SetNextDisabled(bool disabled);
    // The slide-show interval in seconds.
    int Interval() const { return m_interval; }

    PictureToolBarForm ui;

signals:
    void SignalPreviousPicture();
    void SignalNextPicture();
    void SignalFullScreen();

public slots:
    void OnAutoPlay();
    void OnAutoPlayIntervalChanged(int iIndex);

private:
    void SetupUi();

    int m_interval = 2;
    QTimer* m_playTimer = nullptr;
};
