#pragma once

#include <QList>
#include <QScrollArea>

#include "netsdk/ivseventhandler.h"

class QPtzLinkWidget;

// The PTZ linkage of an alarm: one QPtzLinkWidget per video channel, in as many columns as the view's
// width allows; at most three rows are visible and the rest scroll.
//
// Use: SetChannelCount, GetViewHeight (the caller fixes the view's height to it), SetPtzLinks with the
// alarm record's link array and count, ShowPtzLinks; GetPtzLinks writes the rows back into that array.
class QPtzLinkView : public QScrollArea
{
    Q_OBJECT

public:
    explicit QPtzLinkView(QWidget* parent = nullptr);
    ~QPtzLinkView() override;

    // Drops every row and builds rows numbered 1 ... count.
    void SetChannelCount(int count);
    int GetChannelCount() const;
    // The height the last layout asked for.
    int GetViewHeight() const;
    // Binds the caller's records (not owned; a count is taken up to kIvsMaxPtzLinks); nothing is shown
    // until ShowPtzLinks.
    void SetPtzLinks(PtzLink* records, int count);
    // Each bound record whose channel has a row sets that row; rows without a record keep their state.
    void ShowPtzLinks();
    // Row i into record i, for at most kIvsMaxPtzLinks rows; *written = the number of records written. The
    // bound array must hold kIvsMaxPtzLinks records whatever its bound count.
    void GetPtzLinks(int* written);
    QPtzLinkWidget* GetRow(int index) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void LayoutRows();

    int m_rowCount = 0;
    int m_viewHeight = 0;
    QList<QPtzLinkWidget*> m_rows;
    PtzLink* m_links = nullptr;
    int m_linkCount = 0;
    int m_left = 5;
    int m_top = 0;
    int m_right = 0;
    int m_bottom = 0;
    int m_hSpacing = 0;
    int m_vSpacing = 0;
    QWidget* m_widPtzLinkScene = nullptr;
};
