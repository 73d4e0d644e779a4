#pragma once

#include <map>
#include <vector>

#include <QWidget>

#include "PlayBackCtrl/Query/querylocalpictureobserver.h"

class EMapScene;
class PictureShowView;
class PictureToolBar;
class QVBoxLayout;

// The widgets of the local picture page, by their object names.
struct LocalPictureMainWgtForm
{
    QVBoxLayout* verticalLayout = nullptr;
    PictureShowView* localPictureShowView = nullptr;
    PictureToolBar* pictureOperator = nullptr;
};

// The page that shows the pictures of the local picture store one at a time, fitted to the view. Previous and
// next (and the toolbar's slide show) walk the pictures the result list shows; a one-second tick keeps the
// shown picture and the two buttons in step with that list.
class LocalPictureMainWgt : public QWidget, public QueryLocalPictureObserver
{
    Q_OBJECT
public:
    explicit LocalPictureMainWgt(QWidget* parent = nullptr);
    ~LocalPictureMainWgt() override;

    // The query's list: kept (the query refills it in place) and its first picture shown.
    void OnLocalPictureResult(std::map<int, Nexa::LocalPictureInfo_t>* pictures) override;
    void OnShowLocalPicture(int pictureNo) override;
    // The keys of the pictures the result list shows, in list order.
    void SetVisiblePictures(const std::vector<int>& keys);

    int CurrentKey() const { return m_currentKey; }
    EMapScene* Scene() const { return m_scene; }

    LocalPictureMainWgtForm ui;

signals:
    void SignalShowPicture(int iKey);
    void SignalSelectPictureChange(int iKey);

public slots:
    void AutoFit();
    void OnShowPicture(int iKey);
    void OnShowPreviousPicture();
    void OnShowNextPicture();
    void OnFullScreen();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    void SetupUi();
    // Clears the picture when the current key is not shown in the list, and enables previous and next by
    // where the key stands in it.
    void ApplyButtonRule();
    int VisibleIndexOf(int key) const;

    PictureToolBar* m_toolBar = nullptr;
    EMapScene* m_scene = nullptr;
    std::map<int, Nexa::LocalPictureInfo_t>* m_pictures = nullptr;
    int m_currentKey = -1;
    int m_timerId = 0;
    std::vector<int> m_visibleKeys;
};
