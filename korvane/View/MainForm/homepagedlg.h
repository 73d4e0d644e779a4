#pragma once

#include <QFrame>

class HomePageContainer;
class QGridLayout;
class QScrollArea;
class QTimer;

// The home-page module window: the tile pages in a vertical scroll area; a clicked tile opens its
// module in the window that holds this tab.
class HomePageDlg : public QFrame
{
    Q_OBJECT
public:
    explicit HomePageDlg(QWidget* parent = nullptr);

    HomePageContainer* Container() const { return m_container; }
    QScrollArea* ScrollArea() const { return m_scrollArea; }

public slots:
    void OnCreateModule(int moduleIndex);
    void OnRefreshPage();
    void OnSignalMoveHomePoint(int y);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void customEvent(QEvent* event) override;

private:
    HomePageContainer* m_container = nullptr;
    QGridLayout* m_layout = nullptr;
    QScrollArea* m_scrollArea = nullptr;
    QTimer* m_timer = nullptr;
};
