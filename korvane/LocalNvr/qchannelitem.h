#pragma once

#include <QWidget>

class QLabel;
class PixmapButtonEx;
namespace LXGUI {
class LXCheckBox;
}

// One channel's tile: its picture, a check box with its name, its number over the picture and a refresh
// button that shows while the pointer is over the tile.
class QChannelItem : public QWidget
{
    Q_OBJECT
public:
    explicit QChannelItem(int iChannel, QWidget* parent = nullptr);
    ~QChannelItem() override;

    int GetChannel() const { return m_iChannel; }
    int GetCheckState() const;
    void SetCheckState(int state);
    void SetText(const QString& name);
    QString GetText() const;
    void SetSnapshot(const QPixmap& pixmap);

signals:
    void SignalCheckBoxClicked(int state, int iIndex);
    void SignalRefreshSnapshot(int iIndex);

public slots:
    void OnCheckBoxClicked(int state);
    void OnBtnRefreshClicked();

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void SetupUi();
    void InitUi();
    void PlaceOverlays();

    int m_iChannel;
    PixmapButtonEx* m_pbtnSnapshot = nullptr;
    LXGUI::LXCheckBox* m_chkBoxChannel = nullptr;
    QLabel* m_lblNumber = nullptr;
    PixmapButtonEx* m_btnRefresh = nullptr;
};
