#pragma once

#include <string>

#include <QString>
#include <QWidget>

// One cell of a wall screen in the screen power dialog: shows whether the cell is marked, and asks to be
// marked or unmarked when pressed.
class VideoWallScreenSwitch : public QWidget
{
    Q_OBJECT
public:
    VideoWallScreenSwitch(QWidget* parent, const std::string& screenId, int cellIndex);

    void SetState(int state);
    int GetState() const { return m_state; }
    QString GetStateText() const { return m_strState; }
    std::string GetScreenId() const { return m_screenId; }
    int GetCellIndex() const { return m_cellIndex; }

signals:
    void sgnOnEnablePower(bool bEnable);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool Markable() const { return m_state == 1 || m_state == 2; }

    std::string m_screenId;
    int m_cellIndex = 0;
    int m_state = 0;
    QString m_strState;
    bool m_bHover = false;
};
